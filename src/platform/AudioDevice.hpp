#pragma once

#include <memory>

#include "platform/AudioClip.hpp"

namespace tempo {

// The sound output of one engine, as a set of mixer channels. Every audio source opens one
// channel of its own and plays its clips on it; the device mixes the channels. Backends
// implement this: the window's on SDL2_mixer, the headless one as a clock without sound.
//
// Channels are numbers the device hands out. An operation on a channel that is not open does
// nothing (IsPlaying gives false), so a stale number can never crash a backend.
class AudioDevice {
 public:
  using Channel = int;

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // Makes a clip ready to play (its samples converted to what the device plays), so that Start
  // reads no file and allocates nothing. Called when a screen that names the clip is built and
  // when a source is given the clip; a clip never made ready is made ready at its first Start.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) { (void)clip; }

  // A channel for one source, kept until CloseChannel.
  virtual Channel OpenChannel() = 0;
  // Stops what the channel plays and gives the channel back.
  virtual void CloseChannel(Channel channel) = 0;

  // Plays the clip from its start on the channel, in place of whatever the channel played.
  // A one-shot clip stops by itself at its end; a looping one plays until stopped.
  virtual void Start(Channel channel, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(Channel channel) = 0;
  // 0 (silent) to 1 (the clip as recorded); takes effect at once, also while playing.
  virtual void SetVolume(Channel channel, float volume) = 0;
  virtual bool IsPlaying(Channel channel) const = 0;

  // The engine calls this at the start of every frame, before any update, with the frame's
  // duration. A device on a sound card keeps its own time and ignores it; the headless device
  // moves its play positions on by it, so that sounds end in frame time.
  virtual void AdvanceFrame(float seconds) { (void)seconds; }
};

// The device an engine has until the host gives it a real one: channels open and close, but
// nothing ever plays. Lets the game run, silent, where there is no sound.
class SilentAudioDevice final : public AudioDevice {
 public:
  Channel OpenChannel() override { return nextChannel_++; }
  void CloseChannel(Channel) override {}
  void Start(Channel, const AudioClip&, bool, float) override {}
  void Stop(Channel) override {}
  void SetVolume(Channel, float) override {}
  bool IsPlaying(Channel) const override { return false; }

 private:
  Channel nextChannel_ = 0;
};

}  // namespace tempo
