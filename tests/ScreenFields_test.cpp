// The fields that pick a text's face and a button's pictures, as a screen file sets them.

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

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

// One file that lists two languages makes two screens, StoryC1 and StoryC2. The code takes the
// place of {lang} in a plain text field and also inside the nested lists of "looks": for C1 the
// first look becomes done_C1 and done_hover_C1.
TEST(ScreenFields, ATextTakesItsLanguageAndAButtonItsPicturesFromTheScreenFile) {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  tempo::ScreenLibrary library(registry);
  // The process id keeps test processes that run at the same time out of each other's folder; the
  // removal clears what an earlier process with the same id may have left.
  const fs::path dir =
      fs::temp_directory_path() / ("tempo-screen-fields-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadFolder reads it.
  std::ofstream(dir / "screens" / "Story.json") << R"({"languages": ["C1", "C2"], "objects": [
    {"name": "Caption", "components": [{"type": "Text", "text": "。", "language": "{lang}"}]},
    {"name": "Next", "components": [{"type": "Image", "sprite": "next"},
      {"type": "Button", "highlightedSprite": "next_hover", "pressedSprite": "next_pressed",
       "looks": [["done_{lang}", "done_hover_{lang}"], []]}]}]})";
  ASSERT_TRUE(library.LoadFolder(dir / "screens").ok());
  // Both engines are served by the one loaded library, so building the first language must not
  // leave its code in the definition used for the second.
  for (const char* code : {"C1", "C2"}) {
    tempo::Engine engine;
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen(std::string("Story") + code));
    EXPECT_EQ(engine.roots()[0]->GetComponent<tempo::Text>()->language, code);
    const auto* button = engine.roots()[1]->GetComponent<tempo::Button>();
    EXPECT_EQ(button->highlightedSprite, "next_hover");
    EXPECT_EQ(button->pressedSprite, "next_pressed");
    const std::string done = std::string("done_") + code, hover = std::string("done_hover_") + code;
    // The empty second look must stay as an empty list. Dropping it would shift the position of
    // any look after it.
    EXPECT_EQ(button->looks, (std::vector<std::vector<std::string>>{{done, hover}, {}}));
  }
  fs::remove_all(dir);
}

// Counts in units, not bytes: 4096 times the three-byte "日" gives 12,288 bytes but 4,096
// characters, which is the difference the label cases rest on.
std::string Repeated(std::string_view unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

// A label is bounded in characters, not bytes: 4096 three-byte characters are a label, one more
// character (ASCII or not) is refused, as is a megabyte of text that would take long to lay out;
// likewise the texts that a component holds for a label.
TEST(ScreenFields, ALabelLongerThanTheLimitIsABrokenField) {
  constexpr std::size_t kLimit = tempo::Text::kMaxCharacters;
  // The expected message below spells out 4096, so a changed limit fails here first, with a
  // plainer reason.
  ASSERT_EQ(kLimit, 4096u);
  const struct {
    const char* type;
    const char* key;
    std::string text;
    // Otherwise the count that the error message has to report: 4,097 times the two-byte "é" must
    // be reported as 4097, not 8194.
    std::size_t characters;  // 0: accepted
  } cases[] = {
      {"Text", "text", Repeated("日", kLimit), 0},
      {"Text", "text", Repeated("a", kLimit), 0},
      {"Text", "text", Repeated("日", kLimit) + "a", kLimit + 1},
      {"Text", "text", Repeated("é", kLimit + 1), kLimit + 1},
      {"Text", "text", Repeated("a", 1 << 20), 1 << 20},
      // The play screen's labels hold the text of each language for their Text.
      {"LanguageText", "C2", Repeated("字", kLimit), 0},
      {"LanguageText", "C2", Repeated("字", kLimit + 1), kLimit + 1},
  };
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  const fs::path dir =
      fs::temp_directory_path() / ("tempo-screen-labels-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", " + std::to_string(c.characters));
    fs::remove_all(dir);
    fs::create_directories(dir / "screens");
    // The text goes into the JSON unescaped, so a case may hold no quote, backslash or control
    // character.
    std::ofstream(dir / "screens" / "Long.json")
        << R"({"objects": [{"name": "Canvas", "children": [{"name": "Label", "components": [)"
        << R"({"type": ")" << c.type << R"(", ")" << c.key << R"(": ")" << c.text << R"("}]}]}]})";
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    if (c.characters == 0) {
      EXPECT_TRUE(error.ok()) << error.error();
    } else {
      // A failed ASSERT leaves the test, so the error text below is read only from a status that
      // holds an error.
      ASSERT_FALSE(error.ok());
      EXPECT_EQ(error.error(), "screens/Long.json, object \"Canvas/Label\", " +
                                   std::string(c.type) + ", field \"" + c.key +
                                   "\": " + std::to_string(c.characters) +
                                   " characters, more than the 4096 a label may hold");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
