// Calls that screen files bind to control events, references that screen files must give, and
// the references inside a copied object.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "FixtureContent.hpp"
#include "TempDir.hpp"
#include "app/App.hpp"
#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Slider.hpp"

namespace {

namespace fs = std::filesystem;

// Writes down every operation called on it, with its argument.
class Recorder : public tempo::ComponentOf<Recorder> {
 public:
  std::string_view TypeName() const override { return "Recorder"; }
  // The name given here is the text a screen file writes under "call", and the method's parameter
  // decides which "arg" fits it: none for Ping, a text for Say, a whole number for Count, a number
  // for Level, true or false for Light. The messages expected in BrokenBindings depend on these
  // signatures.
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Ping", &Recorder::Ping);
    b.Operation("Say", &Recorder::Say);
    b.Operation("Count", &Recorder::Count);
    b.Operation("Level", &Recorder::Level);
    b.Operation("Light", &Recorder::Light);
  }

  // Each entry starts with the name of the object that holds the recorder, read at the moment of
  // the call. A test can therefore rename a copied object and still tell whose recorder was
  // reached.
  void Ping() { heard.push_back(gameObject().name() + " ping"); }
  void Say(const std::string& text) { heard.push_back(gameObject().name() + " say " + text); }
  void Count(int n) { heard.push_back(gameObject().name() + " count " + std::to_string(n)); }
  // std::to_string writes a float with six decimals, so 0.5 is heard as "0.500000" and 3 as
  // "3.000000".
  void Level(float v) { heard.push_back(gameObject().name() + " level " + std::to_string(v)); }
  void Light(bool on) { heard.push_back(gameObject().name() + (on ? " on" : " off")); }

  // One list is shared by the recorders of all objects and engines, and it outlives them. A test
  // that compares it has to clear it before it starts its screen.
  static std::vector<std::string> heard;
};
std::vector<std::string> Recorder::heard;

// Recorder is registered next to the platform's and the game's components under the name that the
// screen texts give as "type".
tempo::ComponentRegistry Registry() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  registry.Register<Recorder>("Recorder");
  return registry;
}

// The process id keeps test processes that run side by side out of each other's folders. Removing
// the folder first matters within one process too: the loops below ask for the same name again and
// must not find the files of the case before. "screens" is created here because an output stream
// does not create missing folders.
fs::path TempFolder(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("tempo-bindings-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  return dir;
}

// The unnamed stream truncates an existing file and closes at the end of the statement, so the
// text is complete on disk before the caller loads it.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// One screen: a recorder, and every kind of control with calls bound to it.
constexpr const char* kControls = R"({"objects": [
  {"name": "Ear", "components": [{"type": "Recorder"}]},
  {"name": "Controls", "children": [
    {"name": "Go", "components": [{"type": "Button", "onClick": [
      {"target": "Ear", "component": "Recorder", "call": "Ping"},
      {"target": "Ear", "component": "Recorder", "call": "Say", "arg": "J"},
      {"target": "Ear", "component": "Recorder", "call": "Count", "arg": 2}]}]},
    {"name": "Hover", "components": [{"type": "PointerEvents",
      "onPointerEnter": [{"target": "Ear", "component": "Recorder", "call": "Light", "arg": true}],
      "onPointerExit": [{"target": "Ear", "component": "Recorder", "call": "Light", "arg": false}]}]},
    {"name": "Speed", "components": [{"type": "Slider",
      "onValueChanged": [{"target": "Ear", "component": "Recorder", "call": "Level"}],
      "onPointerUp": [{"target": "Ear", "component": "Recorder", "call": "Level", "arg": 3}]}]},
    {"name": "Name", "components": [{"type": "InputField",
      "onValueChanged": [{"target": "Ear", "component": "Recorder", "call": "Say"}],
      "onEndEdit": [{"target": "Ear", "component": "Recorder", "call": "Ping"}]}]}
  ]}]})";

class BoundCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list still holds what an earlier test in the same process heard.
    Recorder::heard.clear();
    const fs::path dir = TempFolder("controls");
    Write(dir / "screens" / "Controls.json", kControls);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so Control is not used on a
    // screen that failed to load or start.
    ASSERT_TRUE(error.ok()) << error.error();
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen("Controls"));
    engine.RunFrame(coretest::kFrame);
  }

  // The caller must name an object of the running screen that has a T on it, because both lookups
  // are dereferenced as they come.
  template <class T>
  T& Control(std::string_view name) {
    tempo::GameObject* object = engine.FindObject([&](const auto& o) { return o.name() == name; });
    return *object->GetComponent<T>();
  }

  // Members are built in the order of declaration, so the registry has to stay above the library
  // that is constructed from it. The engine comes last and is destroyed first.
  tempo::ComponentRegistry registry = Registry();
  tempo::ScreenLibrary library{registry};
  tempo::Engine engine;
};

TEST_F(BoundCalls, EachEventCallsItsOperationsWithTheFixedArgumentOrTheEventsValue) {
  // One click runs the three calls in the order of the file: Ping without an argument, Say with
  // "J", Count with 2.
  Control<tempo::Button>("Go").OnClick();
  Control<tempo::PointerEvents>("Hover").onPointerEnter.Invoke();
  Control<tempo::PointerEvents>("Hover").onPointerExit.Invoke();
  // This binding has no "arg", so the slider's 0.5 reaches Level. The next one fixes 3, which wins
  // over the 0.5 that the event carries.
  Control<tempo::Slider>("Speed").onValueChanged.Invoke(0.5f);
  Control<tempo::Slider>("Speed").onPointerUp.Invoke(0.5f);
  Control<tempo::InputField>("Name").onValueChanged.Invoke("Mirel");
  // Ping takes no parameter, so the text of the event is dropped and only "Ear ping" is heard.
  Control<tempo::InputField>("Name").onEndEdit.Invoke("Mirel");
  EXPECT_EQ(Recorder::heard,
            (std::vector<std::string>{"Ear ping", "Ear say J", "Ear count 2", "Ear on", "Ear off",
                                      "Ear level 0.500000", "Ear level 3.000000", "Ear say Mirel",
                                      "Ear ping"}));
}

TEST_F(BoundCalls, ACallWhoseTargetIsGoneIsDropped) {
  // Ear is the first object in the file and so the first root. Go sits under the other root,
  // Controls, and stays clickable after Ear is gone.
  engine.Destroy(*engine.roots().front());
  engine.RunFrame(coretest::kFrame);
  Control<tempo::Button>("Go").OnClick();
  EXPECT_TRUE(Recorder::heard.empty());
}

// A copied object's references and bound calls that lead inside the template lead inside the
// copy; those that lead outside stay. The original's code-added handlers stay the original's.
TEST(CopiedObjects, PointInsideTheCopyAndStartWithoutTheOriginalsHandlers) {
  Recorder::heard.clear();
  const auto registry = Registry();
  tempo::ScreenLibrary library(registry);
  const fs::path dir = TempFolder("copies");
  Write(dir / "screens" / "Rows.json", R"({"objects": [
    {"name": "Ear", "components": [{"type": "Recorder"}]},
    {"name": "Row", "components": [
      {"type": "Recorder"},
      {"type": "Button", "onClick": [
        {"target": "Row", "component": "Recorder", "call": "Ping"},
        {"target": "Ear", "component": "Recorder", "call": "Ping"}]},
      {"type": "Slider", "handleRect": "Row/Handle", "fillRect": "Fill"}],
     "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]},
    {"name": "Track", "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}
  ]})");
  ASSERT_TRUE(library.LoadFolder(dir / "screens").ok());
  tempo::Engine engine;
  library.RegisterWith(engine);
  ASSERT_TRUE(engine.StartWithScreen("Rows"));
  // Roots keep the order of the file: Ear is 0, Row is 1, Track is 2.
  tempo::GameObject& row = *engine.roots()[1];
  // This second Recorder is the component passed along with the second handler below, so that both
  // forms of Add are covered, with and without one.
  auto& listener = row.GetComponent<Recorder>()->gameObject().AddComponent<Recorder>();
  // Both handlers raise the same counter, so a single click on the row brings it to 2, while a
  // click on the copy must leave it at 0.
  int originalHandlerCalls = 0;
  row.GetComponent<tempo::Button>()->onClick.Add([&] { ++originalHandlerCalls; });
  row.GetComponent<tempo::Button>()->onClick.Add(listener, [&] { ++originalHandlerCalls; });

  // The copy is taken after the handlers were added. Taken earlier, it could not have received
  // them, and the check for zero would prove nothing.
  tempo::GameObject& copy = engine.Instantiate(row);
  copy.SetName("Copy");
  const tempo::Slider& slider = *copy.GetComponent<tempo::Slider>();
  // "Row/Handle" lies inside the copied row, so the copy's slider must point at the copy's own
  // child. "Fill" lies under Track, outside the row, so both sliders share that one.
  EXPECT_EQ(slider.handleRect.Get(), copy.Child(0)->GetComponent<tempo::RectTransform>());
  EXPECT_EQ(slider.fillRect.Get(), row.GetComponent<tempo::Slider>()->fillRect.Get());
  copy.GetComponent<tempo::Button>()->OnClick();
  // The comparison has to come before the click on the row below, which runs the row's own bound
  // calls.
  EXPECT_EQ(Recorder::heard, (std::vector<std::string>{"Copy ping", "Ear ping"}));
  EXPECT_EQ(originalHandlerCalls, 0);
  row.GetComponent<tempo::Button>()->OnClick();
  EXPECT_EQ(originalHandlerCalls, 2);
}

// A broken binding is a broken screen: refused at start, naming file, object, type and field.
TEST(BrokenBindings, AreRefusedNamingFileObjectAndField) {
  // Each call becomes the only onClick entry of the button on Go. The screen holds just Ear with a
  // Recorder and Go with a Button, which is why "Nose" names nothing and "Go" is an object without
  // a Recorder.
  const struct {
    const char* call;
    const char* expected;
  } cases[] = {
      {R"({"target": "Ear", "component": "Sparkle", "call": "Ping"})",
       "unknown component \"Sparkle\""},
      {R"({"target": "Nose", "component": "Recorder", "call": "Ping"})", "no object \"Nose\""},
      {R"({"target": "Go", "component": "Recorder", "call": "Ping"})",
       "object \"Go\" has no Recorder"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Shout"})",
       "Recorder has no operation \"Shout\""},
      {R"({"target": "Ear", "component": "Recorder", "call": "Count", "arg": "two"})",
       "Recorder.Count takes a whole number"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Count", "arg": 2.5})",
       "Recorder.Count takes a whole number"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Light", "arg": 1})",
       "Recorder.Light takes true or false"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Ping", "arg": 1})",
       "Recorder.Ping takes no argument"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Say"})",
       "Recorder.Say needs an \"arg\": a text"},
      {R"({"target": "Ear", "component": "Recorder"})", "a call needs a \"call\" text"},
      {R"({"target": "Ear", "component": "Recorder", "call": "Ping", "when": 1})",
       "unknown key \"when\" in a call"},
      {R"("Ear.Ping")", "a call must be a JSON object"},
  };
  const auto registry = Registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const fs::path dir = TempFolder("broken");
    // The call is spliced in as raw JSON. That lets the last row put a plain string where an
    // object belongs and still leave a file that parses.
    Write(dir / "screens" / "Broken.json",
          std::string(R"({"objects": [{"name": "Ear", "components": [{"type": "Recorder"}]},
            {"name": "Go", "components": [{"type": "Button", "onClick": [)") +
              c.call + "]}]}]}");
    // A new library for each case keeps the screens and errors of earlier cases out of this one.
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    // Loading alone reports the broken binding; no engine is created in this test.
    ASSERT_FALSE(error.ok());
    // The place and the reason are looked up separately, so a failure shows which half of the
    // message is off.
    EXPECT_NE(error.error().find("Broken.json, object \"Go\", Button, field \"onClick\": "),
              std::string::npos)
        << error.error();
    EXPECT_NE(error.error().find(c.expected), std::string::npos) << error.error();
  }
}

// A copy of the stand-in screen's file with one field changed, run through the real runner: a
// reference the controller needs, or a screen name the content lacks, must stop the game at
// start (status 1) naming the field, not crash it or leave it black after the first click.
TEST(ScreenFileChecks, ARequiredReferenceOrAnUnknownScreenNameStopsTheGameAtStart) {
  // "from" must occur in DemoA.json letter for letter. The replacement has to leave valid JSON,
  // which is why the second row also removes the comma and the space after the field.
  const struct {
    const char* from;
    const char* to;
    const char* expected;
  } cases[] = {
      {R"({"type": "OverlayUI", "Overlay": "Canvas/OverlayUI/Overlay"})",
       R"({"type": "OverlayUI"})",
       "DemoA.json, object \"Canvas/OverlayUI\", OverlayUI, field \"Overlay\": a required "
       "reference is missing"},
      {R"("overlay": "Canvas/OverlayUI", )", "",
       "DemoA.json, object \"DemoManager\", DemoScreen, field \"overlay\": a required reference "
       "is missing"},
      {R"("nextScreen": "DemoB")", R"("nextScreen": "DemoZ")",
       "DemoA.json, object \"DemoManager\", DemoScreen, field \"nextScreen\": no screen named "
       "\"DemoZ\" in the content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const fs::path dir = TempFolder("content");
    // TempFolder has already made "screens", so the copy goes into an existing folder. Symbolic
    // links in the content are copied as links and not followed.
    fs::copy(FixtureContent(), dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                 fs::copy_options::copy_symlinks);
    const fs::path file = dir / "screens" / "DemoA.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    const auto at = json.find(c.from);
    // Without this stop, a fixture whose wording has changed would make replace throw, since npos
    // lies past the end of the text. An unreadable file ends here as well, because its text is
    // empty.
    ASSERT_NE(at, std::string::npos);
    // The length removed is that of "from", whatever the length of "to"; replace edits json in
    // place and returns it for writing.
    Write(file, json.replace(at, std::string(c.from).size(), c.to));
    const std::string content = dir.string();
    std::istringstream in("click Canvas\nframes 90\ndump\n");
    std::ostringstream out, err;
    const int status = tempo::RunTempo(
        {"--headless", "--script", "-", "--content", content, "--data-dir", ProcessDataDir()}, in,
        out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    // The script asks for a click, 90 frames and a dump, so an empty output shows that the run
    // ended before any of it printed something.
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
