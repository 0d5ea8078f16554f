// Content files that are malformed on purpose: nested without end, named with a trap for the
// language substitution, or not files at all. Each must be refused (or read) at once, with the
// file and the place named, never crash or hang the start.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "TempDir.hpp"
#include "app/App.hpp"
#include "app/StateDump.hpp"
#include "game/GameComponents.hpp"
#include "platform/AudioClip.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/rig/RigLoader.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Repeated(const std::string& unit, int times) {
  std::string text;
  text.reserve(unit.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(JsonNesting, TextUpToTheLimitParsesAndDeeperIsRefusedWhereItGoesTooDeep) {
  constexpr int kLimit = tempo::kMaxJsonDepth;
  const std::string atLimit = Repeated("[", kLimit) + Repeated("]", kLimit);
  ASSERT_TRUE(tempo::ParseJson(atLimit).ok()) << tempo::ParseJson(atLimit).error();

  // Brackets inside strings, escaped quotes included, do not open anything.
  const std::string inStrings = "{\"a\\\"[[[\": \"" + Repeated("[{", 400) + "\"}";
  const tempo::Result<tempo::Json> strings = tempo::ParseJson(inStrings);
  ASSERT_TRUE(strings.ok()) << strings.error();
  EXPECT_EQ((*strings)["a\"[[["], Repeated("[{", 400));

  const std::string deeper = "{\"x\":\n  " + Repeated("[", kLimit) + Repeated("]", kLimit) + "}";
  const tempo::Result<tempo::Json> refused = tempo::ParseJson(deeper);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            "line 2, column " + std::to_string(kLimit + 2) + ": nested deeper than 256 levels");
}

TEST(JsonNesting, ParsingKeepsKeyOrderAndRefusesAKeyGivenTwice) {
  const tempo::Result<tempo::Json> parsed =
      tempo::ParseJson(R"({"z": 1, "a": [true, null, 2.5, "t", {"k": -3}], "m": {}})");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->dump(), R"({"z":1,"a":[true,null,2.5,"t",{"k":-3}],"m":{}})");

  const tempo::Result<tempo::Json> twice = tempo::ParseJson(R"({"a": {"k": 1, "k": 2}})");
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error(), "\"k\" appears twice in one object");
  // The same key in different objects is no twin.
  EXPECT_TRUE(tempo::ParseJson(R"([{"k": 1}, {"k": 2, "o": {"k": 3}}])").ok());

  const tempo::Result<tempo::Json> broken = tempo::ParseJson("{\"a\": [1,\n 2");
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().rfind("not valid JSON: ", 0), 0u) << broken.error();
  EXPECT_NE(broken.error().find("line 2"), std::string::npos) << broken.error();
}

// Ten thousand levels of each kind a loader meets. The levels open one per line after the
// first, so the place named is the line of the first level beyond the limit.
TEST(JsonNesting, DeepScreenAndRigFilesAreRefusedNamingFileAndPlace) {
  constexpr int kDeep = 10000;
  struct Case {
    const char* what;
    bool rig;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"a screen of nested lists", false,
       "{\"objects\":\n" + Repeated("[\n", kDeep) + Repeated("]", kDeep) + "}", 257},
      {"a screen of nested children", false,
       "{\"objects\":\n" + Repeated("[\n{\"name\": \"o\", \"children\":\n", kDeep / 2) + "[]" +
           Repeated("}]", kDeep / 2) + "}",
       257},
      {"a screen field of nested objects", false,
       R"({"objects": [{"name": "o", "components": [{"type": "Image", "sprite":)"
       "\n" +
           Repeated("{\"a\":\n", kDeep) + "1" + Repeated("}", kDeep) + "}]}]}",
       253},
      {"a rig of nested lists", true,
       "{\"bones\":\n" + Repeated("[\n", kDeep) + Repeated("]", kDeep) + "}", 257},
      {"a rig of nested objects", true,
       "{\"animations\":\n" + Repeated("{\"x\":\n", kDeep) + "1" + Repeated("}", kDeep) + "}", 257},
  };
  // The files themselves are well-formed JSON.
  for (const Case& c : cases) ASSERT_TRUE(nlohmann::json::accept(c.text)) << c.what;
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir / "screens");
    const fs::path file = c.rig ? dir / "Deep.json" : dir.path() / "screens" / "Deep.json";
    Write(file, c.text);
    const std::string place =
        "line " + std::to_string(c.line) + ", column 1: nested deeper than 256 levels";
    if (c.rig) {
      const auto loaded = tempo::LoadRigFile(file);
      EXPECT_EQ(loaded.error(), file.string() + ": " + place);
    } else {
      tempo::ScreenLibrary library(registry);
      const tempo::Status error = library.LoadFolder(dir / "screens");
      ASSERT_FALSE(error.ok());
      EXPECT_EQ(error.error(), "screens/Deep.json: " + place);
    }
  }
}

// The deepest screen the limit lets through (an object opens two levels: itself and its
// children) loads, builds, runs and shows in a tree, so the limit leaves the stack room enough.
TEST(JsonNesting, AScreenNestedToTheLimitLoadsRunsAndDumps) {
  constexpr int kObjects = (tempo::kMaxJsonDepth - 3) / 2;
  const std::string text =
      "{\"objects\": [" +
      Repeated(R"({"name": "o", "components": [{"type": "Image"}], "children": [)", kObjects) +
      Repeated("]}", kObjects) + "]}";
  // Its components reach one level short of the limit: an object's levels come in pairs.
  ASSERT_FALSE(tempo::FindExcessNesting(text, tempo::kMaxJsonDepth - 2).empty());
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  TempDir dir;
  fs::create_directories(dir / "screens");
  Write(dir.path() / "screens" / "Deep.json", text);
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(error.ok()) << error.error();
  tempo::Engine engine;
  library.RegisterWith(engine);
  ASSERT_TRUE(engine.StartWithScreen("Deep"));
  engine.RunFrame(coretest::kFrame);
  const tempo::Json tree = tempo::DumpTree(engine);
  const tempo::Json* node = &tree["roots"][0];
  int depth = 1;
  while (!(*node)["children"].empty()) {
    node = &(*node)["children"][0];
    ++depth;
  }
  EXPECT_EQ(depth, kObjects);
}

TEST(ScreenLanguages, ACodeContainingThePlaceholderIsSubstitutedOnce) {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  TempDir dir;
  fs::create_directories(dir / "screens");
  Write(dir.path() / "screens" / "T.json", R"({"languages": ["{lang}", "x{lang}", "E"],
    "objects": [{"name": "n{lang}{lang}",
                 "components": [{"type": "Image", "sprite": "{lang}/{lang}"}]}]})");
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(error.ok()) << error.error();
  EXPECT_EQ(library.ScreenNames(), (std::vector<std::string>{"TE", "Tx{lang}", "T{lang}"}));
  const struct {
    const char* screen;
    const char* object;
    const char* sprite;
  } expected[] = {
      {"T{lang}", "n{lang}{lang}", "{lang}/{lang}"},
      {"Tx{lang}", "nx{lang}x{lang}", "x{lang}/x{lang}"},
      {"TE", "nEE", "E/E"},
  };
  for (const auto& e : expected) {
    tempo::Engine engine;
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen(e.screen)) << e.screen;
    ASSERT_EQ(engine.roots().size(), 1u);
    EXPECT_EQ(engine.roots().front()->name(), e.object);
    const tempo::Image* image = engine.roots().front()->GetComponent<tempo::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, e.sprite);
  }
}

TEST(ScreenFields, AnAspectRatioWithATermThatIsNotPositiveIsABrokenField) {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  for (const char* ratio : {"[0, 0]", "[-16, 9]", "[16, -9]", "[16, 0]"}) {
    SCOPED_TRACE(ratio);
    TempDir dir;
    fs::create_directories(dir / "screens");
    Write(dir.path() / "screens" / "Wide.json",
          std::string(R"({"objects": [{"name": "Keeper", "components": [)") +
              R"({"type": "AspectKeeper", "aspectVec": )" + ratio + "}]}]}");
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    ASSERT_FALSE(error.ok());
    EXPECT_EQ(error.error(),
              "screens/Wide.json, object \"Keeper\", AspectKeeper, field \"aspectVec\": both terms "
              "of the ratio must be positive");
  }
}

// Without the first screen the content is broken (status 1); a --start that names no screen is
// a mistake on the command line (status 2).
TEST(ContentFolder, AMissingFirstScreenIsAContentErrorAndAWrongStartAUsageOne) {
  TempDir dir;
  fs::copy(TEMPO_BUILD_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
  // No screen names the boot screen, so only the first screen is missing.
  fs::remove(dir.path() / "screens" / "Boot.json");
  const std::string content = dir.path().string();
  struct Case {
    std::vector<std::string_view> extra;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {{}, 1, "tempo: there is no screen named \"Boot\""},
      {{"--start", "Nowhere"}, 2, "tempo: there is no screen named \"Nowhere\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> args{"--headless", "--script",      "-", "--content", content,
                                       "--data-dir", ProcessDataDir()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::istringstream in("dump\n");
    std::ostringstream out, err;
    EXPECT_EQ(tempo::RunTempo(args, in, out, err), c.status) << err.str();
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
  }
}

// Runs a load; should it still wait on the FIFO after a while, a writer comes and goes so that
// the reader sees the end of the file and the test fails rather than hangs.
template <class Load>
auto WithoutWaitingOn(const fs::path& fifo, Load load) {
  auto loading = std::async(std::launch::async, load);
  if (loading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "the load waits for a writer of " << fifo;
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return loading.get();
}

TEST(RegularFilesOnly, AFifoAmongTheContentIsRefusedAtOnce) {
  TempDir dir;
  fs::create_directories(dir / "screens");
  const fs::path screen = dir.path() / "screens" / "Fifo.json";
  const fs::path sound = dir / "Fifo.wav";
  const fs::path rig = dir / "Fifo.json";
  for (const fs::path& fifo : {screen, sound, rig}) ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string refused = ": not a regular file";

  const tempo::Result<std::string> read =
      WithoutWaitingOn(sound, [&] { return tempo::ReadFile(sound); });
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), "cannot open " + sound.string() + refused);

  const tempo::Result<tempo::AudioClip> clip =
      WithoutWaitingOn(sound, [&] { return tempo::LoadAudioClip(sound); });
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error(),
            "sound file " + sound.string() + ": cannot open " + sound.string() + refused);

  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  tempo::ScreenLibrary library(registry);
  const tempo::Status error =
      WithoutWaitingOn(screen, [&] { return library.LoadFolder(dir / "screens"); });
  ASSERT_FALSE(error.ok());
  EXPECT_EQ(error.error(), "screens/Fifo.json: cannot open " + screen.string() + refused);

  const auto loaded = WithoutWaitingOn(rig, [&] { return tempo::LoadRigFile(rig); });
  EXPECT_EQ(loaded.error(), rig.string() + refused);
}

// The sound list a screen's sound manager names is read while the screens are checked, so a
// FIFO there would hold the start.
TEST(RegularFilesOnly, AFifoAsTheSoundListIsRefusedAtOnce) {
  TempDir dir;
  fs::create_directories(dir / "screens");
  const fs::path list = dir / "Sounds.json";
  ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
  Write(dir.path() / "screens" / "Loud.json", R"({"objects": [{"name": "SoundManager",
      "components": [{"type": "SoundManager", "soundDataList": "Sounds"}]}]})");
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  tempo::ScreenLibrary library(registry);
  const tempo::Status error =
      WithoutWaitingOn(list, [&] { return library.LoadFolder(dir / "screens"); });
  ASSERT_FALSE(error.ok());
  EXPECT_EQ(error.error(),
            "screens/Loud.json, object \"SoundManager\", SoundManager, field \"soundDataList\": "
            "sound list Sounds.json cannot be read: cannot open " +
                list.string() + ": not a regular file");
}

}  // namespace
