// The fields that pick a text's face and a button's pictures, as a screen file sets them.

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ScreenFields, ATextTakesItsLanguageAndAButtonItsPicturesFromTheScreenFile) {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  tempo::ScreenLibrary library(registry);
  const fs::path dir =
      fs::temp_directory_path() / ("tempo-screen-fields-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  std::ofstream(dir / "screens" / "Story.json") << R"({"languages": ["C1", "C2"], "objects": [
    {"name": "Caption", "components": [{"type": "Text", "text": "。", "language": "{lang}"}]},
    {"name": "Next", "components": [{"type": "Image", "sprite": "next"},
      {"type": "Button", "highlightedSprite": "next_hover", "pressedSprite": "next_pressed",
       "looks": [["done_{lang}", "done_hover_{lang}"], []]}]}]})";
  ASSERT_FALSE(library.LoadFolder(dir / "screens"));
  for (const char* code : {"C1", "C2"}) {
    tempo::Engine engine;
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen(std::string("Story") + code));
    EXPECT_EQ(engine.roots()[0]->GetComponent<tempo::Text>()->language, code);
    const auto* button = engine.roots()[1]->GetComponent<tempo::Button>();
    EXPECT_EQ(button->highlightedSprite, "next_hover");
    EXPECT_EQ(button->pressedSprite, "next_pressed");
    const std::string done = std::string("done_") + code, hover = std::string("done_hover_") + code;
    EXPECT_EQ(button->looks, (std::vector<std::vector<std::string>>{{done, hover}, {}}));
  }
  fs::remove_all(dir);
}

}  // namespace
