#pragma once

#include <map>
#include <optional>

#include "platform/AudioDevice.hpp"

namespace tempo {

// An audio device that plays nothing and only keeps time. Each channel's play position moves on
// by the frame's duration when the engine advances the device at the start of a frame; a
// one-shot clip stops playing in the first frame in which its length has passed, a looping one
// wraps round and plays on. Time is frame time, never the wall clock, so a script's sounds end
// in the same frame on every run.
class HeadlessAudioDevice final : public AudioDevice {
 public:
  Channel OpenChannel() override;
  void CloseChannel(Channel channel) override;
  void Start(Channel channel, const AudioClip& clip, bool loop, float volume) override;
  void Stop(Channel channel) override;
  void SetVolume(Channel channel, float volume) override;
  bool IsPlaying(Channel channel) const override;
  void AdvanceFrame(float seconds) override;

  // Seconds into the clip; none while the channel is stopped or not open.
  std::optional<double> PlayPosition(Channel channel) const;
  std::optional<float> Volume(Channel channel) const;
  std::size_t OpenChannelCount() const { return channels_.size(); }

 private:
  struct ChannelState {
    bool playing = false;
    bool loop = false;
    float length = 0;
    float volume = 1;
    double position = 0;
  };
  ChannelState* Find(Channel channel);
  const ChannelState* Find(Channel channel) const;

  std::map<Channel, ChannelState> channels_;
  Channel nextChannel_ = 0;
};

}  // namespace tempo
