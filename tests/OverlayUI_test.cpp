/*
 * Drives the screen overlay through its fades and checks its colour, its alpha and whether its
 * object is active. The fixture builds one screen with an overlay image and enters it; the tests
 * then start fades, run a number of frames and look at the image. A fade of length 1 takes 30
 * frames, which is where the frame counts and alphas come from.
 */
#include "game/flow/OverlayUI.hpp"

#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "platform/Engine.hpp"

namespace {

using coretest::kFrame;

// One screen with an overlay, entered the way every controller enters its screen.
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from a mode other than Fading, so that finding Fading later proves that entering the
    // screen set it.
    GameOrganizer::gameMode = GameMode::Comic;
    // Runs while StartWithScreen builds the screen, which is what fills in the overlay pointer.
    // The engine owns the object; the fixture only points to it.
    engine.RegisterScreen("Fades", [this](tempo::Engine& e) {
      auto& root = e.CreateObject("OverlayUI");
      overlay = &root.AddComponent<OverlayUI>();
      auto& image = e.CreateObject("Overlay", &root);
      image.AddComponent<tempo::Image>().color = {0.3f, 0.6f, 0.9f, 0.5f};  // as authored
      overlay->BindOverlay(tempo::Handle<tempo::Image>(image.GetComponent<tempo::Image>()));
      ScreenTransition::Enter(*overlay);
    });
    ASSERT_TRUE(engine.StartWithScreen("Fades"));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  tempo::Image& image() { return *overlay->OverlayImage(); }
  bool shown() { return image().gameObject().activeSelf(); }

  tempo::Engine engine;
  OverlayUI* overlay = nullptr;
};

TEST_F(OverlayTest, EnteringIsOpaqueBlackBeforeTheFirstFrame) {
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  EXPECT_TRUE(shown());
  EXPECT_EQ(image().color, (tempo::Color{0, 0, 0, 1}));
}

// Alpha falls from 1 by 1/30 a frame: 0.5 after 15 frames, still shown after 29, switched off by
// the 30th.
TEST_F(OverlayTest, FadeInRunsLinearlyAndSwitchesTheOverlayOffAtItsEnd) {
  overlay->FadeIn(1, FadeMode::black);
  Frames(15);
  EXPECT_NEAR(image().color.a, 0.5f, 1e-4f);
  Frames(14);
  EXPECT_TRUE(shown());
  Frames(1);
  EXPECT_FALSE(shown());
  EXPECT_FLOAT_EQ(image().color.a, 0);
}

TEST_F(OverlayTest, FadeInInterruptingFadeOutStartsFromOpaqueAndEndsOff) {
  // A fade of length 0 ends within the call, so the fade-out starts with the overlay off.
  overlay->FadeIn(0, FadeMode::black);
  overlay->FadeOut(1, FadeMode::black);
  Frames(10);
  // 10 of 30 frames into the fade-out.
  ASSERT_NEAR(image().color.a, 1.0f / 3, 1e-4f);
  overlay->FadeIn(1, FadeMode::black);
  EXPECT_FLOAT_EQ(image().color.a, 1);  // jumps to the chosen colour, opaque
  Frames(45);                           // past the end of the interrupted fade-out as well
  EXPECT_FALSE(shown());
  EXPECT_FLOAT_EQ(image().color.a, 0);
}

TEST_F(OverlayTest, FadeOutInterruptingFadeInNeverSwitchesTheOverlayOff) {
  overlay->FadeIn(1, FadeMode::black);
  Frames(10);
  overlay->FadeOut(1, FadeMode::black);
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(image().color.a, 0);  // from transparent
  // The interrupted fade-in had 20 frames left, so 45 go well past the point where it would have
  // switched the overlay off.
  Frames(45);
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(image().color.a, 1);
}

TEST_F(OverlayTest, FadeInWhiteRightAfterFadeOutBlackTurnsWhiteAtOnce) {
  overlay->FadeOut(1, FadeMode::black);
  Frames(1);
  overlay->FadeIn(1, FadeMode::white);
  // No frame has run since the call, so the colour is set by FadeIn itself.
  EXPECT_EQ(image().color, (tempo::Color{1, 1, 1, 1}));
  Frames(30);
  EXPECT_FALSE(shown());
}

TEST_F(OverlayTest, FadeInWhileOffChangesNothingVisible) {
  overlay->FadeIn(0, FadeMode::black);
  ASSERT_FALSE(shown());
  overlay->FadeIn(1, FadeMode::black);
  // More than the 30 frames a fade of this length needs, so its end is covered too.
  Frames(40);
  EXPECT_FALSE(shown());
}

TEST_F(OverlayTest, EveryModeButBlackFadesWithWhite) {
  const struct {
    FadeMode mode;
    float rgb;
  } cases[] = {{FadeMode::black, 0},
               {FadeMode::white, 1},
               {static_cast<FadeMode>(2), 1},
               {static_cast<FadeMode>(-1), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Length 0 makes the overlay opaque at once. The fade-in below sets the same colour before any
    // frame runs, and the next case's fade-out replaces it.
    overlay->FadeOut(0, c.mode);
    EXPECT_EQ(image().color, (tempo::Color{c.rgb, c.rgb, c.rgb, 1}));
    overlay->FadeIn(0.5f, c.mode);
    EXPECT_EQ(image().color, (tempo::Color{c.rgb, c.rgb, c.rgb, 1}));
  }
}

}  // namespace
