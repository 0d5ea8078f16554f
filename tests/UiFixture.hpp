#pragma once

// The fixture of the UI tests that drive a canvas with the pointer, frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "UiTestKit.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"

namespace uitest {

// A 1280 x 720 window: two thirds of a pixel per layout unit, the canvas centre at (640, 360).
class PointerFixture : public ::testing::Test {
 protected:
  PointerFixture() : canvas(AddCanvas(engine)) {}

  void Frame() { engine.RunFrame(coretest::kFrame); }
  void PointerAt(tempo::Vec2 pixels) {
    engine.input().FeedPointerPixels(pixels);
    Frame();
  }
  // A button whose clicks go to the log as "click NAME".
  tempo::Button& LoggingButton(std::string name, tempo::GameObject& parent, tempo::Vec2 position,
                               tempo::Vec2 size) {
    tempo::GameObject& object = AddPanel(engine, name, parent, position, size);
    auto& button = object.AddComponent<tempo::Button>();
    button.onClick.Add([this, name] { log.push_back("click " + name); });
    return button;
  }

  tempo::Engine engine;
  tempo::GameObject& canvas;
  std::vector<std::string> log;
};

}  // namespace uitest
