/*
 * Plays clips through tempo::AudioSource and steps the engine by hand, so time passes only by the
 * frame durations the tests pass in. The fixture joins an engine to a headless device; the tests
 * act on a source and then compare its own state with what the device reports for its channel.
 * They cover when a clip ends, looping, restarting, volume, channel ownership, switching off and
 * changing clips. The last test uses an engine that was given no device.
 */
#include "platform/AudioSource.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "platform/Engine.hpp"

namespace {

// Only the name and length are set, with no file behind them; the tests here need no samples.
std::shared_ptr<const tempo::AudioClip> Clip(float length, std::string name = "Clip") {
  auto clip = std::make_shared<tempo::AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

// An engine on the headless device, with sources on objects of their own.
class HeadlessAudio : public ::testing::Test {
 protected:
  HeadlessAudio() { device = &coretest::UseHeadlessAudio(engine); }

  // The object is named "Source" each time, which the warning test relies on when it looks for
  // that name in the log text.
  tempo::AudioSource& NewSource(float clipLength, bool loop = false) {
    auto& source = engine.CreateObject("Source").AddComponent<tempo::AudioSource>();
    source.SetClip(Clip(clipLength));
    source.SetLoop(loop);
    return source;
  }

  void RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.RunFrame(dt);
  }

  tempo::Engine engine;
  // Set by the constructor before a test body runs; the fixture never deletes it.
  tempo::HeadlessAudioDevice* device = nullptr;
};

}  // namespace

TEST_F(HeadlessAudio, AOneShotSourceStopsInTheFirstFrameAfterItsLength) {
  struct Case {
    float length;
    float dt;
    int framesStillPlaying;  // the frame after these ends it
  };
  const std::vector<Case> cases{
      // 0.75 s still plays; 1.0 s has passed in the 4th frame.
      {1.0f, 0.25f, 3},
      // A frame duration that does not divide the length: 0.9 s, then 1.2 s.
      {1.0f, 0.3f, 3},
      {0.5f, 0.2f, 2},
      // Sums of 32-bit frame durations land a hair either side of the length: still on time.
      {1.0f, coretest::kFrame, 29},
      {0.3f, 0.1f, 2},
      {3.5f, 0.7f, 4},
      {0.05f, coretest::kFrame, 1},
      // Shorter than a frame.
      {0.01f, 0.5f, 0},
  };
  for (const Case& c : cases) {
    tempo::AudioSource& source = NewSource(c.length);
    source.Play();
    // Play counts at once, before a frame has run.
    EXPECT_TRUE(source.isPlaying());
    // With framesStillPlaying at 0 this loop does nothing, and the very first frame must end the
    // clip.
    for (int frame = 1; frame <= c.framesStillPlaying; ++frame) {
      engine.RunFrame(c.dt);
      EXPECT_TRUE(source.isPlaying()) << c.length << " s at " << c.dt << ", frame " << frame;
    }
    engine.RunFrame(c.dt);
    EXPECT_FALSE(source.isPlaying()) << c.length << " s at " << c.dt;
    RunFrames(3, c.dt);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot does not start again by itself";
  }
}

TEST_F(HeadlessAudio, ALoopingSourcePlaysOnAndWrapsRound) {
  tempo::AudioSource& source = NewSource(1.0f, true);
  source.Play();
  RunFrames(4, 0.3f);
  ASSERT_TRUE(source.isPlaying());
  // Four frames of 0.3 s make 1.2 s, which wraps to 0.2 s in a clip of 1 s. The tolerance takes up
  // the rounding of the 32-bit durations.
  EXPECT_NEAR(*device->PlayPosition(*source.channel()), 0.2, 1e-5);
  RunFrames(200, 0.3f);
  EXPECT_TRUE(source.isPlaying());
  const double position = *device->PlayPosition(*source.channel());
  EXPECT_GE(position, 0.0);
  // The length itself is not a valid position: a looping clip that reaches its end is back at 0.
  EXPECT_LT(position, 1.0);
}

TEST_F(HeadlessAudio, StopSilencesAtOnceAndPlayStartsAgainFromTheStart) {
  tempo::AudioSource& source = NewSource(1.0f);
  source.Play();
  RunFrames(3, 0.25f);
  source.Play();  // restart with 0.25 s left of the first run
  EXPECT_EQ(device->PlayPosition(*source.channel()), 0.0);
  // These frames bring the restarted run to 0.75 s. Had the first run's time been kept, the first
  // of them would have ended the clip.
  RunFrames(3, 0.25f);
  EXPECT_TRUE(source.isPlaying()) << "the restart plays the whole clip again";
  RunFrames(1, 0.25f);
  EXPECT_FALSE(source.isPlaying());

  // A looping source never ends by itself, so the silence after Stop can only come from Stop. The
  // ten frames show that it does not resume either.
  tempo::AudioSource& looping = NewSource(1.0f, true);
  looping.Play();
  RunFrames(2, 0.25f);
  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
  RunFrames(10, 0.25f);
  EXPECT_FALSE(looping.isPlaying());
  looping.Play();
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_EQ(device->PlayPosition(*looping.channel()), 0.0);
}

TEST_F(HeadlessAudio, VolumeIsClampedReachesTheChannelAndFadesAsATween) {
  tempo::AudioSource& source = NewSource(10.0f, true);
  // Set before Play, so the channel has to take over the volume when playing begins; the later
  // calls have to reach a channel already in use.
  source.SetVolume(0.4f);
  source.Play();
  EXPECT_EQ(device->Volume(*source.channel()), 0.4f);
  source.SetVolume(3.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(device->Volume(*source.channel()), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_EQ(source.volume(), 0.0f);

  source.SetVolume(1.0f);
  // Fades from 1 to 0 over one second. Being linear, it stands at 0.5 after 15 frames of a
  // thirtieth of a second, and after 30 it must be exactly 0.
  engine.tweens().Play(source, source.FadeVolumeTo(0.0f, 1.0f).Linear());
  RunFrames(15, coretest::kFrame);
  EXPECT_NEAR(source.volume(), 0.5f, 1e-4);
  EXPECT_EQ(device->Volume(*source.channel()), source.volume());
  RunFrames(15, coretest::kFrame);
  EXPECT_EQ(source.volume(), 0.0f);
  EXPECT_EQ(device->Volume(*source.channel()), 0.0f);
  EXPECT_TRUE(source.isPlaying()) << "a fade to silence does not stop the source";
}

TEST_F(HeadlessAudio, EverySourceHasAChannelOfItsOwnUntilItIsDestroyed) {
  tempo::AudioSource& first = NewSource(1.0f, true);
  first.Play();
  tempo::GameObject& copyObject = engine.Instantiate(first.gameObject());
  auto& copy = *copyObject.GetComponent<tempo::AudioSource>();
  // The copy takes over the loop setting but neither the playing state nor the channel; it gets a
  // channel of its own once it plays.
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_FALSE(copy.channel().has_value());
  EXPECT_TRUE(copy.loop());
  copy.Play();
  ASSERT_TRUE(copy.channel().has_value());
  EXPECT_NE(*copy.channel(), *first.channel());
  copy.Stop();
  EXPECT_TRUE(first.isPlaying());
  // Still two, though the copy was stopped: Stop silences a channel without closing it. The count
  // drops only after the copy is destroyed and a frame has run.
  EXPECT_EQ(device->OpenChannelCount(), 2u);

  engine.Destroy(copyObject);
  engine.RunFrame(0.1f);
  EXPECT_EQ(device->OpenChannelCount(), 1u);
  EXPECT_TRUE(first.isPlaying());
}

TEST_F(HeadlessAudio, ASwitchedOffSourceFallsSilentAndWillNotPlay) {
  std::vector<std::string> warnings;
  engine.log().sinks().Add([&](tempo::LogLevel level, std::string_view text) {
    // Other log levels are left out, so the count below sees only the refused Play.
    if (level == tempo::LogLevel::Warning) warnings.emplace_back(text);
  });
  tempo::AudioSource& source = NewSource(1.0f, true);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Source"), std::string::npos) << warnings[0];

  // The object and the component are separate switches. With the object active again, the disabled
  // component alone must keep Play from working.
  source.gameObject().SetActive(true);
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(HeadlessAudio, AnotherClipStopsThePlayingOneAndNoClipPlaysNothing) {
  tempo::AudioSource& source = NewSource(1.0f, true);
  const auto clip = source.clip();
  source.Play();
  // Setting the very same clip pointer must not interrupt playing, while a different clip stops
  // even a looping source.
  source.SetClip(clip);
  EXPECT_TRUE(source.isPlaying()) << "the same clip again changes nothing";
  source.SetClip(Clip(2.0f, "Other"));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clip()->name, "Other");
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, AnEngineWithoutADeviceIsSilentButWorks) {
  tempo::Engine engine;
  auto& source = engine.CreateObject("Source").AddComponent<tempo::AudioSource>();
  source.SetClip(Clip(1.0f));
  source.Play();
  // Having a channel does not mean that anything sounds: without a device the source gets one and
  // still reports that it is not playing.
  EXPECT_TRUE(source.channel().has_value());
  EXPECT_FALSE(source.isPlaying());
  source.SetVolume(0.5f);
  source.Stop();
  engine.RunFrame(0.5f);
  EXPECT_FALSE(source.isPlaying());
}
