/*
 * Checks how script commands find their objects and work the controls on them, from path lookup
 * and parsing up to whole runs. The path tests build a small object tree and compare the full
 * path, or the error, that a lookup returns. The parsing test looks at the commands alone, with no
 * engine. The last group passes script text to RunTempo as standard input and reads each output
 * line back as JSON, so it judges a run by its events, frame numbers and object tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ControlsTestScreen.hpp"
#include "UiTestKit.hpp"
#include "app/App.hpp"
#include "app/ObjectPath.hpp"
#include "app/Script.hpp"
#include "platform/Json.hpp"

namespace {

using tempo::GameObject;

// ---------------------------------------------------------------------------------------------
// PATH resolution

class ObjectPaths : public ::testing::Test {
 protected:
  // Menu and Dialog each hold a shown Close, while Closed is inactive, so OkButton has one shown
  // and one hidden bearer and Hidden has two hidden ones. Deactivating Closed is enough to hide
  // its children, those added afterwards included. Keeper is a second root, kept across screens,
  // which lookups must reach too.
  ObjectPaths() {
    GameObject& canvas = uitest::AddCanvas(engine);
    GameObject& menu = uitest::AddElement(engine, "Menu", canvas, {-400, 0}, {300, 300});
    uitest::AddPanel(engine, "OkButton", menu, {0, 0}, {100, 50});
    uitest::AddPanel(engine, "Close", menu, {0, 100}, {100, 50});
    GameObject& dialog = uitest::AddElement(engine, "Dialog", canvas, {400, 0}, {300, 300});
    uitest::AddPanel(engine, "Close", dialog, {0, 100}, {100, 50});
    GameObject& closed = uitest::AddElement(engine, "Closed", dialog, {0, 0}, {300, 300});
    uitest::AddPanel(engine, "OkButton", closed, {0, 0}, {100, 50});
    closed.SetActive(false);
    uitest::AddPanel(engine, "Hidden", closed, {0, 0}, {100, 50});
    uitest::AddPanel(engine, "Hidden", closed, {0, 0}, {100, 50});
    GameObject& keeper = engine.CreateObject("Keeper");
    engine.CreateObject("Item", &keeper);
    engine.KeepAcrossScreens(keeper);
  }
  // Folds both results of a lookup into one string, so that a table can hold either. The full path
  // tells apart objects that share a name, as the two OkButtons do.
  std::string Found(std::string_view path) {
    const tempo::PathLookup lookup = tempo::FindObjectAtPath(engine, path);
    return lookup.object ? tempo::FullPath(*lookup.object) : "error: " + lookup.error;
  }

  tempo::Engine engine;
};

// A path with a slash is followed from a root and reaches hidden objects too, such as the OkButton
// under Closed. A single name is looked for at any depth, which is how Item is found under Keeper.
TEST_F(ObjectPaths, ResolveChainsFromRootsAndKeptObjectsAndSingleNamesAnywhere) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"Canvas/Menu/OkButton", "Canvas/Menu/OkButton"},
      {"Canvas/Dialog/Closed/OkButton", "Canvas/Dialog/Closed/OkButton"},
      {"Keeper/Item", "Keeper/Item"},
      {"Item", "Keeper/Item"},
      {"Dialog", "Canvas/Dialog"},
      // Two objects named OkButton, one of them shown: that one.
      {"OkButton", "Canvas/Menu/OkButton"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(Found(path), expected) << path;
}

// Being shown settles a tie only for a single shown object: Close has 2 shown of 2 and Hidden 0 of
// 2, so both are refused with their candidates.
TEST_F(ObjectPaths, ErrorsSayWhatIsWrongAndListTheCandidates) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"Nothing", "error: no object at \"Nothing\""},
      {"Menu/OkButton", "error: no object at \"Menu/OkButton\""},  // Menu is not a root
      {"Canvas/Menu/Gone", "error: no object at \"Canvas/Menu/Gone\""},
      {"Canvas//Menu", "error: bad path \"Canvas//Menu\": an empty name"},
      {"Close",
       "error: \"Close\" matches 2 objects, 2 of them shown: Canvas/Menu/Close, "
       "Canvas/Dialog/Close"},
      {"Hidden",
       "error: \"Hidden\" matches 2 objects, 0 of them shown: Canvas/Dialog/Closed/Hidden, "
       "Canvas/Dialog/Closed/Hidden"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(Found(path), expected) << path;
}

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(ScriptControlsParsing, TypeTakesTheRestOfTheLineAndSlideANumber) {
  const tempo::ParsedScript parsed = tempo::ParseScript(
      "click Canvas/Ok\n"
      "slide Canvas/Volume 0.25\n"
      "type Field   two  words   # not typed\n"
      "type Field\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.commands.size(), 4u);
  EXPECT_EQ(parsed.commands[0].path, "Canvas/Ok");
  EXPECT_EQ(parsed.commands[1].path, "Canvas/Volume");
  EXPECT_FLOAT_EQ(parsed.commands[1].x, 0.25f);
  EXPECT_EQ(parsed.commands[2].path, "Field");
  // The blanks around the text and the comment after it are dropped, while the two blanks inside
  // it stay.
  EXPECT_EQ(parsed.commands[2].text, "two  words");
  EXPECT_EQ(parsed.commands[3].text, "");

  for (const char* bad : {"click", "click A B", "slide A", "slide A high", "type"}) {
    const tempo::ParsedScript refused = tempo::ParseScript(bad);
    ASSERT_TRUE(refused.error) << bad;
    EXPECT_EQ(refused.error->line, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Through the whole program, on the Controls screen

struct RunResult {
  int status;
  std::vector<tempo::Json> lines;  // stdout, one JSON per line
  std::string err;
};

RunResult RunControls(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  // An empty data directory, as on the game's first run.
  const std::string dataDir =
      ::testing::TempDir() + "tempo-script-controls-" + std::to_string(::getpid());
  std::filesystem::remove_all(dataDir);
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "Controls", "--data-dir", dataDir},
                      in, out, err, RegisterControlsTestScreen);
  RunResult run{status, {}, err.str()};
  std::filesystem::remove_all(dataDir);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(tempo::Json::parse(line));
  return run;
}

// Searches depth first, a node before its children, and returns nullptr when no name matches. The
// pointer leads into `nodes`, so the parsed line must outlive it.
const tempo::Json* FindNode(const tempo::Json& nodes, std::string_view name) {
  for (const tempo::Json& node : nodes) {
    if (node["name"] == name) return &node;
    if (const tempo::Json* found = FindNode(node["children"], name)) return found;
  }
  return nullptr;
}

TEST(ScriptControls, ClickSlideAndTypeWorkTheControlsLikeAPlayer) {
  const RunResult run = RunControls(
      "dump\n"
      "click Canvas/PressButton\n"
      "slide VolumeSlider 0.3\n"
      "type NameField hello world\n"
      "dump\n"
      "tree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  const tempo::Json& dump = run.lines[1];
  // A dump runs no frame, so this is the sum for the three commands in turn: 2 + 5 + 3 = 10. The
  // slide drags in equal steps of about 0.1667, to 0.6333, 0.4667 and 0.3, and then lets go.
  EXPECT_EQ(dump["frame"], 2 + 5 + 3);
  EXPECT_EQ(dump["events"],
            tempo::Json::array({"debug pressed PressButton", "debug slider drag 0.6333",
                                "debug slider drag 0.4667", "debug slider drag 0.3",
                                "debug slider released 0.3", "debug field changed hello world"}));

  const tempo::Json& roots = run.lines[2]["roots"];
  EXPECT_EQ((*FindNode(roots, "PressedMark"))["active"], true);
  EXPECT_EQ((*FindNode(roots, "HighMark"))["active"], false);
  EXPECT_EQ((*FindNode(roots, "Echo"))["children"][0]["name"], "hello world");
}

TEST(ScriptControls, TypingAgainReplacesAndTypingNothingClears) {
  const RunResult run = RunControls(
      "type NameField first\n"
      "type NameField second\n"
      "type NameField\n"
      "dump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // A dump reports the events since the one before. This is the run's first, so it still holds the
  // save and the load of the screen. The last event ends in a blank because the field's text is
  // empty.
  EXPECT_EQ(run.lines[0]["events"],
            tempo::Json::array({"save", "load Controls", "debug field changed first",
                                "debug field changed second", "debug field changed "}));
}

TEST(ScriptControls, AMissingOrHiddenTargetIsAScriptErrorThatStopsTheRun) {
  struct Case {
    const char* command;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"click Canvas/Nope", "script:2: no object at \"Canvas/Nope\"\n"},
      {"click PressedMark", "script:2: \"Canvas/PressedMark\" is not shown\n"},
      {"slide Canvas/PressButton 0.5", "script:2: \"Canvas/PressButton\" has no Slider\n"},
      {"type VolumeSlider hi", "script:2: \"Canvas/VolumeSlider\" has no InputField\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunControls(std::string("frames 1\n") + c.command + "\ndump\n");
    EXPECT_EQ(run.status, 2) << c.command;
    EXPECT_TRUE(run.lines.empty()) << c.command;  // the run stopped at the error
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.command << "\n" << run.err;
  }
}

}  // namespace
