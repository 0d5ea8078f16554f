#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.hpp"
#include "platform/Log.hpp"

namespace tempo {

// Sound on the machine's audio device through SDL2_mixer: one mixer channel per source, each
// with its own volume. A clip's samples are converted when it is prepared (its screen is
// built, a source is given it), so that playing it reads no file and allocates nothing.
class SdlAudioDevice final : public AudioDevice {
 public:
  // Nullptr, with the reason in `error`, when there is no audio device to open.
  static std::unique_ptr<SdlAudioDevice> Open(Log& log, std::string& error);
  ~SdlAudioDevice() override;

  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  Channel OpenChannel() override;
  void CloseChannel(Channel channel) override;
  void Start(Channel channel, const AudioClip& clip, bool loop, float volume) override;
  void Stop(Channel channel) override;
  void SetVolume(Channel channel, float volume) override;
  bool IsPlaying(Channel channel) const override;

 private:
  explicit SdlAudioDevice(Log& log) : log_(log) {}
  bool IsOpen(Channel channel) const;
  Mix_Chunk* Samples(const AudioClip& clip);

  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  Log& log_;
  std::vector<bool> open_;  // by mixer channel
  struct Prepared {
    std::weak_ptr<const AudioClip> clip;  // an entry of a clip that is gone is stale
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };
  std::map<const AudioClip*, Prepared> chunks_;
};

}  // namespace tempo
