#include "backends/sdl/SdlAudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace tempo {

namespace {

#if defined(__linux__)
void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA prints its own lines on standard error before the game's one
// warning says the same. Its error handler is set to one that says nothing: SDL loads the same
// library, so the handler applies to SDL's calls too. The library stays loaded for them.
void QuietAlsa() {
#if defined(__linux__)
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
  if (!symbol) return;
  SetErrorHandler setHandler = nullptr;
  std::memcpy(&setHandler, &symbol, sizeof setHandler);  // a data pointer to a function's
  setHandler(SayNothing);
#endif
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct MixFormat {
  int rate = MIX_DEFAULT_FREQUENCY;
  int channels = 2;
};

// The format most of the folder's WAV files have: only their headers are read.
MixFormat MostCommonFormat(const std::filesystem::path& folder) {
  std::map<std::pair<int, int>, int> counts;
  std::error_code error;
  for (auto entry = std::filesystem::directory_iterator(folder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (entry->path().extension() != ".wav") continue;
    const Result<AudioClip> clip = LoadAudioClip(entry->path());
    if (clip && clip->sampleRate > 0)
      ++counts[{clip->sampleRate, std::clamp(clip->channels, 1, 2)}];
  }
  if (counts.empty()) return {};
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first.first, most->first.second};
}

std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The samples of a WAV file in memory (its data chunk, cut to whole frames), or nothing.
std::optional<std::pair<std::size_t, std::size_t>> DataChunk(const std::vector<unsigned char>& wav,
                                                             std::size_t frameBytes) {
  for (std::size_t at = 12; frameBytes > 0 && at + 8 <= wav.size();) {
    const std::size_t length = LittleEndian32(wav.data() + at + 4);
    if (std::memcmp(wav.data() + at, "data", 4) == 0) {
      const std::size_t bytes = std::min(length, wav.size() - at - 8);
      return std::pair{at + 8, bytes - bytes % frameBytes};
    }
    at += 8 + length + length % 2;
  }
  return std::nullopt;
}

// About 23 ms of sound per mixing round at any rate: what a 1024-frame buffer is at 44.1 kHz.
int BufferFrames(int rate) {
  int frames = 256;
  while (frames < 4096 && frames * 1000 < rate * 23) frames *= 2;
  return frames;
}
}  // namespace

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(
    Log& log, const std::filesystem::path& soundsFolder) {
  QuietAlsa();
  // As for the window: SIGINT and SIGTERM are the game's to handle, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const MixFormat format = MostCommonFormat(soundsFolder);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(format.rate, MIX_DEFAULT_FORMAT, format.channels, BufferFrames(format.rate)) !=
          0) {
    Failure failure{std::string("no sound: ") + Mix_GetError()};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(log));
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Channel SdlAudioDevice::OpenChannel() {
  auto freeSlot = std::find(open_.begin(), open_.end(), false);
  const auto channel = static_cast<Channel>(freeSlot - open_.begin());
  if (freeSlot == open_.end()) {
    open_.push_back(true);
    Mix_AllocateChannels(static_cast<int>(open_.size()));
  } else {
    *freeSlot = true;
  }
  return channel;
}

bool SdlAudioDevice::IsOpen(Channel channel) const {
  return channel >= 0 && static_cast<std::size_t>(channel) < open_.size() && open_[channel];
}

void SdlAudioDevice::CloseChannel(Channel channel) {
  if (!IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  if (Streams(channel)) EndStream();
  open_[channel] = false;
}

void SdlAudioDevice::EndStream() {
  Mix_HaltMusic();
  streaming_ = -1;
}

void SdlAudioDevice::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end() && found->second.clip.lock() == clip) return;
  Prepared prepared;
  prepared.clip = clip;
  if (clip->streamed) {
    prepared.music.reset(Mix_LoadMUS(clip->file.c_str()));
  } else if (clip->wav) {
    PrepareInMemory(*clip, prepared);
  } else {
    prepared.chunk.reset(Mix_LoadWAV(clip->file.c_str()));
  }
  if (!prepared.chunk && !prepared.music)
    log_.Error("cannot play the sound " + clip->file.string() + ": " + Mix_GetError());
  // A stale entry goes whole, its chunk before the bytes it may play from. A failed load is
  // remembered too, so it is reported once.
  if (found != chunks_.end()) chunks_.erase(found);
  chunks_.emplace(clip.get(), std::move(prepared));
}

// Samples in the device's own format are played from the clip's bytes, not from a copy.
void SdlAudioDevice::PrepareInMemory(const AudioClip& clip, Prepared& prepared) const {
  const auto samples = PlaysAsItIs(clip)
                           ? DataChunk(*clip.wav, static_cast<std::size_t>(clip.channels) * 2)
                           : std::nullopt;
  if (samples && samples->second > 0) {
    prepared.samples = clip.wav;
    // SDL_mixer only reads a chunk whose samples it did not allocate.
    auto* bytes = const_cast<unsigned char*>(clip.wav->data() + samples->first);
    prepared.chunk.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples->second)));
    if (prepared.chunk) return;
    prepared.samples = nullptr;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(clip.wav->data(), static_cast<int>(clip.wav->size()));
  prepared.chunk.reset(Mix_LoadWAV_RW(bytes, 1));
}

bool SdlAudioDevice::PlaysAsItIs(const AudioClip& clip) const {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  return clip.wav && Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16LSB &&
         clip.bitsPerSample == 16 && clip.sampleRate == rate && clip.channels == channels;
}

// The clip as prepared; one that never was gives nothing, said once.
const SdlAudioDevice::Prepared* SdlAudioDevice::Find(const AudioClip& clip) {
  auto found = chunks_.find(&clip);
  if (found != chunks_.end() && !found->second.clip.expired()) return &found->second;
  log_.Error("the sound " + clip.file.string() + " was played without being prepared");
  return nullptr;
}

void SdlAudioDevice::Start(Channel channel, const AudioClip& clip, bool loop, float volume) {
  if (!IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  if (Streams(channel)) EndStream();
  const Prepared* prepared = Find(clip);
  if (!prepared) return;
  if (prepared->music) {
    streaming_ = channel;
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(prepared->music.get(), loop ? -1 : 1);
  } else if (prepared->chunk) {
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, prepared->chunk.get(), loop ? -1 : 0);
  }
}

void SdlAudioDevice::Stop(Channel channel) {
  if (!IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  if (Streams(channel)) EndStream();
}

void SdlAudioDevice::SetVolume(Channel channel, float volume) {
  if (!IsOpen(channel)) return;
  if (Streams(channel)) Mix_VolumeMusic(MixerVolume(volume));
  Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(Channel channel) const {
  if (!IsOpen(channel)) return false;
  return Streams(channel) ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

}  // namespace tempo
