// The window's sound device on SDL's dummy driver: the format it opens at, and the music that
// plays from its file instead of from memory.

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WavFixture.hpp"
#include "backends/sdl/SdlAudioDevice.hpp"

namespace {

namespace fs = std::filesystem;

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = fs::temp_directory_path() / ("tempo-sdl-audio-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    device_.reset();
    fs::remove_all(folder_);
  }

  tempo::SdlAudioDevice& Open() {
    auto opened = tempo::SdlAudioDevice::Open(log_, folder_);
    EXPECT_TRUE(opened) << opened.error();
    device_ = std::move(opened).value_or(nullptr);
    return *device_;
  }

  std::shared_ptr<const tempo::AudioClip> Clip(const std::string& name, std::uint32_t frames) {
    WriteSilentWav(folder_ / (name + ".wav"), frames);
    auto loaded = tempo::LoadAudioClipSamples(folder_ / (name + ".wav"));
    EXPECT_TRUE(loaded) << loaded.error();
    return std::make_shared<const tempo::AudioClip>(std::move(*loaded));
  }

  tempo::Log log_;
  fs::path folder_;
  std::unique_ptr<tempo::SdlAudioDevice> device_;
};

// The content's own format, so that no clip is converted into a larger one in memory; the
// usual 44.1 kHz stereo where the folder has no sound.
TEST_F(SdlAudio, TheDeviceOpensAtTheFormatOfTheContentsSounds) {
  struct Case {
    int sounds;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{0, MIX_DEFAULT_FREQUENCY, 2}, Case{3, 8000, 1}}) {
    SCOPED_TRACE(c.sounds);
    for (int i = 0; i < c.sounds; ++i)
      WriteSilentWav(folder_ / ("s" + std::to_string(i) + ".wav"), 80);
    Open();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(channels, c.channels);
    device_.reset();
  }
}

TEST_F(SdlAudio, ALongClipPlaysFromItsFileOnOneStream) {
  const auto music = Clip("Music", 8000 * 7);  // 7 s: past the streaming length
  const auto otherMusic = Clip("Other", 8000 * 8);
  const auto voice = Clip("Voice", 8000);
  EXPECT_TRUE(music->streamed);
  EXPECT_FALSE(music->wav);
  EXPECT_FALSE(voice->streamed);
  EXPECT_TRUE(voice->wav);

  tempo::SdlAudioDevice& device = Open();
  for (const auto& clip : {music, otherMusic, voice}) device.Prepare(clip);
  const auto bgm = device.OpenChannel();
  const auto voices = device.OpenChannel();
  device.Start(bgm, *music, true, 0.5f);
  device.Start(voices, *voice, false, 1);
  EXPECT_TRUE(device.IsPlaying(bgm));
  EXPECT_TRUE(device.IsPlaying(voices));
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  device.SetVolume(bgm, 0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

  // Short clips on the music's channel replace the stream as they replace any clip.
  device.Start(bgm, *voice, false, 1);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(device.IsPlaying(bgm));

  // One stream: music started on another channel ends the first channel's.
  device.Start(bgm, *music, true, 1);
  device.Start(voices, *otherMusic, true, 1);
  EXPECT_FALSE(device.IsPlaying(bgm));
  EXPECT_TRUE(device.IsPlaying(voices));
  device.Stop(voices);
  EXPECT_FALSE(device.IsPlaying(voices));
  EXPECT_FALSE(Mix_PlayingMusic());
}

}  // namespace
