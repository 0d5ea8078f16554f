/*
 * Writes small screen files into temporary folders, loads them and checks either the objects that
 * get built or the exact error text. A test fills a component registry, hands it to a library,
 * loads a folder, registers the library with an engine and starts a screen by name. Broken fields
 * and references are expected to surface when the folder is loaded. The last test covers the other
 * moment of failure, when a screen that loaded well is built later and the error goes to the
 * engine's log. Two tests work on the built content or a copy of the fixture content instead of
 * files written from scratch.
 */
#include <unistd.h>

#include <string>

#include "CoreFixtures.hpp"
#include "TempDir.hpp"
#include "platform/screens/ScreenLibrary.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FixtureContent.hpp"
#include "GameState.hpp"
#include "app/App.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/GameComponents.hpp"
#include "game/flow/OverlayUI.hpp"
#include "platform/ui/Image.hpp"

namespace {

namespace fs = std::filesystem;

// The screens here mix platform components such as Image with game ones such as OverlayUI, and a
// type that is not registered is refused, so both sets are needed. The tests that make a library
// declare the registry before it, so the registry is destroyed after it.
tempo::ComponentRegistry GameRegistry() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  return registry;
}

// Returns the content folder, not its "screens" subfolder, so that a test can put other content
// such as a sound list beside the screens. Calling it again with the same name empties the folder,
// which lets the table tests reuse one name without seeing the files of the previous case.
fs::path TempFolder(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("tempo-screens-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  return dir;
}

// Replaces a file of the same name and closes it before returning, so a load right after sees the
// whole text. The folder has to exist, as opening a stream does not create one.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// Loading alone would not show that a screen can be built, so each one is also started in an
// engine of its own and run for one frame. The name is compared after that frame, so a screen that
// leaves at once would fail too.
TEST(ScreenLibrary, EveryScreenOfTheContentFolderLoads) {
  const auto registry = GameRegistry();
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(fs::path(TEMPO_BUILD_CONTENT_DIR) / "screens");
  ASSERT_TRUE(error.ok()) << error.error();
  // Without this an empty folder would pass, since the loop below would check nothing.
  EXPECT_FALSE(library.ScreenNames().empty());
  for (const std::string& name : library.ScreenNames()) {
    tempo::Engine engine;
    library.RegisterWith(engine);
    EXPECT_TRUE(engine.StartWithScreen(name)) << name;
    engine.RunFrame(coretest::kFrame);
    EXPECT_EQ(engine.screenName(), name);
  }
}

// The reference "Root/Img" is a path from the top of the screen, and OverlayUI gets the Image
// component of the object found there. The target is a child of the referring object and inactive,
// and neither may keep it from being found.
TEST(ScreenLibrary, FieldsAndReferencesAreBound) {
  const auto registry = GameRegistry();
  tempo::ScreenLibrary library(registry);
  const fs::path dir = TempFolder("bound");
  Write(dir / "screens" / "Fade.json", R"({"objects": [
    {"name": "Root", "tag": "AdvManager", "components": [{"type": "OverlayUI", "Overlay": "Root/Img"}],
     "children": [{"name": "Img", "active": false,
                   "components": [{"type": "Image", "sprite": "pic", "color": [1, 0.5, 0]}]}]}]})");
  ASSERT_TRUE(library.LoadFolder(dir / "screens").ok());
  tempo::Engine engine;
  library.RegisterWith(engine);
  ASSERT_TRUE(engine.StartWithScreen("Fade"));
  tempo::GameObject* root = engine.FindWithTag("AdvManager");
  ASSERT_NE(root, nullptr);
  const tempo::Image* image = root->GetComponent<OverlayUI>()->OverlayImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "pic");
  // The file gives three numbers, so the fourth, alpha, has to come out as 1.
  EXPECT_EQ(image->color, (tempo::Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(image->gameObject().activeSelf());
}

TEST(ScreenLibrary, OneDefinitionServesEveryLanguage) {
  const auto registry = GameRegistry();
  tempo::ScreenLibrary library(registry);
  const fs::path dir = TempFolder("languages");
  Write(dir / "screens" / "Title.json", R"({"languages": ["J", "E"], "objects": [
    {"name": "Logo", "components": [{"type": "Image", "sprite": "logo_{lang}"}]}]})");
  ASSERT_TRUE(library.LoadFolder(dir / "screens").ok());
  // The names come back sorted, not in the order of the file, which lists J before E.
  EXPECT_EQ(library.ScreenNames(), (std::vector<std::string>{"TitleE", "TitleJ"}));
  tempo::Engine engine;
  library.RegisterWith(engine);
  ASSERT_TRUE(engine.StartWithScreen("TitleE"));
  EXPECT_EQ(engine.roots()[0]->GetComponent<tempo::Image>()->sprite, "logo_E");
}

// A file may name its screen: a plain "Title" beside the languages' TitleJ and TitleE; two files
// that would make one screen, or a name that is no text, are refused.
TEST(ScreenLibrary, AFileMayNameItsScreenButNoScreenIsMadeTwice) {
  // This file is the same in each case and claims TitleJ and TitleE; what Plain.json claims beside
  // it decides the outcome. In the clash Plain.json holds TitleE first, so the error is laid on
  // Title.json.
  const std::string titles = R"({"languages": ["J", "E"], "objects": []})";
  const struct {
    const char* file;
    const char* text;
    const char* error;  // none: the folder loads
  } cases[] = {
      {"Plain.json", R"({"name": "Title", "objects": []})", nullptr},
      {"Plain.json", R"({"name": "TitleE", "objects": []})",
       "screens/Title.json: the screen \"TitleE\" is already made by screens/Plain.json"},
      {"Plain.json", R"({"name": "", "objects": []})",
       "screens/Plain.json, field \"name\": expected the screen's name"},
      {"Plain.json", R"({"name": 3, "objects": []})",
       "screens/Plain.json, field \"name\": expected the screen's name"},
  };
  const auto registry = GameRegistry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path dir = TempFolder("named");
    Write(dir / "screens" / "Title.json", titles);
    Write(dir / "screens" / c.file, c.text);
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    if (!c.error) {
      ASSERT_TRUE(error.ok()) << error.error();
      EXPECT_EQ(library.ScreenNames(), (std::vector<std::string>{"Title", "TitleE", "TitleJ"}));
    } else {
      ASSERT_FALSE(error.ok());
      EXPECT_EQ(error.error(), c.error);
    }
  }
}

// Each case is wrong in one place, and the message must lead to it: a nested object is named by
// its path, as in "A/B". An object without a name has no path of its own, so the message gives the
// place it sits under, which is empty at the top of the screen.
TEST(ScreenLibrary, BrokenScreensAreRefusedNamingFileObjectAndField) {
  const struct {
    const char* objects;
    const char* expected;
  } cases[] = {
      {R"([{"name": "A", "components": [{"type": "Sparkle"}]}])",
       "Broken.json, object \"A\", field \"type\": unknown component \"Sparkle\""},
      {R"([{"name": "A", "components": [{"type": "Image", "colour": [1, 1, 1]}]}])",
       "Broken.json, object \"A\", Image, field \"colour\": unknown field"},
      {R"([{"name": "A", "components": [{"type": "Image", "sprite": 3}]}])",
       "Broken.json, object \"A\", Image, field \"sprite\": expected a text"},
      {R"([{"name": "A", "children": [{"name": "B", "components": [
            {"type": "OverlayUI", "Overlay": "A/Missing"}]}]}])",
       "Broken.json, object \"A/B\", OverlayUI, field \"Overlay\": no object \"A/Missing\""},
      {R"([{"name": "A", "components": [{"type": "OverlayUI", "Overlay": "A"}]}])",
       "Broken.json, object \"A\", OverlayUI, field \"Overlay\": object \"A\" has no component"},
      {R"([{"name": "A", "components": [{"type": "Button", "looks": [["a", "b"], ["c", 3]]}]}])",
       "Broken.json, object \"A\", Button, field \"looks\": expected a list of lists of texts"},
      {R"([{"name": "A", "components": [{"type": "Button", "looks": ["a", "b"]}]}])",
       "Broken.json, object \"A\", Button, field \"looks\": expected a list of lists of texts"},
      {R"([{"name": "A", "active": "yes"}])",
       "Broken.json, object \"A\", field \"active\": expected true or false"},
      {R"([{"components": []}])", "Broken.json, under \"\": an object needs a \"name\" text"},
  };
  const auto registry = GameRegistry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objects);
    const fs::path dir = TempFolder("broken");
    Write(dir / "screens" / "Broken.json", std::string(R"({"objects": )") + c.objects + "}");
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    ASSERT_FALSE(error.ok());
    // Searches for the expected text anywhere in the message, so a case can leave out the folder
    // in front of the file name and any detail at the end.
    EXPECT_NE(error.error().find(c.expected), std::string::npos) << error.error();
  }
}

// Takes the failure through the whole program: one bad reference in otherwise working content must
// end the run with 1, where errors in a script or on the command line give 2.
TEST(ScreenLibrary, ABrokenContentFolderStopsTheGameWithStatusOne) {
  const fs::path dir = TempFolder("game");
  fs::copy(FixtureContent(), dir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing |
               fs::copy_options::copy_symlinks);
  // Has to come after the copy, which overwrites files of the same name.
  Write(dir / "screens" / "DemoB.json", R"({"objects": [{"name": "X", "components": [
    {"type": "DemoScreen", "overlay": "Nowhere", "nextScreen": "DemoA"}]}]})");
  const std::string content = dir.string();
  std::istringstream in("dump\n");
  std::ostringstream out, err;
  const int status = tempo::RunTempo(
      {"--headless", "--script", "-", "--content", content, "--data-dir", ProcessDataDir()}, in,
      out, err);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find("DemoB.json, object \"X\", DemoScreen, field \"overlay\""),
            std::string::npos)
      << err.str();
  // The script's dump would have written here, so an empty output shows that the run stopped
  // before the script began.
  EXPECT_TRUE(out.str().empty());
}

// The files were checked when the folder was read, but a sound list is read again whenever its
// screen is built: one gone since then leaves the screen half built and says why in the log.
TEST(ScreenLibrary, AScreenThatNoLongerBuildsIsLoggedWhenItLoads) {
  const fs::path dir = TempFolder("gone");
  // The list and its sound file are complete at first, so the load below succeeds and the later
  // error can come only from the removal.
  fs::create_directories(dir / "sounds");
  fs::copy_file(fs::path(TEMPO_BUILD_CONTENT_DIR) / "sounds" / "SoSweet.wav",
                dir / "sounds" / "SoSweet.wav");
  Write(dir / "Sounds.json",
        R"({"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet"}]})");
  Write(dir / "screens" / "Loud.json", R"({"objects": [{"name": "SoundManager",
      "components": [{"type": "SoundManager", "soundDataList": "Sounds"}]}]})");
  const tempo::ComponentRegistry registry = GameRegistry();
  tempo::ScreenLibrary library(registry);
  const tempo::Status loaded = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // The removal must fall between loading and starting: earlier, LoadFolder could refuse the
  // folder; later, the screen would already be built.
  fs::remove(dir / "Sounds.json");

  std::vector<std::string> errors;
  {
    // Locals are destroyed in reverse order, so the log listener goes before the engine it was
    // given, and the engine before this state.
    FreshGameState fresh;
    tempo::Engine engine;
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    // Listens before the screen starts, as the error is raised while the screen is built.
    coretest::ErrorLines logged(engine);
    library.RegisterWith(engine);
    engine.StartWithScreen("Loud");
    engine.RunFrame(coretest::kFrame);
    // Copied out because the listener and its lines end with this block.
    errors = logged.lines;
  }
  // Stands before the assertions, since a failed ASSERT returns at once and would leave the folder
  // behind.
  fs::remove_all(dir);
  ASSERT_EQ(errors.size(), 1u);
  // A result of 0 from rfind with start 0 means that the line begins with this text; the rest of
  // the line may vary.
  EXPECT_EQ(errors[0].rfind("screens/Loud.json, object \"SoundManager\", SoundManager, field "
                            "\"soundDataList\": sound list Sounds.json cannot be read",
                            0),
            0u)
      << errors[0];
}

}  // namespace
