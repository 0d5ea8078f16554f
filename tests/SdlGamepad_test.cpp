// SDL's game controller events through SdlInput, from virtual controllers that SDL's own
// virtual joystick driver makes: plugging in, A, B, Start and the left stick, a second pad
// plugged in meanwhile, unplugging.

#include <gtest/gtest.h>

#include <SDL.h>

#include "CoreFixtures.hpp"
#include "backends/sdl/SdlInput.hpp"
#include "backends/sdl/SdlVirtualPad.hpp"

namespace {

using tempo::PadButton;

// Carries a change on a virtual pad through SDL's event queue into SdlInput and on to Input, where
// the tests read it after BeginFrame. Both pads deliver through `sdl`, which is why they are
// declared after it.
class SdlGamepad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS); }
  SdlGamepad() { display.ReportWindowSize({1280, 720}); }
  // Unplugs the pads while `sdl` and `input` still exist to take the events, and closes the
  // controller before the suite shuts SDL down.
  ~SdlGamepad() override {
    first.Connect(false);
    second.Connect(false);
    sdl.CloseGamepad();
  }

  // Empties SDL's event queue into SdlInput. The tests never call it themselves: the pads get it
  // as their callback.
  void Deliver() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) sdl.Handle(event);
  }

  tempo::Display display;
  tempo::Input input{display};
  tempo::SdlInput sdl{input, display};
  tempo::SdlVirtualPad first{[this] { Deliver(); }};
  tempo::SdlVirtualPad second{[this] { Deliver(); }};
};

TEST_F(SdlGamepad, APluggedInControllersButtonsAndStickReachTheInput) {
  first.Connect(true);
  input.BeginFrame(coretest::kFrame);
  ASSERT_TRUE(input.Pad().connected);
  first.Button(PadButton::A, true);
  first.Button(PadButton::Start, true);
  first.Stick({0.5f, 1});
  input.BeginFrame(coretest::kFrame);
  EXPECT_TRUE(input.PrimaryWentDown());
  EXPECT_TRUE(input.PadWentDown(PadButton::Start));
  EXPECT_FALSE(input.PadWentDown(PadButton::B));
  // SDL's axes are 16-bit whole numbers, so 0.5 arrives slightly off, by about 0.00002.
  EXPECT_NEAR(input.Pad().stick.x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(input.Pad().stick.y, 1) << "SDL's y axis points down, the game's up";
  // Pressed and released between two frames: the press must still be reported, though the button
  // is no longer held.
  first.Button(PadButton::B, true);
  first.Button(PadButton::B, false);
  input.BeginFrame(coretest::kFrame);
  EXPECT_TRUE(input.PadWentDown(PadButton::B));
  EXPECT_FALSE(input.Pad().held.test(static_cast<std::size_t>(PadButton::B)));
  EXPECT_TRUE(input.PrimaryHeld());
}

TEST_F(SdlGamepad, UnpluggedItReleasesAAndASecondPadTakesItsPlace) {
  first.Connect(true);
  second.Connect(true);
  second.Button(PadButton::A, true);  // not the game's pad
  input.BeginFrame(coretest::kFrame);
  EXPECT_FALSE(input.PrimaryWentDown());
  first.Button(PadButton::A, true);
  input.BeginFrame(coretest::kFrame);
  ASSERT_TRUE(input.PrimaryHeld());
  // The second pad's A has been down since before the takeover, yet it must not count as held: the
  // new pad starts with nothing pressed.
  first.Connect(false);
  input.BeginFrame(coretest::kFrame);
  EXPECT_TRUE(input.PrimaryWentUp());
  EXPECT_FALSE(input.PrimaryHeld());
  EXPECT_TRUE(input.Pad().connected) << "the second pad is the game's now";
  second.Button(PadButton::A, false);
  second.Button(PadButton::B, true);
  input.BeginFrame(coretest::kFrame);
  EXPECT_TRUE(input.PadWentDown(PadButton::B));
  second.Connect(false);
  input.BeginFrame(coretest::kFrame);
  EXPECT_FALSE(input.Pad().connected);
}

}  // namespace
