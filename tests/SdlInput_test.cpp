/*
 * Feeds hand-built SDL events to the adapter and checks what the game-side input then reports.
 * Events go in through Handle, whose return value tells the window what to do. AfterEvents, where
 * a test calls it, comes after the frame's events, and BeginFrame must run before keys, presses
 * and releases are read. Two variables stand in for the real and the recorded button state, so
 * that a test can make the two disagree and check that the game gets its presses and releases all
 * the same.
 */
#include "backends/sdl/SdlInput.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = tempo::SdlInput::WindowAction;

// The buttons the pointer server reports as down, and those SDL has recorded, as the test
// sets them.
Uint32 buttonsReallyDown = 0;
Uint32 buttonsSeenDown = 0;
// The adapter is handed the addresses of these two functions, so a test changes the answer between
// two events just by assigning the variable.
Uint32 ButtonsReallyDown() {
  return buttonsReallyDown;
}
Uint32 ButtonsSeenDown() {
  return buttonsSeenDown;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // A 1000 x 500 window makes places easy to follow: a touch at (0.25, 0.5) is pixel (250, 250).
  // The button variables outlive each test and must be reset here, or one test's held button would
  // leak into the next.
  SdlInputTest() {
    display.ReportWindowSize({1000, 500});
    buttonsReallyDown = 0;
    buttonsSeenDown = 0;
  }

  Action Send(SDL_Event event) { return sdl.Handle(event); }
  // Only the scancode is filled in, not the key symbol, so the tests that use this pass only if
  // keys are recognised by scancode.
  static SDL_Event Key(SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // `which` tells a real mouse from the mouse events SDL makes up for a touch, which carry
  // SDL_TOUCH_MOUSEID.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }
  // Finger positions are fractions of the window, while mouse positions are whole pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // The order matters: input is built from display, and sdl from both, so each must be declared
  // after what it uses.
  tempo::Display display;
  tempo::Input input{display};
  tempo::SdlInput sdl{input, display, {&ButtonsReallyDown, &ButtonsSeenDown}};
};

TEST_F(SdlInputTest, AHeldKeyIsOneKeyDownNotMany) {
  Send(Key(SDL_SCANCODE_Q));
  input.BeginFrame();
  EXPECT_TRUE(input.KeyWentDown(tempo::Key::Q));
  // No key-up lies between the two events; the repeat flag alone marks the second as the same
  // press.
  Send(Key(SDL_SCANCODE_Q, /*repeat=*/true));
  input.BeginFrame();
  EXPECT_FALSE(input.KeyWentDown(tempo::Key::Q));
}

TEST_F(SdlInputTest, KeysMapToTheGameKeys) {
  const struct {
    SDL_Scancode code;
    tempo::Key key;
  } cases[] = {
      {SDL_SCANCODE_A, tempo::Key::A},           {SDL_SCANCODE_Z, tempo::Key::Z},
      {SDL_SCANCODE_F1, tempo::Key::F1},         {SDL_SCANCODE_F12, tempo::Key::F12},
      {SDL_SCANCODE_ESCAPE, tempo::Key::Escape}, {SDL_SCANCODE_KP_ENTER, tempo::Key::Return},
      {SDL_SCANCODE_SPACE, tempo::Key::Space}};
  for (const auto& c : cases) {
    Send(Key(c.code));
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(c.key)) << tempo::KeyName(c.key);
  }
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenAndReachNoGameKey) {
  // Alt+Enter is told from a plain Return by the modifier alone. The repeat of F11 gives None,
  // since a held key would otherwise flip the window back and forth.
  EXPECT_EQ(Send(Key(SDL_SCANCODE_F11)), Action::ToggleFullscreen);
  EXPECT_EQ(Send(Key(SDL_SCANCODE_RETURN, false, KMOD_LALT)), Action::ToggleFullscreen);
  EXPECT_EQ(Send(Key(SDL_SCANCODE_F11, /*repeat=*/true)), Action::None);
  input.BeginFrame();
  EXPECT_FALSE(input.KeyWentDown(tempo::Key::F11));
  EXPECT_FALSE(input.KeyWentDown(tempo::Key::Return));
}

TEST_F(SdlInputTest, ATouchIsThePointerOnceAndItsMouseEchoIsIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  Send(Button(SDL_MOUSEBUTTONDOWN, 250, 250, SDL_TOUCH_MOUSEID));  // SDL's echo of the touch
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));                     // a second finger
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentDown());
  // 0.25 x 1000 and 0.5 x 500 give (250, 250). Had the second finger been followed, the pointer
  // would be at (900, 450).
  EXPECT_EQ(input.PointerPixels(), (tempo::Vec2{250, 250}));
  Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  input.BeginFrame();
  EXPECT_FALSE(input.PrimaryWentUp());  // not the pointer's finger
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  Send(Button(SDL_MOUSEBUTTONUP, 500, 250, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentUp());
  EXPECT_FALSE(input.PrimaryHeld());
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsThePrimaryPointer) {
  Send(Button(SDL_MOUSEBUTTONDOWN, 100, 400));
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentDown());
  // Pixels count from the top left, the view from the bottom left: x is 100 / 1000 = 0.1 and y is
  // 1 - 400 / 500 = 0.2.
  EXPECT_NEAR(input.PointerView().x, 0.1f, 1e-6f);
  EXPECT_NEAR(input.PointerView().y, 0.2f, 1e-6f);  // y up from the bottom
  // The left button is still held here, so a release of another button must not end its press.
  SDL_Event right = Button(SDL_MOUSEBUTTONUP, 100, 400);
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  input.BeginFrame();
  EXPECT_FALSE(input.PrimaryWentUp());
}

// The release may never reach a window that lost the focus or was hidden while the button was
// held: the game lets go there, as a release where the pointer was.
TEST_F(SdlInputTest, LosingTheFocusOrBeingHiddenReleasesThePointer) {
  for (const SDL_WindowEventID hidden :
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(static_cast<int>(hidden));
    Send(Button(SDL_MOUSEBUTTONDOWN, 100, 400));
    input.BeginFrame();
    ASSERT_TRUE(input.PrimaryHeld());
    // The pointer moves away from the press, so the forced release can be seen to use its last
    // place, (300, 200), and not (100, 400).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    Send(motion);
    EXPECT_EQ(Send(Window(hidden)), Action::None);
    input.BeginFrame();
    EXPECT_TRUE(input.PrimaryWentUp());
    EXPECT_FALSE(input.PrimaryHeld());
    ASSERT_EQ(input.PointerButtons().size(), 1u);
    EXPECT_EQ(input.PointerButtons()[0].pixels, (tempo::Vec2{300, 200}));
    // Nothing held, nothing to let go.
    Send(Window(hidden));
    input.BeginFrame();
    EXPECT_TRUE(input.PointerButtons().empty());
  }
}

TEST_F(SdlInputTest, ATouchIsLetGoWithTheFocusAndItsLateLiftIsNoSecondRelease) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  input.BeginFrame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentUp());
  // The focus loss has already ended this touch, so the lift that follows must add no event.
  Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerButtons().empty());
}

// A window hidden or left without a word: when it comes back, the button's real state decides.
TEST_F(SdlInputTest, AWindowThatComesBackReadsTheButtonsRealState) {
  for (const SDL_WindowEventID back : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN,
                                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_ENTER}) {
    SCOPED_TRACE(static_cast<int>(back));
    Send(Button(SDL_MOUSEBUTTONDOWN, 100, 400));
    input.BeginFrame();
    // The held button is set before the window event, because that event is what makes the adapter
    // look at the real state.
    buttonsReallyDown = SDL_BUTTON_LMASK;
    Send(Window(back));
    input.BeginFrame();
    EXPECT_TRUE(input.PrimaryHeld()) << "still held: nothing to let go";
    EXPECT_TRUE(input.PointerButtons().empty());
    buttonsReallyDown = 0;
    Send(Window(back));
    input.BeginFrame();
    EXPECT_TRUE(input.PrimaryWentUp());
    EXPECT_FALSE(input.PrimaryHeld());
  }
}

// SDL still records the button as down after the release it never got, and drops the next
// press as no change: the game takes it from the pointer server, or, for a click within one
// frame, from the release SDL does deliver.
TEST_F(SdlInputTest, ThePressSdlDropsAfterAMissedReleaseStillReachesTheGame) {
  // Leaves SDL's record saying down while the button is up and the game holds nothing. An ASSERT
  // in here ends only the lambda, not the test that calls it.
  auto releaseUnseenBySdl = [&] {
    Send(Button(SDL_MOUSEBUTTONDOWN, 100, 400));
    buttonsSeenDown = buttonsReallyDown = SDL_BUTTON_LMASK;
    Send(Window(SDL_WINDOWEVENT_HIDDEN));
    buttonsReallyDown = 0;  // let go while hidden
    Send(Window(SDL_WINDOWEVENT_SHOWN));
    sdl.AfterEvents();
    input.BeginFrame();
    ASSERT_FALSE(input.PrimaryHeld());
    // SDL's stale record alone must not count as a press; the button really has to be down.
    sdl.AfterEvents();  // nothing pressed yet
    input.BeginFrame();
    ASSERT_TRUE(input.PointerButtons().empty());
  };
  releaseUnseenBySdl();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  Send(motion);
  // Both sources now say down while the game holds nothing, which is how AfterEvents can tell that
  // a press was dropped. It places the press at the last known position, (300, 200).
  buttonsReallyDown = SDL_BUTTON_LMASK;  // pressed; SDL sends nothing
  sdl.AfterEvents();
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentDown());
  EXPECT_EQ(input.PointerPixels(), (tempo::Vec2{300, 200}));
  Send(Button(SDL_MOUSEBUTTONUP, 320, 210));  // a change for SDL: delivered
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryWentUp());
  // One event only: the press was already reported a frame earlier, so this release must not bring
  // a second one.
  EXPECT_EQ(input.PointerButtons().size(), 1u);

  releaseUnseenBySdl();
  // AfterEvents never saw this click held, so the press is put in just before the release and at
  // the release's place, giving two events in one frame.
  Send(Button(SDL_MOUSEBUTTONUP, 400, 100));  // a click within one frame: only its release
  input.BeginFrame();
  ASSERT_EQ(input.PointerButtons().size(), 2u);
  EXPECT_TRUE(input.PointerButtons()[0].down);
  EXPECT_EQ(input.PointerButtons()[0].pixels, (tempo::Vec2{400, 100}));
  EXPECT_FALSE(input.PointerButtons()[1].down);
  EXPECT_FALSE(input.PrimaryHeld());
}

TEST_F(SdlInputTest, WindowEventsComeBackToTheWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Send(quit), Action::Quit);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(Send(resized), Action::Resized);
}

}  // namespace

// The window's events within one frame reach the game in their order and at their places.
TEST(SdlInputOrder, ButtonsAndTouchesOfOneFrameKeepTheirOrderAndPlaces) {
  // `held` is the state once the whole frame has been taken in, so it follows the last event and
  // not the first.
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<tempo::PointerButtonEvent> expected;
    bool held;
  };
  auto button = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  // In a 1000 x 500 window, (0.1, 0.2) becomes pixel (100, 100) and (0.5, 0.5) becomes (500, 250).
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  const Case cases[] = {
      {"released, then pressed elsewhere",
       {button(SDL_MOUSEBUTTONUP, 10, 20), button(SDL_MOUSEBUTTONDOWN, 30, 40)},
       {{false, {10, 20}}, {true, {30, 40}}},
       true},
      {"pressed, then released elsewhere",
       {button(SDL_MOUSEBUTTONDOWN, 10, 20), button(SDL_MOUSEBUTTONUP, 30, 40)},
       {{true, {10, 20}}, {false, {30, 40}}},
       false},
      {"a touch put down and lifted elsewhere",
       {finger(SDL_FINGERDOWN, 0.1f, 0.2f), finger(SDL_FINGERUP, 0.5f, 0.5f)},
       {{true, {100, 100}}, {false, {500, 250}}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for every case, so that a button left down by the first does not reach the
    // second.
    tempo::Display display;
    display.ReportWindowSize({1000, 500});
    tempo::Input input{display};
    // Built without the two button sources. The first case opens with a release that had no press,
    // and it is expected to come through alone, with no press put before it.
    tempo::SdlInput sdl{input, display};
    for (const SDL_Event& event : c.events) sdl.Handle(event);
    input.BeginFrame();
    ASSERT_EQ(input.PointerButtons().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(input.PointerButtons()[i].down, c.expected[i].down) << i;
      EXPECT_EQ(input.PointerButtons()[i].pixels, c.expected[i].pixels) << i;
    }
    EXPECT_EQ(input.PrimaryHeld(), c.held);
    // Holds for every case, also where the button is up again by the end of the frame: a press is
    // reported even if its release came in the same frame.
    EXPECT_TRUE(input.PrimaryWentDown());
  }
}
