// Text from outside the game (file names, typed text, names given by code) is not always
// UTF-8, but every dump and tree is JSON, which must be.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ControlsTestScreen.hpp"
#include "CoreFixtures.hpp"
#include "app/App.hpp"
#include "app/StateDump.hpp"
#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/Utf8.hpp"
#include "platform/ui/InputField.hpp"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(ReplaceInvalidUtf8, EachIllFormedSequenceBecomesOneReplacementCharacter) {
  const std::string r = kReplacement;
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"h\xC3\xA9llo \xE6\x97\xA5", "h\xC3\xA9llo \xE6\x97\xA5"},  // well-formed: unchanged
      {"", ""},
      {"a\xFF\xFE"
       "b",
       "a" + r + r + "b"},
      {"\xE6\x97"
       "A",
       r + "A"},                            // a cut-off three-byte character is one
      {"x\xF0\x9F\x98", "x" + r},           // so is a cut-off four-byte one at the end
      {"\xC0\xAF", r + r},                  // an overlong form: neither byte can start one
      {"\xED\xA0\x80", r + r + r},          // a surrogate half: the lead, then two strays
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\x80\x80", r + r},
  };
  for (const Case& c : cases) {
    const std::string replaced = tempo::ReplaceInvalidUtf8(c.bytes);
    EXPECT_EQ(replaced, c.expected) << testing::PrintToString(c.bytes);
    EXPECT_TRUE(tempo::IsValidUtf8(replaced));
  }
}

// Names given by code and a screen's name reach `tree` and the dump as they are; the bytes
// that are not UTF-8 come out as U+FFFD instead of stopping the run.
TEST(Utf8Dumps, NamesThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  tempo::Engine engine;
  engine.RegisterScreen("Caf\xE9", [](tempo::Engine& e) {
    tempo::GameObject& root = e.CreateObject("Root\xFF\xFE");
    e.CreateObject("ok \xC3\xA9", &root);
  });
  ASSERT_TRUE(engine.StartWithScreen("Caf\xE9"));
  engine.RunFrame(coretest::kFrame);

  const tempo::Json tree = tempo::DumpTree(engine);
  const std::string written = tree.dump();
  EXPECT_EQ(tree["screen"], "Caf" + kReplacement);
  ASSERT_EQ(tree["roots"].size(), 1u);
  EXPECT_EQ(tree["roots"][0]["name"], "Root" + kReplacement + kReplacement);
  EXPECT_EQ(tree["roots"][0]["children"][0]["name"], "ok \xC3\xA9");
  EXPECT_EQ(tempo::Json::parse(written), tree);

  const tempo::Json dump = tempo::DumpState(engine, {"debug typed \xFF"});
  EXPECT_EQ(dump["screen"], "Caf" + kReplacement);
  EXPECT_EQ(dump["events"], tempo::Json::array({"debug typed " + kReplacement}));
  EXPECT_NO_THROW(dump.dump());
}

struct ControlsRun {
  int status;
  std::vector<tempo::Json> lines;
  std::string err;
};

ControlsRun RunOnControls(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const std::string dataDir = ::testing::TempDir() + "tempo-utf8-text";
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "Controls", "--data-dir", dataDir},
                      in, out, err, RegisterControlsTestScreen);
  ControlsRun run{status, {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(tempo::Json::parse(line));
  return run;
}

const tempo::Json& EchoedName(const tempo::Json& tree) {
  for (const tempo::Json& root : tree["roots"]) {
    for (const tempo::Json& child : root["children"]) {
      if (child["name"] == "Echo") return child["children"][0]["name"];
    }
  }
  static const tempo::Json none;
  return none;
}

// Bytes no keyboard gives are left out of a text field, and a field stops at its length; the
// field's text is echoed into an object's name, which `tree` shows.
TEST(Utf8Dumps, ATextFieldTakesOnlyWellFormedTextUpToItsLength) {
  const std::string longText(100000, 'x');
  const ControlsRun run = RunOnControls(
      "type NameField ab\xFF\xFE"
      "c\xC3\xA9\n"
      "tree\n"
      "type NameField \xFF\xFE\n"
      "tree\n"
      "type NameField " +
      longText +
      "\n"
      "tree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(EchoedName(run.lines[0]), "abc\xC3\xA9");
  EXPECT_EQ(EchoedName(run.lines[1]), "abc\xC3\xA9");  // nothing well-formed typed: no change
  EXPECT_EQ(EchoedName(run.lines[2]), std::string(tempo::InputField::kMaxLength, 'x'));
}

}  // namespace
