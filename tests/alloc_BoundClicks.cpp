// Clicks that reach bound calls, and sounds that play, allocate nothing once a screen is up:
// a player clicks through menus for a long session. The global operator new and delete are
// replaced by counting wrappers (CountingAllocator.hpp), which is why this file is a program of
// its own.

#include <unistd.h>

#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "CoreFixtures.hpp"
#include "CountingAllocator.hpp"
#include "WavFixture.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "backends/sdl/SdlAudioDevice.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"

// ---------------------------------------------------------------------------------------------
// A button bound to a sound

namespace {

namespace fs = std::filesystem;

using coretest::kFrame;

fs::path ContentWithAButtonThatPlaysASound() {
  const fs::path dir =
      fs::temp_directory_path() / ("tempo-alloc-clicks-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "screens");
  WriteSilentWav(dir / "sounds" / "Beep.wav", 800);
  std::ofstream(dir / "screens" / "Clicks.json") << R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Beep"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "size": [1920, 1080]}],
     "children": [{"name": "Play", "components": [
       {"type": "RectTransform", "size": [1920, 1080]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "Speaker", "component": "AudioSource", "call": "Play"}]},
       {"type": "PointerEvents",
        "onPointerEnter": [{"target": "Speaker", "component": "AudioSource", "call": "Stop"}]}]}]}]})";
  return dir;
}

class BoundClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dir = ContentWithAButtonThatPlaysASound();
    tempo::RegisterPlatformComponents(registry);
    ASSERT_TRUE(library.LoadFolder(dir / "screens").ok());
    fs::remove_all(dir);  // the clip is in memory: nothing reads the file again
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    library.RegisterWith(engine);
    ASSERT_TRUE(engine.StartWithScreen("Clicks"));
    engine.input().FeedPointerView({0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) host.RunFrame();
    Click();  // the first click opens the source's channel
  }

  void Click() {
    engine.input().FeedPrimaryDown();
    host.RunFrame();
    engine.input().FeedPrimaryUp();
    host.RunFrame();
  }

  tempo::AudioSource& Speaker() {
    return *engine.roots().front()->GetComponent<tempo::AudioSource>();
  }

  tempo::ComponentRegistry registry;
  tempo::ScreenLibrary library{registry};
  tempo::Engine engine;
  tempo::HeadlessHost host{engine, kFrame};
};

int* volatile escaped = nullptr;

TEST(AllocationCount, SeesAnAllocationMadeWhileCounting) {
  AllocationCount count;
  escaped = new int(7);
  const long seen = count.Stop();
  delete escaped;
  EXPECT_EQ(seen, 1);
}

TEST_F(BoundClicks, ClicksThatPlayAClipThroughABoundCallAllocateNothing) {
  Speaker().Stop();
  AllocationCount count;
  for (int i = 0; i < 20; ++i) Click();
  const long allocated = count.Stop();
  EXPECT_EQ(allocated, 0) << "heap allocations in 20 clicks";
  EXPECT_TRUE(Speaker().isPlaying());
}

// The window's device on SDL's dummy driver: a clip prepared from memory plays without its file
// and without allocating.
TEST(SdlClips, APreparedClipPlaysWithoutItsFileAndWithoutAllocating) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path file =
      fs::temp_directory_path() / ("tempo-alloc-sdl-" + std::to_string(::getpid())) / "Beep.wav";
  WriteSilentWav(file, 8000);
  auto loaded = tempo::LoadAudioClipSamples(file);
  ASSERT_TRUE(loaded) << loaded.error();
  fs::remove_all(file.parent_path());
  const auto clip = std::make_shared<const tempo::AudioClip>(std::move(*loaded));
  tempo::Log log;
  auto opened = tempo::SdlAudioDevice::Open(log, file.parent_path());
  ASSERT_TRUE(opened) << opened.error();
  const std::unique_ptr<tempo::SdlAudioDevice> device = std::move(*opened);
  device->Prepare(clip);
  const tempo::AudioDevice::Channel channel = device->OpenChannel();
  device->Start(channel, *clip, false, 1);  // the first start warms the mixer up
  AllocationCount count;
  for (int i = 0; i < 10; ++i) device->Start(channel, *clip, false, 1);
  const long allocated = count.Stop();
  EXPECT_EQ(allocated, 0);
  EXPECT_TRUE(device->IsPlaying(channel));
}

}  // namespace
