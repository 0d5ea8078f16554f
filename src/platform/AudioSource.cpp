#include "platform/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"

namespace tempo {

const TweenProperty AudioSource::kVolume{
    "volume",
    [](Component& c) {
      return Vec2{static_cast<AudioSource&>(c).volume(), 0};
    },
    [](Component& c, Vec2 v) { static_cast<AudioSource&>(c).SetVolume(v.x); }};

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

// Components go before the rest of their object, while the engine and its device are whole.
AudioSource::~AudioSource() {
  if (channel_) device().CloseChannel(*channel_);
}

AudioDevice& AudioSource::device() const {
  return engine().audio();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  // Attached, the source makes the clip ready now rather than at its first Play.
  if (clip_ && !Life().expired()) device().Prepare(clip_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (channel_) device().SetVolume(*channel_, volume_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    // An unattached source (no life of its own yet) has no engine to tell.
    if (!Life().expired())
      engine().log().Warning("cannot play the switched-off audio source on " + gameObject().name());
    return;
  }
  if (!clip_) return Stop();
  if (!channel_) channel_ = device().OpenChannel();
  device().Prepare(clip_);  // done already unless the clip came before the source's object
  device().Start(*channel_, *clip_, loop_, volume_);
}

void AudioSource::Stop() {
  if (channel_) device().Stop(*channel_);
}

bool AudioSource::isPlaying() const {
  return channel_ && device().IsPlaying(*channel_);
}

TweenSpec AudioSource::FadeVolumeTo(float volume, float duration) {
  return TweenSpec::Of(*this, kVolume, {volume, 0}, false, duration);
}

}  // namespace tempo
