/*
 * Checks the rig loader from both sides: what a good rig looks like once stored, and which message
 * a faulty one is refused with. Texts go to LoadRig as strings along with a source name, and a
 * refusal must begin with that name. Of the two tables of faults, one holds tiny rigs matched by a
 * piece of the message. The other holds edits to kTestRigJson matched by the whole message, which
 * pins the order in which faults are found. The last test goes through LoadRigFile and the disk,
 * where the path serves as the source name.
 */
#include <unistd.h>

#include "platform/rig/RigLoader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "RigTestRig.hpp"

namespace {

using tempo::LoadRig;

std::vector<std::string> BoneNames(const tempo::Rig& rig) {
  std::vector<std::string> names;
  for (const auto& bone : rig.bones) names.push_back(bone.name);
  return names;
}

TEST(RigLoader, StoresBonesParentsFirstAndPartsInDrawingOrder) {
  const auto rig = LoadTestRig();
  // LoadTestRig reports the loader's message itself and returns null on failure, so stopping here
  // keeps the lines below from dereferencing a null pointer.
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->source, "test-rig.json");
  EXPECT_EQ(BoneNames(*rig), (std::vector<std::string>{"root", "body", "arm", "hand"}));
  // A parent's index below the bone's own means one pass from the front meets every parent before
  // its children. The root passes with -1 < 0, and hand, stored at 3, has its parent arm at 2.
  for (std::size_t i = 0; i < rig->bones.size(); ++i) {
    EXPECT_LT(rig->bones[i].parent, static_cast<int>(i)) << rig->bones[i].name;
  }
  // Parent indices refer to the stored order, not the file's: arm is second in the file (index 1)
  // but is found at 2 here.
  EXPECT_EQ(rig->bones[rig->FindBone("hand")].parent, rig->FindBone("arm"));
  EXPECT_EQ(rig->bones[rig->FindBone("root")].parent, -1);

  ASSERT_EQ(rig->parts.size(), 3u);
  // Parts are sorted by order, and equal orders keep their file order: the file has head (2),
  // torso (1), sleeve (1), which gives torso, sleeve, head.
  EXPECT_EQ(rig->parts[0].name, "torso");  // order 1, first in the file
  EXPECT_EQ(rig->parts[1].name, "sleeve");
  EXPECT_EQ(rig->parts[2].name, "head");
  EXPECT_EQ(rig->parts[1].color, (tempo::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(rig->parts[2].sprite, "face");
  EXPECT_EQ(rig->parts[2].bone, rig->FindBone("body"));

  // ASSERT rather than EXPECT, since the next line dereferences the pointer. The rig also has
  // "B開始" with a duration of 0.4, so a lookup that settled for a matching start could return the
  // wrong animation.
  ASSERT_NE(rig->FindAnimation("B開始後"), nullptr);
  EXPECT_FLOAT_EQ(rig->FindAnimation("B開始後")->duration, 0.3f);
  const tempo::RigAnimation& after = *rig->FindAnimation("B後");
  ASSERT_EQ(after.timelines.size(), 1u);
  EXPECT_EQ(after.timelines[0].position.size(), 2u);
  EXPECT_EQ(after.timelines[0].scale.size(), 1u);  // only the last key sets a scale
  // The file gives this scale as the single number 2, which the loader spreads over both axes.
  EXPECT_EQ(after.timelines[0].scale[0].value, (tempo::Vec2{2, 2}));
  EXPECT_EQ(rig->FindAnimation("C"), nullptr);
}

// One small rig per row, passed to LoadRig as it stands. Only a piece of the message is given, so
// a row pins the wording that matters to it, while the file name in front is checked separately.
struct MalformedRig {
  const char* what;
  const char* json;
  const char* fault;  // must appear in the message
};

const MalformedRig kMalformedRigs[] = {
    {"bad JSON", R"({"bones": [)", "not valid JSON"},
    {"empty file", "", "not valid JSON"},
    {"not an object", "[1, 2]", "must hold one JSON object"},
    {"two animations of one name",
     R"({"bones": [{"name": "a"}], "animations": {"B前": {"duration": 1}, "B前": {"duration": 2}}})",
     "\"B前\" appears twice in one object"},
    {"a field twice", R"({"bones": [{"name": "a", "rotation": 1, "rotation": 2}]})",
     "\"rotation\" appears twice in one object"},
    {"no bones", "{}", "\"bones\" must be a non-empty array"},
    {"empty bones", R"({"bones": []})", "\"bones\" must be a non-empty array"},
    {"unknown top field", R"({"bones": [{"name": "a"}], "bone": 1})", "unknown field \"bone\""},
    {"bone without name", R"({"bones": [{"parent": "a"}]})", "bones[0]: needs a \"name\""},
    {"bone name not a string", R"({"bones": [{"name": 3}]})", "\"name\" must be a string"},
    {"unknown parent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "torsoo"}]})",
     "bone \"arm\": parent \"torsoo\" is not a bone of this rig"},
    {"own parent", R"({"bones": [{"name": "a", "parent": "a"}]})",
     "bone \"a\": its parents form a cycle: \"a\" -> \"a\""},
    {"cycle",
     R"({"bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
     "its parents form a cycle: \"a\" -> \"b\" -> \"a\""},
    {"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})",
     "bone \"a\": a bone of that name comes earlier"},
    {"misspelt field", R"({"bones": [{"name": "a", "rotaton": 5}]})",
     "bone \"a\": unknown field \"rotaton\""},
    {"position not a pair", R"({"bones": [{"name": "a", "position": [1]}]})",
     "bone \"a\": \"position\" must be an array of two numbers"},
    {"rotation not a number", R"({"bones": [{"name": "a", "rotation": "90"}]})",
     "bone \"a\": \"rotation\" must be a number"},
    {"part on unknown bone",
     R"({"bones": [{"name": "a"}], "parts": [{"bone": "b", "size": [1, 1]}]})",
     "parts[0]: bone \"b\" is not a bone of this rig"},
    {"part without size", R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a"}]})",
     "part \"p\": needs a \"size\""},
    {"negative size", R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "size": [-1, 1]}]})",
     "\"size\" must not be negative"},
    {"colour out of range",
     R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "size": [1, 1], "color": [2, 0, 0]}]})",
     "\"color\" must be an array of 3 or 4 numbers from 0 to 1"},
    {"fractional order",
     R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "size": [1, 1], "order": 1.5}]})",
     "\"order\" must be a whole number"},
    {"animations not an object", R"({"bones": [{"name": "a"}], "animations": []})",
     "\"animations\" must map names to animations"},
    {"no duration", R"({"bones": [{"name": "a"}], "animations": {"B前": {}}})",
     "animation \"B前\": needs a \"duration\""},
    {"negative duration", R"({"bones": [{"name": "a"}], "animations": {"B前": {"duration": -1}}})",
     "animation \"B前\": \"duration\" must be greater than 0, not -1"},
    {"zero duration", R"({"bones": [{"name": "a"}], "animations": {"B後": {"duration": 0}}})",
     "animation \"B後\": \"duration\" must be greater than 0"},
    {"keys an unknown bone",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"ghost": [{"time": 0, "rotation": 1}]}}}})",
     "animation \"x\": bone \"ghost\" is not a bone of this rig"},
    {"key after the end",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"time": 0, "rotation": 1}, {"time": 2, "rotation": 3}]}}}})",
     "animation \"x\", bone \"a\", key 1: time 2 lies outside the animation's duration 0..1"},
    {"key before the start",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"time": -0.5, "rotation": 1}]}}}})",
     "key 0: time -0.5 lies outside"},
    {"keys out of order",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"time": 0.5, "rotation": 1}, {"time": 0.5, "rotation": 2}]}}}})",
     "key 1: keys must be in increasing time order"},
    {"key without a channel",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"time": 0.5}]}}}})",
     "key 0: sets none of \"rotation\", \"position\", \"scale\""},
    {"key without a time",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"rotation": 1}]}}}})",
     "key 0: needs a \"time\""},
    {"empty key list",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": []}}}})",
     "animation \"x\", bone \"a\": must be a non-empty array of keys"},
    {"bad scale",
     R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"a": [{"time": 0, "scale": "big"}]}}}})",
     "\"scale\" must be an array of two numbers"},
};

TEST(RigLoader, RefusesMalformedRigsNamingTheFileAndTheFault) {
  for (const MalformedRig& rig : kMalformedRigs) {
    const auto result = LoadRig(rig.json, "rigs/broken.json");
    EXPECT_FALSE(result) << rig.what;
    // With a start of 0, rfind can match at index 0 only, so this tests for a prefix without
    // scanning the rest of the message.
    EXPECT_EQ(result.error().rfind("rigs/broken.json: ", 0), 0u)
        << rig.what << ": " << result.error();
    EXPECT_NE(result.error().find(rig.fault), std::string::npos)
        << rig.what << ": got \"" << result.error() << "\"";
  }
}

// A good file with faults put in: the message is exactly that of the first fault in reading order
// (the top level, then the bones, the parts and the animations in the order of the file), which
// the author mends first, whatever comes after it.
struct MutantRig {
  const char* what;
  // Applied in this order, each to the text the earlier ones have left, so an edit must not
  // disturb what a later one looks for.
  std::vector<std::pair<std::string, std::string>> edits;  // text of the good file -> its fault
  const char* message;
};

// The place of a fault in the file does not always decide. In the twins row the ghost parent sits
// on bones[0] and the second arm on bones[2], yet the twin is reported, because names are checked
// before parents are looked up. Indices in messages count in file order, so head is parts[0] here
// although it is stored last, at 2. In the timeline row key 0 moves to 0.75 and key 1 to 0.1; key
// 0 is read first and exceeds the duration of 0.5.
const MutantRig kMutantRigs[] = {
    {"a bone fault comes before a part fault",
     {{"\"position\": [0, 10]", "\"position\": [0]"}, {"\"size\": [8, 8]", "\"size\": [-8, 8]"}},
     "rigs/mutant.json: bone \"arm\": \"position\" must be an array of two numbers"},
    {"names are checked for twins before parents are looked up",
     {{"\"parent\": \"arm\"", "\"parent\": \"ghost\""},
      {"{\"name\": \"root\"}", "{\"name\": \"arm\"}"}},
     "rigs/mutant.json: bone \"arm\": a bone of that name comes earlier in the list"},
    {"a cycle is named from the first bone of the file on it",
     {{"{\"name\": \"root\"}", "{\"name\": \"root\", \"parent\": \"hand\"}"},
      {"\"order\": 2", "\"order\": 2.5"}},
     "rigs/mutant.json: bone \"hand\": its parents form a cycle: \"hand\" -> \"arm\" -> \"body\" "
     "-> \"root\" -> \"hand\""},
    {"a part's colour is read before its size and order",
     {{"\"color\": [1, 0, 0]", "\"color\": [1, 0, 2]"},
      {"\"size\": [10, 20], \"order\": 1}", "\"size\": [10, 20], \"order\": 1.5}"}},
     "rigs/mutant.json: part \"torso\": \"color\" must be an array of 3 or 4 numbers from 0 to 1"},
    {"a part's name that is no string leaves it named by its index",
     {{"\"name\": \"head\"", "\"name\": 7, \"colour\": 1"}},
     "rigs/mutant.json: parts[0]: \"name\" must be a string"},
    {"a part's unknown field comes before its bone",
     {{"\"name\": \"torso\", \"bone\": \"body\"",
       "\"name\": \"torso\", \"bone\": \"spine\", \"layer\": 3"}},
     "rigs/mutant.json: part \"torso\": unknown field \"layer\""},
    {"a key's rotation is read before its position and scale",
     {{"{\"time\": 1, \"rotation\": 90}",
       "{\"time\": 1, \"rotation\": \"90\", \"position\": [1], \"scale\": \"s\"}"}},
     "rigs/mutant.json: animation \"B前\", bone \"arm\", key 1: \"rotation\" must be a number"},
    {"an unknown top field comes before the bones",
     {{"\"animations\"", "\"animation\""}, {"\"position\": [10, 0]", "\"position\": 10"}},
     "rigs/mutant.json: unknown field \"animation\""},
    {"animations are read in the order of the file",
     {{"\"B開始\": {\"duration\": 0.4}", "\"B開始\": {\"duration\": -1}"},
      {"\"B前\": {\"duration\": 1,", "\"B前\": {\"duration\": \"1\","}},
     "rigs/mutant.json: animation \"B前\": \"duration\" must be a number"},
    {"a timeline's keys are read in their order",
     {{"{\"time\": 0.5, \"position\": [0, 30], \"scale\": 2}",
       "{\"time\": 0.1, \"position\": [0, 30], \"scale\": 2}"},
      {"{\"time\": 0.25,", "{\"time\": 0.75,"}},
     "rigs/mutant.json: animation \"B後\", bone \"body\", key 0: time 0.75 lies outside the "
     "animation's duration 0..0.5"},
    {"a timeline's bone is looked up before its keys",
     {{"\"arm\": [{\"time\": 0", "\"wing\": [{\"time\": 7"}},
     "rigs/mutant.json: animation \"B前\": bone \"wing\" is not a bone of this rig"},
    {"a bone's empty name comes before its other fields",
     {{"{\"name\": \"root\"}", "{\"name\": \"\", \"rotaton\": 1}"}},
     "rigs/mutant.json: bones[2]: \"name\" must not be empty"},
};

TEST(RigLoader, RefusesAFileWithSeveralFaultsByItsFirst) {
  for (const MutantRig& mutant : kMutantRigs) {
    std::string text = kTestRigJson;
    for (const auto& [good, bad] : mutant.edits) {
      const std::size_t at = text.find(good);
      ASSERT_NE(at, std::string::npos) << mutant.what << ": no \"" << good << "\" to change";
      // Searching again from at + 1 makes sure the text occurs only once. "position": [0, 20], for
      // instance, stands both in bone body and in a key of B後, so an edit of it would be
      // ambiguous.
      ASSERT_EQ(text.find(good, at + 1), std::string::npos)
          << mutant.what << ": \"" << good << "\" is not one place";
      text.replace(at, good.size(), bad);
    }
    const auto result = LoadRig(text, "rigs/mutant.json");
    ASSERT_FALSE(result) << mutant.what;
    EXPECT_EQ(result.error(), mutant.message) << mutant.what;
  }
}

// Whatever the cut, a truncated file is refused with a message rather than read half-way.
TEST(RigLoader, RefusesEveryTruncationOfAGoodFile) {
  const std::string text = kTestRigJson;
  // Cuts by bytes, starting from the empty text, so some of them split a multi-byte character of
  // the animation names; those must be refused with a message as well.
  for (std::size_t length = 0; length + 1 < text.size(); ++length) {
    const auto result = LoadRig(text.substr(0, length), "cut.json");
    EXPECT_FALSE(result) << "accepted the first " << length << " bytes";
    EXPECT_EQ(result.error().rfind("cut.json: ", 0), 0u) << result.error();
  }
}

TEST(RigLoader, ReadsFilesAndRefusesMissingOnes) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tempo-rig-loader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path good = dir / "good.json";
  // The stream is a temporary destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it. Binary mode writes the bytes unchanged.
  std::ofstream(good, std::ios::binary) << kTestRigJson;

  const auto loaded = tempo::LoadRigFile(good);
  ASSERT_TRUE(loaded) << loaded.error();
  // The first dereference takes the pointer out of the result, the second reaches the rig. A rig
  // loaded from disk has the path as its source.
  EXPECT_EQ((*loaded)->source, good.string());
  EXPECT_EQ((*loaded)->bones.size(), 4u);

  const auto missing = tempo::LoadRigFile(dir / "missing.json");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), (dir / "missing.json").string() + ": no such rig file");

  // The directory exists, so it must get a different message from the missing file, based on what
  // kind of thing the path names.
  const auto directory = tempo::LoadRigFile(dir);
  EXPECT_FALSE(directory);
  EXPECT_EQ(directory.error(), dir.string() + ": not a regular file");
  std::filesystem::remove_all(dir);
}

}  // namespace
