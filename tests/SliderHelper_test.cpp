/*
 * Feeds pointer input to a running engine and checks what a SliderHelper reports of the slider it
 * shares an object with. The fixture writes both of the helper's streams into one log, so a test
 * compares the order of events as well as their values. Input takes effect in the frame that
 * follows it, which is why Pointer() ends by running one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "UiTestKit.hpp"
#include "game/menus/SliderHelper.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Slider.hpp"

namespace {

using Log = std::vector<std::string>;

// A slider with a helper beside it on a 1280 x 720 window: its 600-unit track is 400 pixels,
// x 440..840, at the window's middle height.
class SliderHelperStreams : public ::testing::Test {
 protected:
  SliderHelperStreams() {
    tempo::GameObject& canvas = uitest::AddCanvas(engine);
    tempo::GameObject& object = uitest::AddPanel(engine, "Slider", canvas, {0, 0}, {700, 40});
    tempo::GameObject& area = uitest::AddElement(engine, "Area", object, {0, 0}, {600, 40});
    tempo::GameObject& handle = uitest::AddPanel(engine, "Handle", area, {0, 0}, {40, 60});
    slider = &object.AddComponent<tempo::Slider>();
    slider->handleRect = tempo::HandleTo(handle.GetComponent<tempo::RectTransform>());
    helper = &object.AddComponent<SliderHelper>();
    Frame();
    helper->OnChangeValue().Subscribe([this](float v) { log.push_back("drag " + Num(v)); });
    helper->OnPointerUpValue().Subscribe([this](float v) { log.push_back("up " + Num(v)); });
  }
  void Frame() { engine.RunFrame(coretest::kFrame); }
  void Pointer(float value, bool press = false, bool release = false) {
    // A value of 0.7 is pixel 440 + 280 = 720.
    engine.input().FeedPointerPixels({440 + 400 * value, 360});
    if (press) engine.input().FeedPrimaryDown();
    if (release) engine.input().FeedPrimaryUp();
    Frame();
  }
  // Keeps two decimals: "0.700000" becomes "0.70".
  static std::string Num(float v) { return std::to_string(v).substr(0, 4); }

  tempo::Engine engine;
  tempo::Slider* slider = nullptr;
  SliderHelper* helper = nullptr;
  Log log;
};

TEST_F(SliderHelperStreams, DragsAndTheReleaseEmitTheSlidersValue) {
  // Starting at the value the press lands on keeps a "drag 0.50" out of the log.
  helper->SetValue(0.5f);
  Pointer(0.5f, true);
  Pointer(0.7f);
  Pointer(0.9f);
  Pointer(0.9f, false, true);
  EXPECT_EQ(log, (Log{"drag 0.70", "drag 0.90", "up 0.90"}));
  EXPECT_FLOAT_EQ(helper->GetValue(), slider->value());
}

TEST_F(SliderHelperStreams, ValuesSetFromCodeEmitNothing) {
  helper->SetValue(0.3f);
  slider->SetValue(0.6f);
  Frame();
  EXPECT_EQ(log, Log{});
  // The helper reads the slider's present value, not the 0.3 it was last given.
  EXPECT_FLOAT_EQ(helper->GetValue(), 0.6f);
}

}  // namespace
