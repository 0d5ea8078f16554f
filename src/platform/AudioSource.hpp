#pragma once

#include <memory>
#include <optional>

#include "platform/AudioClip.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/Component.hpp"
#include "platform/Tweens.hpp"

namespace tempo {

// Plays clips on a mixer channel of its own, through the engine's audio device. The channel is
// opened at the first Play and given back when the source is destroyed.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // The copy has the original's clip, loop and volume, and will play on a channel of its own.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  std::string_view TypeName() const override { return "AudioSource"; }
  void BindFields(FieldBinder& b) override;
  static void BindOperations(OperationBinder& b);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Putting another clip on a playing source stops it; the new clip waits for Play.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Clamped to 0..1; takes effect at once, also while playing.
  void SetVolume(float volume);

  // Plays the clip from its start, also when it is playing already. A source without a clip
  // stops; one that is switched off does not play and says so in the log.
  void Play();
  void Stop();
  bool isPlaying() const;

  // The mixer channel, once the source has played.
  std::optional<AudioDevice::Channel> channel() const { return channel_; }

  static const TweenProperty kVolume;
  TweenSpec FadeVolumeTo(float volume, float duration);

  // A source that is switched off falls silent.
  void OnDisable() override { Stop(); }

 private:
  AudioDevice& device() const;

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  std::optional<AudioDevice::Channel> channel_;
};

}  // namespace tempo
