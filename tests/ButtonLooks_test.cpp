// A button's looks: the hover and pressed pictures it gives the image on its object, and how
// they follow the picture the game gives that image.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "UiTestKit.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::GameObject;
using tempo::Vec2;
using Log = std::vector<std::string>;

// A 1280 x 720 window: the canvas centre at (640, 360), a 300 x 150 button there.
class ButtonLooks : public ::testing::Test {
 protected:
  ButtonLooks() : canvas(uitest::AddCanvas(engine)) {}

  void Frame() { engine.RunFrame(coretest::kFrame); }
  void PointerAt(Vec2 pixels) {
    engine.input().FeedPointerPixels(pixels);
    Frame();
  }
  tempo::Button& LoggingButton(std::string name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject& object = uitest::AddPanel(engine, name, parent, position, size);
    auto& button = object.AddComponent<tempo::Button>();
    button.onClick.Add([this, name] { log.push_back("click " + name); });
    return button;
  }

  tempo::Engine engine;
  GameObject& canvas;
  Log log;
};

// The button's picture follows the pointer: over it, held down over it, gone, not interactable.
TEST_F(ButtonLooks, AButtonShowsItsHoverAndPressedPictures) {
  tempo::Button& button = LoggingButton("Button", canvas, {0, 0}, {300, 150});
  button.highlightedSprite = "hover";
  button.pressedSprite = "pressed";
  auto& image = *button.gameObject().GetComponent<tempo::Image>();
  image.sprite = "normal";
  engine.CreateObject("Label", &button.gameObject()).AddComponent<tempo::Text>().raycastTarget =
      true;
  const struct {
    const char* step;
    std::function<void()> act;
    const char* sprite;
  } steps[] = {
      {"pointer away",
       [&] {
         PointerAt({100, 100});
       },
       "normal"},
      {"pointer over",
       [&] {
         PointerAt({640, 360});
       },
       "hover"},
      {"pointer over its label",
       [&] {
         PointerAt({650, 365});
       },
       "hover"},
      {"held down",
       [&] {
         engine.input().FeedPrimaryDown();
         Frame();
       },
       "pressed"},
      {"dragged off while held",
       [&] {
         PointerAt({100, 100});
       },
       "normal"},
      {"back over, still held",
       [&] {
         PointerAt({640, 360});
       },
       "pressed"},
      {"released",
       [&] {
         engine.input().FeedPrimaryUp();
         Frame();
       },
       "hover"},
      {"not interactable",
       [&] {
         button.interactable = false;
         Frame();
       },
       "normal"},
      {"interactable again",
       [&] {
         button.interactable = true;
         Frame();
       },
       "hover"},
      {"pointer away again",
       [&] {
         PointerAt({100, 100});
       },
       "normal"},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(image.sprite, step.sprite) << step.step;
  }
  EXPECT_EQ(log, Log{"click Button"});
}

// The game changes the button's picture (its state) while a look shows: the look that follows
// is the new picture's, and the pointer leaving shows the new picture, never the one before.
TEST_F(ButtonLooks, AButtonsLooksFollowThePictureTheGameGivesIt) {
  tempo::Button& button = LoggingButton("Button", canvas, {0, 0}, {300, 150});
  button.highlightedSprite = "hover";
  button.pressedSprite = "pressed";
  auto& image = *button.gameObject().GetComponent<tempo::Image>();
  image.sprite = "ready";
  const struct {
    const char* step;
    std::function<void()> act;
    const char* sprite;
  } steps[] = {
      {"pointer over",
       [&] {
         PointerAt({640, 360});
       },
       "hover"},
      {"the game sets its state while the pointer is over",
       [&] {
         image.sprite = "done";
         Frame();
       },
       "hover"},
      {"pointer away",
       [&] {
         PointerAt({100, 100});
       },
       "done"},
      {"held down over it",
       [&] {
         PointerAt({640, 360});
         engine.input().FeedPrimaryDown();
         Frame();
       },
       "pressed"},
      {"the game sets another state while it is held",
       [&] {
         image.sprite = "again";
         Frame();
       },
       "pressed"},
      {"released",
       [&] {
         engine.input().FeedPrimaryUp();
         Frame();
       },
       "hover"},
      {"no longer interactable",
       [&] {
         button.interactable = false;
         Frame();
       },
       "again"},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(image.sprite, step.sprite) << step.step;
  }
}

// Per-picture looks: a picture the list names has its own, one it does not name has none (the
// button has no highlightedSprite), and switching the button off while a look shows puts the
// state picture back.
TEST_F(ButtonLooks, AButtonsLooksListGivesEachPictureItsOwn) {
  tempo::Button& button = LoggingButton("Button", canvas, {0, 0}, {300, 150});
  button.looks = {{"plain", "plain_hover", "plain_pressed"}, {"marked", "marked_hover"}};
  auto& image = *button.gameObject().GetComponent<tempo::Image>();
  const struct {
    const char* state;
    const char* over;
    const char* held;
  } cases[] = {{"plain", "plain_hover", "plain_pressed"},
               {"marked", "marked_hover", "marked_hover"},
               {"disabled", "disabled", "disabled"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    PointerAt({100, 100});
    image.sprite = c.state;
    Frame();
    EXPECT_EQ(image.sprite, c.state);
    PointerAt({640, 360});
    EXPECT_EQ(image.sprite, c.over);
    EXPECT_EQ(button.StateSprite(), c.state);
    engine.input().FeedPrimaryDown();
    Frame();
    EXPECT_EQ(image.sprite, c.held);
    button.SetEnabled(false);
    EXPECT_EQ(image.sprite, c.state);
    button.SetEnabled(true);
    engine.input().FeedPrimaryUp();
    Frame();
  }
}

}  // namespace
