// Sound clips named by screen files: loaded once per name, their samples in memory.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WavFixture.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace {

namespace fs = std::filesystem;

// The process id separates test processes that run at once, and the removal clears what an earlier
// run left. Only "screens" is made here, so a test that writes straight into "sounds" creates that
// folder itself.
fs::path TempFolder(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("tempo-clips-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  return dir;
}

// The clip is a bare name without folder or extension. The library, given the "screens" folder,
// looks in "sounds" beside it, so "Beep" stands for sounds/Beep.wav.
void WriteScreen(const fs::path& dir, const std::string& name, const std::string& clip) {
  std::ofstream(dir / "screens" / (name + ".json"))
      << R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": ")"
      << clip << R"("}]}]})";
}

tempo::ComponentRegistry PlatformRegistry() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  return registry;
}

TEST(ClipLibrary, AClipIsLoadedOnceForEveryScreenAndPlaysWithoutItsFile) {
  const fs::path dir = TempFolder("once");
  WriteSilentWav(dir / "sounds" / "Beep.wav", 4000);
  WriteScreen(dir, "First", "Beep");
  WriteScreen(dir, "Second", "Beep");
  const auto registry = PlatformRegistry();
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(error.ok()) << error.error();
  fs::remove(dir / "sounds" / "Beep.wav");  // from here on, nothing may read it

  // Holding the clips here keeps the first one alive after its engine is gone. The comparison at
  // the end is by address, and a second clip could otherwise be placed where the first had been.
  std::shared_ptr<const tempo::AudioClip> clips[2];
  int i = 0;
  for (const char* screen : {"First", "Second"}) {
    // Each pass has its own engine, so the library is the only thing the two screens have in
    // common.
    tempo::Engine engine;
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen(screen));
    auto& source = *engine.roots().front()->GetComponent<tempo::AudioSource>();
    clips[i++] = source.clip();
    ASSERT_TRUE(source.clip());
    EXPECT_FLOAT_EQ(source.clip()->length, 0.5f);
    ASSERT_TRUE(source.clip()->wav);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
  }
  EXPECT_EQ(clips[0], clips[1]);
}

TEST(ClipLibrary, AMissingOrBrokenClipIsABrokenScreenField) {
  const fs::path dir = TempFolder("missing");
  std::ofstream(dir / "Bad.wav") << "not a sound";
  fs::create_directories(dir / "sounds");
  fs::copy(dir / "Bad.wav", dir / "sounds" / "Bad.wav");
  // "Nope" has no file at all, while "Bad" has one whose content is not a WAV. Both must be
  // reported against the same field.
  for (const char* clip : {"Nope", "Bad"}) {
    SCOPED_TRACE(clip);
    // Only the screens are cleared between the passes; "sounds" has to stay, since the second pass
    // needs Bad.wav.
    fs::remove_all(dir / "screens");
    fs::create_directories(dir / "screens");
    WriteScreen(dir, "Broken", clip);
    const auto registry = PlatformRegistry();
    tempo::ScreenLibrary library(registry);
    const tempo::Status error = library.LoadFolder(dir / "screens");
    ASSERT_FALSE(error.ok());
    // The match stops after the path, so the reason that follows it may differ between the two
    // cases.
    EXPECT_NE(
        error.error().find("Broken.json, object \"Speaker\", AudioSource, field \"clip\": sound "
                           "file " +
                           (dir / "sounds" / (std::string(clip) + ".wav")).string()),
        std::string::npos)
        << error.error();
  }
}

}  // namespace
