#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.hpp"
#include "UiTestKit.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::GameObject;
using tempo::Vec2;

// A 1280 x 720 window: two thirds of a pixel per layout unit, the canvas centre at (640, 360).
class UiEvents : public uitest::PointerFixture {
 protected:
  // Down and up over two frames at the element's centre.
  void ClickAt(Vec2 pixels) {
    engine.input().FeedPointerPixels(pixels);
    engine.input().FeedPrimaryDown();
    Frame();
    engine.input().FeedPrimaryUp();
    Frame();
  }
  Vec2 CentreOf(const GameObject& object) {
    return tempo::Centre(tempo::WindowPlacementOf(engine, object)->pixels);
  }
  tempo::PointerEvents& Hover(GameObject& object) {
    auto& events = object.AddComponent<tempo::PointerEvents>();
    events.onPointerEnter.Add([this, &object] { log.push_back("enter " + object.name()); });
    events.onPointerExit.Add([this, &object] { log.push_back("exit " + object.name()); });
    return events;
  }
};

using Log = std::vector<std::string>;

TEST_F(UiEvents, ClickGoesToTheTopMostElementThatTakesIt) {
  tempo::Button& below = LoggingButton("Below", canvas, {0, 0}, {300, 300});
  LoggingButton("Above", canvas, {0, 0}, {150, 150});
  // A label over the buttons lets the pointer through; the button's own label child passes the
  // click to its button.
  engine.CreateObject("Label", &canvas).AddComponent<tempo::Text>().text = "over everything";
  engine.CreateObject("Caption", &below.gameObject()).AddComponent<tempo::Text>().raycastTarget =
      true;
  ClickAt({640, 360});
  ClickAt({640 + 80, 360});  // outside Above, inside Below
  EXPECT_EQ(log, (Log{"click Above", "click Below"}));
  EXPECT_EQ(tempo::EventSystem::Raycast(engine, {640 + 80, 360})->name(), "Caption");

  // A plain picture that catches the pointer blocks what lies under it.
  log.clear();
  uitest::AddPanel(engine, "Cover", canvas, {0, 0}, {1920, 1080});
  ClickAt({640, 360});
  EXPECT_EQ(log, Log{});
}

TEST_F(UiEvents, ANonInteractableOrSwitchedOffButtonReceivesNothingAndLetsThePointerThrough) {
  LoggingButton("Back", canvas, {0, 0}, {600, 600});
  tempo::Button& front = LoggingButton("Front", canvas, {0, 0}, {300, 300});
  Hover(front.gameObject());
  front.interactable = false;
  ClickAt({640, 360});
  front.interactable = true;
  front.SetEnabled(false);
  ClickAt({640, 360});
  front.SetEnabled(true);
  front.gameObject().SetActive(false);
  ClickAt({640, 360});
  // Hover follows the picture, not the button; an object switched off is told nothing.
  EXPECT_EQ(log, (Log{"enter Front", "click Back", "click Back", "click Back"}));
  EXPECT_TRUE(front.gameObject().GetComponent<tempo::Image>()->enabled());
}

TEST_F(UiEvents, AClickNeedsDownAndUpOnTheSameButtonStillTakingIt) {
  tempo::Button& left = LoggingButton("Left", canvas, {-300, 0}, {200, 200});
  LoggingButton("Right", canvas, {300, 0}, {200, 200});
  const Vec2 leftCentre = CentreOf(left.gameObject());
  engine.input().FeedPointerPixels(leftCentre);
  engine.input().FeedPrimaryDown();
  Frame();
  engine.input().FeedPointerPixels({640 + 200, 360});
  engine.input().FeedPrimaryUp();
  Frame();
  EXPECT_EQ(log, Log{});

  engine.input().FeedPointerPixels(leftCentre);
  engine.input().FeedPrimaryDown();
  Frame();
  left.interactable = false;
  engine.input().FeedPrimaryUp();
  Frame();
  EXPECT_EQ(log, Log{});

  left.interactable = true;
  ClickAt(leftCentre);
  EXPECT_EQ(log, Log{"click Left"});
}

TEST_F(UiEvents, HandlersRunBeforeTheFrameUpdatesAndMayChangeTheTree) {
  tempo::Button& button = LoggingButton("B", canvas, {0, 0}, {200, 200});
  button.onClick.Add([this, &button] {
    log.push_back("frame " + std::to_string(engine.time().frameCount));
    engine.Destroy(button.gameObject());
    engine.CreateObject("Made", &canvas);
  });
  ClickAt({640, 360});
  EXPECT_EQ(log, (Log{"click B", "frame 2"}));
  EXPECT_EQ(canvas.FindChild("B"), nullptr);
  EXPECT_NE(canvas.FindChild("Made"), nullptr);
}

TEST_F(UiEvents, EnterAndExitFollowThePointerOverElementsAndTheirParents) {
  GameObject& panel = uitest::AddPanel(engine, "Panel", canvas, {0, 0}, {600, 600});
  GameObject& item = uitest::AddPanel(engine, "Item", panel, {0, 0}, {150, 150});
  GameObject& other = uitest::AddPanel(engine, "Other", canvas, {600, 0}, {150, 150});
  Hover(panel);
  Hover(item);
  tempo::PointerEvents& otherEvents = Hover(other);
  PointerAt({640 + 150, 360});  // over the panel only
  PointerAt({640, 360});        // over the item inside it
  PointerAt({640, 360});        // still: nothing new
  PointerAt({640 + 150, 360});
  PointerAt({640 + 400, 360});  // over Other, outside the panel
  otherEvents.SetEnabled(false);
  PointerAt({10, 10});
  otherEvents.SetEnabled(true);
  PointerAt({640 + 400, 360});
  EXPECT_EQ(log, (Log{"enter Panel", "enter Item", "exit Item", "exit Panel", "enter Other",
                      "enter Other"}));
}

TEST_F(UiEvents, HoverFollowsWhatIsDrawnOnTopWhateverTheStateOfItsControl) {
  tempo::Button& back = LoggingButton("Back", canvas, {0, 0}, {600, 600});
  tempo::Button& front = LoggingButton("Front", canvas, {0, 0}, {200, 200});
  Hover(back.gameObject());
  Hover(front.gameObject());
  PointerAt({640, 360});
  front.SetEnabled(false);
  Frame();  // still over Front: nothing changes
  ClickAt({640, 360});
  front.gameObject().GetComponent<tempo::Image>()->raycastTarget = false;
  Frame();
  EXPECT_EQ(log, (Log{"enter Front", "click Back", "exit Front", "enter Back"}));
}

TEST_F(UiEvents, APointerEnterHandlerMayAddComponentsToItsOwnObject) {
  GameObject& panel = uitest::AddPanel(engine, "Panel", canvas, {0, 0}, {600, 600});
  tempo::PointerEvents& events = Hover(panel);
  events.onPointerEnter.Add([&panel] {
    // Enough that the object's list of components grows under the walk.
    for (int i = 0; i < 16; ++i) panel.AddComponent<tempo::PointerEvents>();
  });
  Hover(panel);  // after the handler: still told, being there before the walk began
  PointerAt({640, 360});
  EXPECT_EQ(log, (Log{"enter Panel", "enter Panel"}));
  EXPECT_EQ(panel.components().size(), 3u + 16u + 1u);
}

namespace {

// Logs its Start, so that a test can see whether a click came before it.
class StartLog : public tempo::ComponentOf<StartLog> {
 public:
  std::string_view TypeName() const override { return "StartLog"; }
  std::vector<std::string>* log = nullptr;
  void Start() override { log->push_back("start"); }
};

}  // namespace

// Components start before the frame's pointer events: a click in a screen's first frame finds
// its button started.
TEST_F(UiEvents, AClickInTheFirstFrameComesAfterStart) {
  engine.RegisterScreen("Screen", [this](tempo::Engine& e) {
    GameObject& screenCanvas = uitest::AddCanvas(e);
    GameObject& object = uitest::AddPanel(e, "B", screenCanvas, {0, 0}, {200, 200});
    object.AddComponent<StartLog>().log = &log;
    object.AddComponent<tempo::Button>().onClick.Add([this] { log.push_back("click"); });
  });
  ASSERT_TRUE(engine.StartWithScreen("Screen"));
  engine.input().FeedPointerPixels({640, 360});
  engine.input().FeedPrimaryDown();
  engine.input().FeedPrimaryUp();
  Frame();
  EXPECT_EQ(log, (Log{"start", "click"}));
}

// The presses and releases of one frame are delivered in the order they happened, each where
// it happened.
TEST_F(UiEvents, PressesAndReleasesOfOneFrameKeepTheirOrderAndPlaces) {
  tempo::Button& left = LoggingButton("Left", canvas, {-300, 0}, {200, 200});
  tempo::Button& right = LoggingButton("Right", canvas, {300, 0}, {200, 200});
  const Vec2 leftCentre = CentreOf(left.gameObject());
  const Vec2 rightCentre = CentreOf(right.gameObject());
  struct Case {
    const char* name;
    std::vector<std::pair<bool, Vec2>> frame;  // down or up, where
    Log clicks;
    bool heldAfter;
  };
  const Case cases[] = {
      {"pressed and released over one button",
       {{true, leftCentre}, {false, leftCentre}},
       {"click Left"},
       false},
      {"pressed on one, released on the other",
       {{true, leftCentre}, {false, rightCentre}},
       {},
       false},
      {"released, then pressed again",
       {{false, leftCentre}, {true, rightCentre}},
       {"click Left"},
       true},
      {"two clicks",
       {{true, leftCentre}, {false, leftCentre}, {true, rightCentre}, {false, rightCentre}},
       {"click Left", "click Right"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Each case starts held on Left unless it begins with a press.
    if (!c.frame.front().first) {
      engine.input().FeedPointerPixels(leftCentre);
      engine.input().FeedPrimaryDown();
      Frame();
    }
    for (const auto& [down, at] : c.frame) {
      engine.input().FeedPointerPixels(at);
      down ? engine.input().FeedPrimaryDown() : engine.input().FeedPrimaryUp();
    }
    engine.input().FeedPointerPixels({10, 10});  // moved off both before the frame
    Frame();
    EXPECT_EQ(log, c.clicks);
    EXPECT_EQ(engine.input().PrimaryHeld(), c.heldAfter);
    EXPECT_EQ(engine.eventSystem().pressed() != nullptr, c.heldAfter);
    if (c.heldAfter) {
      engine.input().FeedPointerPixels(rightCentre);
      engine.input().FeedPrimaryUp();
      Frame();
      EXPECT_EQ(log.back(), "click Right") << "the press of that frame is the one held";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Slider: a 600-unit track (400 pixels, x 440..840) with a 40 x 60 handle, range 0..1.

class SliderEvents : public UiEvents {
 protected:
  SliderEvents() {
    GameObject& object = uitest::AddPanel(engine, "Slider", canvas, {0, 0}, {700, 40});
    GameObject& area = uitest::AddElement(engine, "Area", object, {0, 0}, {600, 40});
    GameObject& handle = uitest::AddPanel(engine, "Handle", area, {0, 0}, {40, 60});
    GameObject& fill = uitest::AddPanel(engine, "Fill", area, {0, 0}, {600, 40});
    slider = &object.AddComponent<tempo::Slider>();
    slider->handleRect = tempo::HandleTo(handle.GetComponent<tempo::RectTransform>());
    slider->fillRect = tempo::HandleTo(fill.GetComponent<tempo::RectTransform>());
    slider->onValueChanged.Add([this](float v) { log.push_back("changed " + Num(v)); });
    slider->onDrag.Add([this](float v) { log.push_back("drag " + Num(v)); });
    slider->onPointerUp.Add([this](float v) { log.push_back("up " + Num(v)); });
  }
  static std::string Num(float v) { return std::to_string(v).substr(0, 5); }
  static float X(float value) { return 440 + 400 * value; }
  void Press(Vec2 at) {
    engine.input().FeedPointerPixels(at);
    engine.input().FeedPrimaryDown();
    Frame();
  }
  void Release() {
    engine.input().FeedPrimaryUp();
    Frame();
  }
  const tempo::RectTransform& HandleRect() { return *slider->handleRect.Get(); }

  tempo::Slider* slider = nullptr;
};

TEST_F(SliderEvents, DraggingTheHandleStreamsDragsThenOnePointerUpWhereverItIsReleased) {
  slider->SetValue(0.25f);
  Press({X(0.25f) + 5, 360});  // on the handle, 5 pixels right of its centre: no jump
  PointerAt({X(0.5f) + 5, 360});
  PointerAt({X(0.75f) + 5, 360});
  PointerAt({X(0.75f) + 5, 360});  // not moved: no drag
  PointerAt({2000, 10});           // far off the track and the window: clamps to the end
  Release();
  EXPECT_EQ(log, (Log{"changed 0.500", "drag 0.500", "changed 0.750", "drag 0.750", "changed 1.000",
                      "drag 1.000", "up 1.000"}));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_FLOAT_EQ(HandleRect().anchor.x, 1);
  // Once released, moving the pointer drags nothing.
  PointerAt({X(0.2f), 360});
  EXPECT_EQ(log.size(), 7u);
}

TEST_F(SliderEvents, PressingBesideTheHandleJumpsThere) {
  slider->SetValue(0.25f);
  Press({X(0.6f), 360});
  Release();
  EXPECT_EQ(log, (Log{"changed 0.600", "up 0.600"}));
  // Dragged values are kept to ten-thousandths of the range: exactly the value asked for.
  EXPECT_EQ(slider->value(), 0.6f);
}

TEST_F(SliderEvents, ValuesSetFromCodeEmitNothingButMoveTheHandleAndFill) {
  slider->SetValue(0.3f);
  slider->SetValueWithoutNotify(0.4f);
  slider->SetValue(7);  // clamped
  Frame();
  EXPECT_EQ(log, Log{});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(HandleRect().anchor.x, 0.4f);
  EXPECT_FLOAT_EQ(slider->fillRect.Get()->size.x, 240);
  EXPECT_NEAR(slider->WindowHandleCentre()->x, X(0.4f), 1e-3);
}

TEST_F(SliderEvents, WholeNumbersRoundAndANonInteractableSliderIgnoresThePointer) {
  slider->minValue = 0;
  slider->maxValue = 4;
  slider->wholeNumbers = true;
  slider->SetValue(2.4f);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  Press({X(0.5f), 360});
  PointerAt({X(0.7f), 360});  // 2.8 rounds to 3
  Release();
  EXPECT_EQ(log, (Log{"changed 3.000", "drag 3.000", "up 3.000"}));

  log.clear();
  slider->interactable = false;
  Press({X(0.1f), 360});
  PointerAt({X(0.2f), 360});
  Release();
  EXPECT_EQ(log, Log{});
  EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(SliderEvents, SwitchedOffDuringADragItGetsNeitherDragsNorTheRelease) {
  Press({X(0), 360});
  slider->SetEnabled(false);
  PointerAt({X(0.5f), 360});
  Release();
  EXPECT_EQ(log, Log{});
}

// ---------------------------------------------------------------------------------------------
// Text field

class FieldEvents : public UiEvents {
 protected:
  FieldEvents() {
    GameObject& object = uitest::AddPanel(engine, "Field", canvas, {0, 0}, {600, 100});
    GameObject& text = engine.CreateObject("Text", &object);
    field = &object.AddComponent<tempo::InputField>();
    field->textComponent = tempo::HandleTo(&text.AddComponent<tempo::Text>());
    field->SetText("old");
    field->onValueChanged.Add([this](const std::string& t) { log.push_back("changed " + t); });
    field->onEndEdit.Add([this](const std::string& t) { log.push_back("end " + t); });
    uitest::AddPanel(engine, "Elsewhere", canvas, {0, 400}, {200, 100});
  }
  void Type(std::string_view text) {
    engine.input().FeedText(text);
    Frame();
  }
  void Key(tempo::Key key) {
    engine.input().FeedKeyDown(key);
    Frame();
  }

  tempo::InputField* field = nullptr;
};

TEST_F(FieldEvents, TypedTextReachesTheFieldOnlyAfterAClickAndReplacesWhatItHeld) {
  Type("ignored");
  EXPECT_EQ(field->text(), "old");
  ClickAt({640, 360});
  EXPECT_TRUE(field->isFocused());
  Type("na");
  Type("mé");
  Key(tempo::Key::Backspace);  // the é: two bytes, one character
  EXPECT_EQ(field->text(), "nam");
  EXPECT_EQ(field->textComponent.Get()->text, "nam");
  EXPECT_EQ(log, (Log{"changed na", "changed namé", "changed nam"}));
}

// The length counts characters, not bytes: the cut never splits one; text set by code keeps to
// the same rules as typed text.
TEST_F(FieldEvents, AFieldHoldsAtMostItsLengthOfWellFormedCharacters) {
  constexpr std::size_t kMax = tempo::InputField::kMaxLength;
  ClickAt({640, 360});
  std::string accents;
  for (std::size_t i = 0; i < kMax + 10; ++i) accents += "\xC3\xA9";
  Type(accents);
  EXPECT_EQ(field->text(), accents.substr(0, 2 * kMax));
  Type("more");  // full: nothing changes, nobody is told
  Key(tempo::Key::Backspace);
  EXPECT_EQ(field->text(), accents.substr(0, 2 * (kMax - 1)));
  EXPECT_EQ(log.size(), 2u);

  field->SetText(std::string(1 << 20, 'y'));
  EXPECT_EQ(field->text(), std::string(kMax, 'y'));
  field->SetText("a\xFF\xC3\xA9\xE6\x97");
  EXPECT_EQ(field->text(), "a\xC3\xA9");
  EXPECT_EQ(field->textComponent.Get()->text, "a\xC3\xA9");
}

TEST_F(FieldEvents, ReturnOrAPressElsewhereEndsTheEdit) {
  ClickAt({640, 360});
  Type("a");
  Key(tempo::Key::Return);
  EXPECT_FALSE(field->isFocused());
  Type("b");
  ClickAt({640, 360});
  Key(tempo::Key::Backspace);  // clears the selected text
  ClickAt({640, 360 - 266});   // on Elsewhere
  Type("c");
  EXPECT_EQ(log, (Log{"changed a", "end a", "changed ", "end "}));
  EXPECT_EQ(field->text(), "");
}

// A field that stops taking the pointer while it is being edited ends the edit.
TEST_F(FieldEvents, AFieldSwitchedOffWhileEditedEndsItsEdit) {
  struct Case {
    const char* name;
    std::function<void(tempo::InputField&, bool)> set;
  };
  const Case cases[] = {
      {"not interactable", [](tempo::InputField& f, bool on) { f.interactable = on; }},
      {"disabled", [](tempo::InputField& f, bool on) { f.SetEnabled(on); }},
      {"object switched off", [](tempo::InputField& f, bool on) { f.gameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    field->SetText("old");
    ClickAt({640, 360});
    Type("a");
    c.set(*field, false);
    Frame();
    Type("b");
    EXPECT_EQ(log, (Log{"changed a", "end a"}));
    EXPECT_EQ(engine.eventSystem().selected(), nullptr);
    c.set(*field, true);
    Type("c");
    EXPECT_FALSE(field->isFocused()) << "it needs a new click";
    EXPECT_EQ(field->text(), "a");
  }
}

// What the field's text component shows: one line cut off at its edges, a caret while edited.
TEST_F(FieldEvents, ItsTextShowsOneLineWithACaretWhileItIsEdited) {
  const tempo::Text& shown = *field->textComponent.Get();
  EXPECT_TRUE(shown.fieldLine);
  EXPECT_FALSE(shown.caret);
  ClickAt({640, 360});
  EXPECT_TRUE(shown.caret);
  Type("a");
  EXPECT_TRUE(shown.caret);
  Key(tempo::Key::Return);
  EXPECT_FALSE(shown.caret);
  ClickAt({640, 360});
  ClickAt({640, 360 - 266});  // on Elsewhere
  EXPECT_FALSE(shown.caret);
}

TEST_F(FieldEvents, ANonInteractableFieldTakesNoFocus) {
  field->interactable = false;
  ClickAt({640, 360});
  Type("x");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "old");
  EXPECT_EQ(log, Log{});
}

}  // namespace
