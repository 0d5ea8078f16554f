#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.hpp"
#include "platform/Log.hpp"
#include "platform/Result.hpp"

namespace tempo {

// Sound on the machine's audio device through SDL2_mixer: one mixer channel per source, each
// with its own volume. The device is opened at the sample rate and channel count of the
// content's sounds, so that a clip's samples are used as they are, not converted to a larger
// format. A clip is made ready when it is prepared (its screen is built, a source is given it),
// so that playing it allocates nothing: a short one is held in memory, a streamed one (the
// music) is opened for SDL_mixer's music stream, which reads its file as it plays. There is one
// such stream: a streamed clip started on one channel ends the one another channel played.
class SdlAudioDevice final : public AudioDevice {
 public:
  // Refused when there is no audio device to open; never null. The device takes the format that
  // most sounds of `soundsFolder` have (44.1 kHz stereo where it has none).
  static Result<std::unique_ptr<SdlAudioDevice>> Open(Log& log,
                                                      const std::filesystem::path& soundsFolder);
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
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };
  struct Prepared {
    std::weak_ptr<const AudioClip> clip;  // an entry of a clip that is gone is stale
    // The clip's bytes, where the chunk plays its samples from them as they are; they go after
    // the chunk.
    std::shared_ptr<const std::vector<unsigned char>> samples;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    std::unique_ptr<Mix_Music, MusicDeleter> music;  // a streamed clip's
  };

  bool PlaysAsItIs(const AudioClip& clip) const;
  void PrepareInMemory(const AudioClip& clip, Prepared& prepared) const;
  bool IsOpen(Channel channel) const;
  const Prepared* Find(const AudioClip& clip);
  bool Streams(Channel channel) const { return channel == streaming_; }
  void EndStream();

  Log& log_;
  std::vector<bool> open_;  // by mixer channel
  std::map<const AudioClip*, Prepared> chunks_;
  Channel streaming_ = -1;  // the channel whose clip the music stream plays
};

}  // namespace tempo
