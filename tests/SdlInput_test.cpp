#include "backends/sdl/SdlInput.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = tempo::SdlInput::WindowAction;

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { display.ReportWindowSize({1000, 500}); }

  Action Send(SDL_Event event) { return sdl.Handle(event); }
  static SDL_Event Key(SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  tempo::Display display;
  tempo::Input input{display};
  tempo::SdlInput sdl{input, display};
};

TEST_F(SdlInputTest, AHeldKeyIsOneKeyDownNotMany) {
  Send(Key(SDL_SCANCODE_Q));
  input.BeginFrame();
  EXPECT_TRUE(input.KeyWentDown(tempo::Key::Q));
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
  EXPECT_NEAR(input.PointerView().x, 0.1f, 1e-6f);
  EXPECT_NEAR(input.PointerView().y, 0.2f, 1e-6f);  // y up from the bottom
  SDL_Event right = Button(SDL_MOUSEBUTTONUP, 100, 400);
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  input.BeginFrame();
  EXPECT_FALSE(input.PrimaryWentUp());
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
    tempo::Display display;
    display.ReportWindowSize({1000, 500});
    tempo::Input input{display};
    tempo::SdlInput sdl{input, display};
    for (const SDL_Event& event : c.events) sdl.Handle(event);
    input.BeginFrame();
    ASSERT_EQ(input.PointerButtons().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(input.PointerButtons()[i].down, c.expected[i].down) << i;
      EXPECT_EQ(input.PointerButtons()[i].pixels, c.expected[i].pixels) << i;
    }
    EXPECT_EQ(input.PrimaryHeld(), c.held);
    EXPECT_TRUE(input.PrimaryWentDown());
  }
}
