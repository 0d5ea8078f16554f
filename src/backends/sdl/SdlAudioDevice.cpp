#include "backends/sdl/SdlAudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Log& log, std::string& error) {
  QuietAlsa();
  // As for the window: SIGINT and SIGTERM are the game's to handle, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no sound: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(log));
}

SdlAudioDevice::~SdlAudioDevice() {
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
  open_[channel] = false;
}

void SdlAudioDevice::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end() && found->second.clip.lock() == clip) return;
  Mix_Chunk* chunk = nullptr;
  if (clip->wav) {
    SDL_RWops* bytes = SDL_RWFromConstMem(clip->wav->data(), static_cast<int>(clip->wav->size()));
    chunk = Mix_LoadWAV_RW(bytes, 1);
  } else {
    chunk = Mix_LoadWAV(clip->file.c_str());
  }
  if (!chunk) log_.Error("cannot play the sound " + clip->file.string() + ": " + Mix_GetError());
  // A failed load is remembered too, so it is reported once.
  chunks_[clip.get()] = Prepared{clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)};
}

// The clip as prepared; one that never was gives nothing, said once.
Mix_Chunk* SdlAudioDevice::Samples(const AudioClip& clip) {
  auto found = chunks_.find(&clip);
  if (found != chunks_.end() && !found->second.clip.expired()) return found->second.chunk.get();
  log_.Error("the sound " + clip.file.string() + " was played without being prepared");
  return nullptr;
}

void SdlAudioDevice::Start(Channel channel, const AudioClip& clip, bool loop, float volume) {
  if (!IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  Mix_Chunk* chunk = Samples(clip);
  if (!chunk) return;
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::Stop(Channel channel) {
  if (IsOpen(channel)) Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(Channel channel, float volume) {
  if (IsOpen(channel)) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(Channel channel) const {
  return IsOpen(channel) && Mix_Playing(channel) != 0;
}

}  // namespace tempo
