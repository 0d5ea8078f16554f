// The game's flow on the screens of the content the build made, in-process: the boot screen's
// language choice, the prototype screen's modes and tuning fields, and the scene select panel.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "game/GameComponents.hpp"
#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/LanguageSelect.hpp"
#include "game/flow/TitleScene.hpp"
#include "game/menus/SceneSelectWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/screens/ComponentRegistry.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

namespace {

using coretest::kFrame;

// Loaded once, by whichever test asks first, and shared by the later ones in the process. The
// registry is made before the library that is built on it, and as statics the two are destroyed in
// the opposite order.
const tempo::ScreenLibrary& ContentScreens() {
  static const tempo::ComponentRegistry registry = [] {
    tempo::ComponentRegistry r;
    tempo::RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  static const std::unique_ptr<tempo::ScreenLibrary> library = [] {
    auto l = std::make_unique<tempo::ScreenLibrary>(registry);
    const tempo::Status error = l->LoadFolder(TEMPO_BUILD_CONTENT_DIR "/screens");
    // A failed load is reported in the test that happens to call this first.
    EXPECT_TRUE(error.ok()) << error.error();
    return l;
  }();
  return *library;
}

// One run of the game from a screen of the content, with a data directory of its own in which
// a language may be stored beforehand, as by an earlier run.
class Game {
 public:
  // The data directory is set before anything is read or saved. A stored code is written through
  // DataManager itself and the state in memory is then dropped, so that Start has to get the code
  // from the file.
  explicit Game(const std::string& stored = "") {
    engine.SetDataDirectory(tempo::DataDirectory(data.path()));
    ContentScreens().RegisterWith(engine);
    if (!stored.empty()) {
      DataManager::Init(engine);
      DataManager::data->selectLang = stored;
      DataManager::Save(engine);
      fresh.StartAgain();  // the next run reads the file afresh
    }
  }

  // As the runner does, the settings are read before the first screen.
  void Start(const std::string& screen) {
    DataManager::Init(engine);
    // A failure here leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(engine.StartWithScreen(screen));
  }
  // Thirty frames make a second. With click set, each frame gets a press of its own: it is fed
  // before the frame and released after it, so the next frame can see a new one.
  void Frames(int n, bool click = false) {
    for (int i = 0; i < n; ++i) {
      if (click) engine.input().FeedPrimaryDown();
      engine.RunFrame(kFrame);
      if (click) engine.input().FeedPrimaryUp();
    }
  }
  void Click() { Frames(1, true); }
  // The object at a path of names from a root of the screen.
  tempo::GameObject& Object(const std::string& path) {
    // Walks the tree one name at a time: for "Canvas/LangWindow" it looks for Canvas among the
    // roots, then for LangWindow among its children, and stops when begin passes the path's 17
    // characters. Objects that are switched off are found too, which the tests need. Of siblings
    // with the same name the last one is taken.
    const std::vector<std::unique_ptr<tempo::GameObject>>* level = &engine.roots();
    tempo::GameObject* found = nullptr;
    for (std::size_t begin = 0; begin <= path.size();) {
      std::size_t end = path.find('/', begin);
      if (end == std::string::npos) end = path.size();
      const std::string name = path.substr(begin, end - begin);
      found = nullptr;
      for (const auto& object : *level)
        if (object->name() == name) found = object.get();
      if (!found) break;
      level = &found->children();
      begin = end + 1;
    }
    // The exception ends the test as failed, so callers need not check for a missing object.
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& Component() {
    T* found = engine.FindComponent<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  float WindowScaleY() {
    return Object("Canvas/LangWindow").GetComponent<tempo::RectTransform>()->localScale.y;
  }

  // Destroyed from the bottom up: the engine goes while its data directory still exists, then the
  // directory, then the fresh state.
  FreshGameState fresh;
  TempDir data;
  tempo::Engine engine;
};

// ---------------------------------------------------------------------------------------------
// The boot screen

TEST(BootScreen, TheFirstRunGrowsTheLanguageWindowInAThirdOfASecond) {
  Game game;
  game.Start("Boot");
  EXPECT_TRUE(game.Object("Canvas/LangWindow").activeSelf());
  EXPECT_EQ(game.WindowScaleY(), 0) << "no height before the first frame";
  float last = 0;
  // Eight frames have to grow strictly and stay below full height; the ninth, at 9/30 s, reaches
  // it exactly.
  for (int frame = 1; frame < 9; ++frame) {
    game.Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_GT(game.WindowScaleY(), last);
    EXPECT_LT(game.WindowScaleY(), 1);
    last = game.WindowScaleY();
  }
  game.Frames(1);
  EXPECT_EQ(game.WindowScaleY(), 1) << "full height at 0.3 s";
  game.Frames(30);
  EXPECT_EQ(game.engine.screenName(), "Boot") << "it waits for a choice";
}

TEST(BootScreen, APressSavesTheCodeAndLoadsItsTitleAfterEightTenthsIgnoringLaterPresses) {
  Game game;
  game.Start("Boot");
  // Lets the window finish opening before the press.
  game.Frames(9);
  auto& chooser = game.Component<LanguageSelect>();
  chooser.SelectLanguage("E");
  chooser.SelectLanguage("J");  // during the 0.8 s: ignored
  EXPECT_EQ(DataManager::data->selectLang, "E");
  game.Frames(9);
  EXPECT_EQ(game.WindowScaleY(), 0) << "shrunk in 0.3 s";
  // A third press, after the window has shrunk. Counted from the first press, 9 and 14 frames make
  // 23, and the title loads in the 24th, so the wait was not begun again.
  chooser.SelectLanguage("C1");
  game.Frames(14);
  EXPECT_EQ(game.engine.screenName(), "Boot") << "23 frames: 0.77 s";
  game.Frames(1);
  EXPECT_EQ(game.engine.screenName(), "TitleE") << "24 frames: 0.8 s";
  game.Frames(30);
  EXPECT_EQ(game.engine.screenName(), "TitleE") << "one load only";
  // Drops what is in memory, so the code checked below comes from the file.
  game.fresh.StartAgain();
  DataManager::Init(game.engine);
  EXPECT_EQ(DataManager::data->selectLang, "E") << "saved, and only the first choice";
}

// A stored language goes straight on to its title, with no window; anything else, also a code
// that names no title screen, asks again.
TEST(BootScreen, AStoredLanguageGoesStraightToItsTitleAndAnyOtherCodeAsksAgain) {
  // The codes have to match exactly: a lower-case "e", "C3" and "JE" ask again just as "None"
  // does.
  const struct {
    const char* stored;
    const char* screen;
  } cases[] = {
      {"J", "TitleJ"}, {"E", "TitleE"}, {"C1", "TitleC1"}, {"C2", "TitleC2"}, {"None", "Boot"},
      {"X", "Boot"},   {"e", "Boot"},   {"", "Boot"},      {"C3", "Boot"},    {"JE", "Boot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // An empty argument means that Game stores nothing, so the empty code cannot be passed in. The
    // run begins with "None" and the saved code is overwritten below.
    Game game(std::string(c.stored).empty() ? "None" : c.stored);
    if (std::string(c.stored).empty()) {
      // An empty code, as a hand-edited file might hold.
      DataManager::Init(game.engine);
      DataManager::data->selectLang = "";
      DataManager::Save(game.engine);
      game.fresh.StartAgain();
    }
    game.Start("Boot");
    const bool asks = std::string(c.screen) == "Boot";
    // Whether the window shows is settled at the start, before a frame has run.
    EXPECT_EQ(game.Object("Canvas/LangWindow").activeSelf(), asks);
    game.Frames(1);
    EXPECT_EQ(game.engine.screenName(), c.screen);
  }
}

// ---------------------------------------------------------------------------------------------
// The prototype screen

class Prototype : public ::testing::Test {
 protected:
  // The one frame lets the screen's components run before a test looks at them.
  void SetUp() override {
    game.Start("Prototype");
    game.Frames(1);
  }
  GameManager& manager() { return game.Component<GameManager>(); }
  // The fade takes about a second, and the 31 frames include one in the play mode, so the tuning
  // fields have been read when this returns.
  void ToPlay() {
    manager().SwitchToPlayMode();
    game.Frames(31);
    ASSERT_EQ(GameOrganizer::gameMode, GameMode::Playing);
  }
  // The field's name is used twice in the path, as in
  // "Canvas/Tuning/slowSpeedTextRow/slowSpeedText".
  void SetField(const char* name, const std::string& text) {
    game.Object(std::string("Canvas/Tuning/") + name + "Row/" + name)
        .GetComponent<tempo::InputField>()
        ->SetText(text);
  }
  // The four rates together, so one comparison covers them; it is exact, without a tolerance.
  struct Values {
    float gain, slow, normal, high;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values values() {
    return {manager().gainGaugeRate(), manager().slowSpeed(), manager().normalSpeed(),
            manager().highSpeed()};
  }
  // What the manager uses for a field that is empty or not a number, in the order of Values.
  static constexpr Values kFallbacks{1, 0.5f, 1, 1.3f};
  Game game;
};

TEST_F(Prototype, EntersBlackShowsItsComicAndWaitsInFading) {
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  EXPECT_EQ(game.Component<ComicManager>().ComicState(), 0);
  EXPECT_EQ(game.Component<ComicManager>().ShownPanelKeys(), std::vector<std::string>{"bg"});
  // Two seconds of clicks, one in each frame: the comic takes none of them until PlayComic is
  // called.
  game.Frames(60, true);
  EXPECT_EQ(game.Component<ComicManager>().ComicState(), 0) << "clicks do not move it on";
  manager().PlayComic();
  game.Click();
  EXPECT_EQ(game.Component<ComicManager>().ComicState(), 1) << "now they do";
}

TEST_F(Prototype, TheComicsHandOverSwitchesToThePlayMode) {
  // The clicks go on until step 11, where the comic hands over by itself; the test does not call
  // the switch to the play mode.
  manager().PlayComic();
  while (game.Component<ComicManager>().ComicState() < 11) game.Click();
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  game.Frames(31);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Playing);
  EXPECT_FALSE(game.Object("Canvas/ComicCanvas").activeSelf());
  EXPECT_TRUE(game.Object("Canvas/CharacterCanvas").activeSelf());
}

TEST_F(Prototype, TheTuningFieldsAreReadInEveryPlayFrameWithTheirFallbacks) {
  // The whole text has to be a number: "0.5x" and "1,5" give the fallback, not 0.5 or 1. Negative
  // numbers and exponents are accepted as they are.
  const struct {
    const char* text;
    float parsed;  // what a field holding the text gives
    bool falls;    // or its fallback
  } cases[] = {
      {"0.75", 0.75f, false}, {"2", 2, false},  {"-3.5", -3.5f, false}, {"1e-1", 0.1f, false},
      {"", 0, true},          {"abc", 0, true}, {"0.5x", 0, true},      {"1,5", 0, true},
  };
  ToPlay();
  EXPECT_EQ(values(), kFallbacks) << "empty fields";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const char* name : {"gainGaugeText", "slowSpeedText", "normalSpeedText", "highSpeedText"})
      SetField(name, c.text);
    // The fields are read by a frame, so a new text counts after one has run.
    game.Frames(1);
    // The four fields hold the same text, so a parsed value appears four times, while the
    // fallbacks differ from field to field.
    const Values parsed{c.parsed, c.parsed, c.parsed, c.parsed};
    EXPECT_EQ(values(), c.falls ? kFallbacks : parsed);
  }
}

TEST_F(Prototype, EditsOutsideThePlayModeCountFromTheNextPlayFrameAndClearingRestoresFallbacks) {
  SetField("slowSpeedText", "0.25");
  // The screen is still fading here, so the text waits in its field without effect.
  game.Frames(5);
  EXPECT_EQ(values(), kFallbacks) << "not read outside the play mode";
  ToPlay();
  EXPECT_EQ(values(), (Values{1, 0.25f, 1, 1.3f}));
  SetField("highSpeedText", "2");
  game.Frames(1);
  EXPECT_EQ(values(), (Values{1, 0.25f, 1, 2}));
  // Clearing empties the fields but leaves the rates alone; they fall back when the next play
  // frame reads the empty fields.
  manager().ClearParameters();
  EXPECT_EQ(values(), (Values{1, 0.25f, 1, 2})) << "until the next frame";
  game.Frames(1);
  EXPECT_EQ(values(), kFallbacks);
}

TEST_F(Prototype, TheAutoPlayToggleFlipsItsSpriteAndFillsTheGauge) {
  const tempo::Image& image =
      *game.Object("Canvas/Hud/AutoPlayButton").GetComponent<tempo::Image>();
  ToPlay();
  EXPECT_EQ(manager().nowEngery, 0);
  manager().SwitchAutoPlay();
  EXPECT_TRUE(manager().isAutoPlaying);
  EXPECT_EQ(image.sprite, "hud/auto_selected");
  // 30 frames at 100 a second make one second and so 100; the tolerance allows for the rounding of
  // thirty small additions.
  game.Frames(30);
  EXPECT_NEAR(manager().nowEngery, 100, 0.01) << "100 a second at the gain gauge rate 1";
  EXPECT_EQ(manager().EnegryMeter->value(), manager().nowEngery);
  SetField("gainGaugeText", "2");
  game.Frames(1);  // the rate is read after the gain of this frame
  // Measured after the frame that read the new rate, because that frame still gained at the old
  // one. The next 15 frames then bring 0.5 s x 100 x 2 = 100.
  const float before = manager().nowEngery;
  game.Frames(15);
  EXPECT_NEAR(manager().nowEngery - before, 100, 0.01) << "twice as fast";
  manager().SwitchAutoPlay();
  EXPECT_FALSE(manager().isAutoPlaying);
  EXPECT_EQ(image.sprite, "hud/auto_normal");
  const float stopped = manager().nowEngery;
  game.Frames(10);
  EXPECT_EQ(manager().nowEngery, stopped);
}

TEST_F(Prototype, ADragWithTheButtonHeldFillsTheGaugeByItsHeight) {
  ToPlay();
  tempo::Input& input = game.engine.input();
  // The pointer is put in place a frame before the press, so the jump to its starting point is not
  // taken for part of the drag.
  input.FeedPointerView({0.5f, 0.2f});
  game.Frames(1);
  input.FeedPrimaryDown();
  game.Frames(1);
  // Six moves of a tenth of the view's height, from 0.2 up to 0.8. At the gain rate of 1 each adds
  // 10, which makes 60.
  for (int i = 0; i < 6; ++i) {
    input.FeedPointerView({0.5f, 0.2f + 0.1f * static_cast<float>(i + 1)});
    game.Frames(1);
  }
  EXPECT_NEAR(manager().nowEngery, 60, 0.1) << "six tenths of the height, up";
  // The release gets a frame of its own before the pointer moves again, so the move back down is
  // made with the button up.
  input.FeedPrimaryUp();
  game.Frames(1);
  input.FeedPointerView({0.5f, 0.1f});
  game.Frames(3);
  EXPECT_NEAR(manager().nowEngery, 60, 0.1) << "a move without the button adds nothing";
}

TEST_F(Prototype, TheFinishModeComesAfterAWhiteFadeAndAClickThereLeavesForTheTitle) {
  ToPlay();
  game.Click();
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Playing) << "a click in play does not leave";
  manager().SwitchToFinishMode();
  // The fade takes 60 frames, two seconds: after 59 the mode is still Fading.
  game.Frames(59);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  game.Frames(1);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Finish);
  EXPECT_FALSE(game.Object("Canvas/CharacterCanvas").activeSelf());
  EXPECT_TRUE(game.Object("Canvas/FinishCanvas").activeSelf());
  const tempo::Image& overlay =
      *game.Object("Canvas/OverlayUI/Overlay").GetComponent<tempo::Image>();
  EXPECT_EQ(overlay.color.r, 1) << "white";
  game.Click();
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  // With the frame of the click these make 31, and the screen is still the same; 30 more bring the
  // title. Clicks that began the wait again would push the title past that point.
  game.Frames(30, true);  // further clicks do nothing
  EXPECT_EQ(game.engine.screenName(), "Prototype");
  game.Frames(30);
  EXPECT_EQ(game.engine.screenName(), "Title") << "2 s after the click";
}

// ---------------------------------------------------------------------------------------------
// The title and story screens

TEST(TitleScreen, AClickInTheFirstFrameStartsTheIntroOneSecondLaterAndLaterClicksChangeNothing) {
  Game game("E");
  game.Start("TitleE");
  game.Click();  // the overlay is still fading in
  EXPECT_TRUE(game.Object("Canvas/OverlayUI/Overlay").activeSelf());
  // Counted from the first click: 1 + 14 + 1 + 13 = 29 frames, still fading. The 30th starts the
  // intro, so the second click neither shortened nor restarted the second.
  game.Frames(14);
  game.Click();  // while the images fade: nothing more
  game.Frames(13);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading) << "29 frames from the click on";
  game.Frames(1);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Comic) << "1 s after the first click";
  EXPECT_EQ(game.Component<ComicManagerTitle>().ComicState(), 0);
  const auto alpha = [&](const char* path) {
    return game.Object(path).GetComponent<tempo::Image>()->color.a;
  };
  EXPECT_EQ(alpha("Canvas/Title"), 0);
  EXPECT_EQ(alpha("Canvas/Clear_White"), 0);
  EXPECT_TRUE(game.Object("Canvas/Title").activeSelf()) << "left on at alpha 0";
}

TEST(TitleScreen, WithoutAClickTheTitleStaysUpAndALeaveRequestWhileFadingIsRefused) {
  Game game("E");
  game.Start("TitleE");
  game.Frames(300);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  EXPECT_EQ(game.Component<ComicManagerTitle>().ComicState(), 0);
  // Asked for while the mode is still Fading, so it has no effect. The 90 frames after it are
  // three times what a leave takes, enough for one to show.
  game.Component<TitleScene>().SwitchToAdvMode();
  game.Frames(90);
  EXPECT_EQ(game.engine.screenName(), "TitleE");
}

// The intro's end leaves for "Adv" and the stored code, appended as it is.
TEST(TitleScreen, TheIntrosEndLeavesForTheStoryScreenOfTheStoredLanguage) {
  for (const char* code : {"J", "E", "C1", "C2"}) {
    SCOPED_TRACE(code);
    Game game(code);
    game.Start(std::string("Title") + code);
    game.Click();
    // With the frame of the click this is one frame more than the second the intro needs to begin.
    game.Frames(30);
    ASSERT_EQ(GameOrganizer::gameMode, GameMode::Comic);
    // Seven clicks lead from step 0 through the intro; the last one hands over, which sets the
    // mode to Fading.
    for (int step = 1; step <= 7; ++step) game.Click();
    EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
    int frames = 0;
    // The limit ends the loop when the story screen never comes, and the count of 100 then fails
    // the check below.
    while (game.engine.screenName() != std::string("Adv") + code && frames < 100) {
      game.Frames(1);
      ++frames;
    }
    // The frame of the seventh click is the first of the thirty, so 29 remain.
    EXPECT_EQ(frames, 29) << "1 s after the hand-over";
  }
}

TEST(StoryScreen, AClickInTheVeryFirstFrameAlreadyTurnsToTheSecondStep) {
  Game game;
  game.Start("AdvC1");
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading) << "at creation";
  // One click does two things here: it completes the fade-in and moves the comic from step 0 to
  // step 1.
  game.Click();
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Comic);
  EXPECT_EQ(game.Component<ComicManager>().ComicState(), 1);
  EXPECT_FALSE(game.Object("Canvas/OverlayUI/Overlay").activeSelf())
      << "the click completed the fade-in";
}

// The plain title leads on to the stored language's title, or asks for one.
TEST(TitleScreen, ThePlainTitleLeadsOnToTheStoredLanguagesTitle) {
  for (const char* stored : {"C2", "None"}) {
    SCOPED_TRACE(stored);
    Game game(stored);
    game.Start("Title");
    game.Frames(1);
    EXPECT_EQ(game.engine.screenName(), std::string(stored) == "C2" ? "TitleC2" : "Title");
  }
}

// ---------------------------------------------------------------------------------------------
// The scene select panel, on a screen built in code

class SceneSelect : public ::testing::Test {
 protected:
  // This only registers the screen. Its builder runs in Start, so a test may set deltaMove before
  // that, and window and rect are null until then.
  void SetUp() override {
    engine.RegisterScreen("Panel", [this](tempo::Engine& e) {
      auto& root = e.CreateObject("Root");
      window = &root.AddComponent<SceneSelectWindow>();
      window->BgPanel = e.CreateObject("BgPanel", &root).handle();
      auto& panel = e.CreateObject("SceneSelectPanel", &root);
      rect = &panel.AddComponent<tempo::RectTransform>();
      window->SceneSelectPanel = panel.handle();
      window->OpenArrow = e.CreateObject("OpenArrow", &root).handle();
      window->CloseArrow = e.CreateObject("CloseArrow", &root).handle();
      window->deltaMove = deltaMove;
    });
  }
  void Start() {
    ASSERT_TRUE(engine.StartWithScreen("Panel"));
    engine.RunFrame(kFrame);
  }
  // isOpen, isMoving, BgPanel, OpenArrow, CloseArrow
  std::vector<bool> State() const {
    // The order has to match the four constants below, which are compared with this list as a
    // whole.
    return {window->IsOpen(), window->IsMoving(), window->BgPanel->activeSelf(),
            window->OpenArrow->activeSelf(), window->CloseArrow->activeSelf()};
  }
  float x() const { return rect->anchoredPosition.x; }

  // The panel and the arrows switch as soon as a move begins, but IsOpen follows when it ends: it
  // is still false while opening and still true while closing.
  static inline const std::vector<bool> kClosed{false, false, false, true, false};
  static inline const std::vector<bool> kOpening{false, true, true, false, true};
  static inline const std::vector<bool> kOpen{true, false, true, false, true};
  static inline const std::vector<bool> kClosing{true, true, false, true, false};

  tempo::Engine engine;
  SceneSelectWindow* window = nullptr;
  tempo::RectTransform* rect = nullptr;
  float deltaMove = 2;
};

TEST_F(SceneSelect, OpensStepByStepAndIsOpenOneFrameAfterReachingItsTarget) {
  Start();
  EXPECT_EQ(x(), 400);
  EXPECT_EQ(State(), kClosed);
  window->Open();
  EXPECT_EQ(x(), 398) << "the first step in the frame of the call";
  EXPECT_EQ(State(), kOpening);
  // Open made the first step itself, so the frames begin with the second: 400 - 2 x 2 = 396. Step
  // 200 reaches 0 with the window still moving, and one more frame ends the routine.
  for (int step = 2; step <= 200; ++step) {
    engine.RunFrame(kFrame);
    ASSERT_EQ(x(), 400 - 2 * step) << step;
    ASSERT_EQ(State(), kOpening) << step;
  }
  EXPECT_EQ(x(), 0) << "the 200th step";
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(), kOpen) << "201 frames in all";
  EXPECT_EQ(rect->anchoredPosition.y, 0);
}

TEST_F(SceneSelect, AStepThatPassesTheTargetSnapsOntoItTheNextFrame) {
  deltaMove = 3;
  Start();
  window->Open();
  // Begins with the step that Open has already made.
  std::vector<float> steps{x()};
  while (window->IsMoving()) {
    engine.RunFrame(kFrame);
    steps.push_back(x());
  }
  // Makes sure that the indexes counted from the end stay within the list and clear of the first
  // two.
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps[0], 397);
  EXPECT_EQ(steps[1], 394);
  // Steps of 3 do not divide 400: the 133rd leaves 1, the 134th passes the target to -2, and the
  // frame after it sets the position to exactly 0.
  EXPECT_EQ(steps[steps.size() - 3], 1);
  EXPECT_EQ(steps[steps.size() - 2], -2);
  EXPECT_EQ(steps.back(), 0);
  EXPECT_EQ(State(), kOpen);
}

TEST_F(SceneSelect, ClosesTheSameWayAndDropsRequestsThatDoNotFit) {
  deltaMove = 100;
  Start();
  window->Close();  // closed already
  EXPECT_EQ(State(), kClosed);
  window->Open();
  window->Open();   // opening
  // The request is not kept for later either: the window is open after the frames below, not
  // closing.
  window->Close();  // dropped: the opening completes
  EXPECT_EQ(x(), 300);
  // From 300 three frames reach 0 and the fourth ends the routine.
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(State(), kOpen);
  window->Open();  // open already
  EXPECT_EQ(State(), kOpen);
  EXPECT_EQ(x(), 0);
  window->Close();
  EXPECT_EQ(x(), 100);
  EXPECT_EQ(State(), kClosing);
  window->Close();  // closing
  window->Open();   // dropped
  // Close has already moved from 0 to 100, so three more steps of 100 reach 400.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(x(), 400);
  EXPECT_EQ(State(), kClosing) << "the routine ends one frame after the last step";
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(), kClosed);
}

}  // namespace
