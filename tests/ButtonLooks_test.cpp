// A button's looks: the hover and pressed pictures it gives the image on its object, and how
// they follow the picture the game gives that image.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::GameObject;
using tempo::Vec2;
using Log = std::vector<std::string>;

constexpr Vec2 kAway{100, 100};  // off the button
constexpr Vec2 kOver{640, 360};  // its centre

// A 1280 x 720 window: the canvas centre at (640, 360), a 300 x 150 button there.
class ButtonLooks : public uitest::PointerFixture {
 protected:
  // The 300 x 150 button at the centre with a hover and a pressed picture.
  tempo::Button& HoverAndPressButton() {
    tempo::Button& button = LoggingButton("Button", canvas, {0, 0}, {300, 150});
    button.highlightedSprite = "hover";
    button.pressedSprite = "pressed";
    return button;
  }

  // The steps of a table of looks, each one frame.
  using Act = std::function<void()>;
  Act PointerTo(Vec2 pixels) {
    return [this, pixels] { PointerAt(pixels); };
  }
  Act Down() {
    return [this] {
      engine.input().FeedPrimaryDown();
      Frame();
    };
  }
  Act Up() {
    return [this] {
      engine.input().FeedPrimaryUp();
      Frame();
    };
  }
  Act DownAt(Vec2 pixels) {
    return [this, pixels] {
      PointerAt(pixels);
      engine.input().FeedPrimaryDown();
      Frame();
    };
  }
  Act Interactable(tempo::Button& button, bool interactable) {
    return [this, &button, interactable] {
      button.interactable = interactable;
      Frame();
    };
  }
  Act GameSets(tempo::Image& image, const char* sprite) {
    return [this, &image, sprite] {
      image.sprite = sprite;
      Frame();
    };
  }

  struct LookStep {
    const char* step;
    Act act;
    const char* sprite;  // the picture the image shows after it
  };
  void ExpectLooks(const tempo::Image& image, const std::vector<LookStep>& steps) {
    for (const LookStep& step : steps) {
      step.act();
      EXPECT_EQ(image.sprite, step.sprite) << step.step;
    }
  }
};

// The button's picture follows the pointer: over it, held down over it, gone, not interactable.
TEST_F(ButtonLooks, AButtonShowsItsHoverAndPressedPictures) {
  tempo::Button& button = HoverAndPressButton();
  auto& image = *button.gameObject().GetComponent<tempo::Image>();
  image.sprite = "normal";
  engine.CreateObject("Label", &button.gameObject()).AddComponent<tempo::Text>().raycastTarget =
      true;
  ExpectLooks(image, {
                         {"pointer away", PointerTo(kAway), "normal"},
                         {"pointer over", PointerTo(kOver), "hover"},
                         {"pointer over its label", PointerTo({650, 365}), "hover"},
                         {"held down", Down(), "pressed"},
                         {"dragged off while held", PointerTo(kAway), "normal"},
                         {"back over, still held", PointerTo(kOver), "pressed"},
                         {"released", Up(), "hover"},
                         {"not interactable", Interactable(button, false), "normal"},
                         {"interactable again", Interactable(button, true), "hover"},
                         {"pointer away again", PointerTo(kAway), "normal"},
                     });
  EXPECT_EQ(log, Log{"click Button"});
}

// The game changes the button's picture (its state) while a look shows: the look that follows
// is the new picture's, and the pointer leaving shows the new picture, never the one before.
TEST_F(ButtonLooks, AButtonsLooksFollowThePictureTheGameGivesIt) {
  tempo::Button& button = HoverAndPressButton();
  auto& image = *button.gameObject().GetComponent<tempo::Image>();
  image.sprite = "ready";
  ExpectLooks(
      image,
      {
          {"pointer over", PointerTo(kOver), "hover"},
          {"the game sets its state while the pointer is over", GameSets(image, "done"), "hover"},
          {"pointer away", PointerTo(kAway), "done"},
          {"held down over it", DownAt(kOver), "pressed"},
          {"the game sets another state while it is held", GameSets(image, "again"), "pressed"},
          {"released", Up(), "hover"},
          {"no longer interactable", Interactable(button, false), "again"},
      });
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
    PointerAt(kAway);
    image.sprite = c.state;
    Frame();
    EXPECT_EQ(image.sprite, c.state);
    PointerAt(kOver);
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
