/*
 * Stands in for a sound card by keeping a small record for each open channel. Start overwrites the
 * record, AdvanceFrame moves its position and ends or wraps the clip, and the queries read it
 * back. A call that names a channel that is not open does nothing, or answers false or none.
 */
#include "backends/headless/HeadlessAudioDevice.hpp"

#include <cmath>

namespace tempo {

namespace {
// The slack the tweens allow: a one-second clip at 30 frames per second ends after 30 frames,
// not 31, whatever the rounding of the 32-bit frame durations.
constexpr double kTimeSlack = 1e-5;
}  // namespace

AudioDevice::Channel HeadlessAudioDevice::OpenChannel() {
  // Numbers only count up and are not given out again after a close, so an old number cannot reach
  // a newer channel.
  const Channel channel = nextChannel_++;
  channels_[channel] = ChannelState{};
  return channel;
}

void HeadlessAudioDevice::CloseChannel(Channel channel) {
  channels_.erase(channel);
}

void HeadlessAudioDevice::Start(Channel channel, const AudioClip& clip, bool loop, float volume) {
  // Replaces the whole record, so a clip that was already playing starts again from 0. Only the
  // clip's length is kept, not the clip.
  if (ChannelState* state = Find(channel)) *state = {true, loop, clip.length, volume, 0};
}

void HeadlessAudioDevice::Stop(Channel channel) {
  if (ChannelState* state = Find(channel)) state->playing = false;
}

void HeadlessAudioDevice::SetVolume(Channel channel, float volume) {
  if (ChannelState* state = Find(channel)) state->volume = volume;
}

bool HeadlessAudioDevice::IsPlaying(Channel channel) const {
  const ChannelState* state = Find(channel);
  return state && state->playing;
}

void HeadlessAudioDevice::AdvanceFrame(float seconds) {
  for (auto& [channel, state] : channels_) {
    if (!state.playing) continue;
    state.position += seconds;
    // With a length of 1, a position of 0.999995 already counts as the end.
    if (state.position + kTimeSlack < state.length) continue;
    if (!state.loop) {
      state.playing = false;
    } else if (state.length > 0) {
      // Keeps the overshoot, so the loop does not drift: a one-second clip at 1.02 goes on at
      // 0.02, and at 2.5 after one long frame at 0.5. A loop of no length is kept out, since fmod
      // by zero gives no number; it simply plays on.
      state.position = std::fmod(state.position, static_cast<double>(state.length));
      // A position just short of the length passes through fmod unchanged. It has been counted as
      // the end already, so it becomes 0, or the next frame would wrap the same round again.
      if (state.position + kTimeSlack >= state.length) state.position = 0;
    }
  }
}

std::optional<double> HeadlessAudioDevice::PlayPosition(Channel channel) const {
  const ChannelState* state = Find(channel);
  if (!state || !state->playing) return std::nullopt;
  return state->position;
}

std::optional<float> HeadlessAudioDevice::Volume(Channel channel) const {
  const ChannelState* state = Find(channel);
  if (!state) return std::nullopt;
  return state->volume;
}

HeadlessAudioDevice::ChannelState* HeadlessAudioDevice::Find(Channel channel) {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

const HeadlessAudioDevice::ChannelState* HeadlessAudioDevice::Find(Channel channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

}  // namespace tempo
