#include "game/sound/SoundManager.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "game/sound/VolumeRates.hpp"

tempo::Listeners<std::string_view> SoundManager::events;

namespace {

constexpr std::size_t kBGM = 0;
constexpr std::size_t kBGVoice = 1;
constexpr std::size_t kVoice = 2;
constexpr std::size_t kBGSE = 3;
constexpr std::size_t kFirstSE = 4;

// Floats as the state dump writes them: the shortest text that reads back to the same value.
std::string Shortest(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

void SoundManager::BindFields(tempo::FieldBinder& b) {
  soundDataList = SoundDataListField(b, "soundDataList");
  b.Field("isPlaySound", isPlaySound);
}

// --------------------------------------------------------------------------------------------
// Creation

void SoundManager::Awake() {
  if (!SetSingleton()) return;
  MakeChannels();
  SetVolume();
  RegisterSounds();
}

void SoundManager::MakeChannels() {
  BGMSource = AddSource(true);
  BGVoiceSource = AddSource(true);
  VoiceSource = AddSource(false);
  BGSESource = AddSource(true);
  for (Source& source : SESourceList) source = AddSource(false);
}

SoundManager::Source SoundManager::AddSource(bool loop) {
  auto& source = gameObject().AddComponent<tempo::AudioSource>();
  source.SetLoop(loop);
  return tempo::HandleTo(source);
}

// A second entry for an identifier is left out with an error, and registration goes on with
// the entries after it rather than ending there: one slip in the list then costs one sound,
// not every sound after it.
void SoundManager::RegisterSounds() {
  for (const SoundData& data : soundDataList.soundDataList) {
    if (!soundDictionary.emplace(data.name, data).second)
      engine().log().Error("the sound list has a second entry for " + SoundClipText(data.name) +
                           "; the first one is kept");
  }
}

// --------------------------------------------------------------------------------------------
// Playing

void SoundManager::PlaySound(SoundClip name) {
  if (Listened()) Report("play " + SoundClipText(name));
  auto found = soundDictionary.find(name);
  if (found == soundDictionary.end()) {
    engine().log().Warning("その別名は登録されていません:" + SoundClipText(name));
    return;
  }
  PlayOnChannel(found->second);
}

void SoundManager::PlaySound(const SoundData& soundData) {
  if (Listened()) Report("play " + SoundClipText(soundData.name));
  PlayOnChannel(soundData);
}

// Playing never changes a volume: a channel keeps what SetVolume or its last fade gave it.
void SoundManager::PlayOnChannel(const SoundData& soundData) {
  if (!isPlaySound || !BGMSource) return;
  switch (soundData.type) {
    case SoundStyle::BGM:
      return PlayBGM(soundData);
    case SoundStyle::SE:
      return PlaySE(soundData);
    case SoundStyle::VOICE:
      return Replay(kVoice, soundData);
    case SoundStyle::BGVOICE:
      return Replay(kBGVoice, soundData);
    case SoundStyle::BGSE:
      return Replay(kBGSE, soundData);
  }
}

// The music already playing goes on from where it is; any other replaces it at once.
void SoundManager::PlayBGM(const SoundData& soundData) {
  if (BGMSource->isPlaying() && BGMSource->clip() == soundData.audioClip) return;
  Replay(kBGM, soundData);
}

// With every pool source busy, the effect is dropped.
void SoundManager::PlaySE(const SoundData& soundData) {
  if (auto index = GetUnusedSource(soundData.type)) Replay(kFirstSE + *index, soundData);
}

// From the start, also when the same clip is playing there.
void SoundManager::Replay(std::size_t index, const SoundData& soundData) {
  tempo::AudioSource& source = *SourceAt(index);
  source.SetClip(soundData.audioClip);
  source.Play();
  clipOnChannel[index] = soundData.name;
}

// The lowest-numbered idle pool source, whatever the style.
std::optional<std::size_t> SoundManager::GetUnusedSource(SoundStyle) const {
  for (std::size_t i = 0; i < SESourceList.size(); ++i) {
    if (!SESourceList[i]->isPlaying()) return i;
  }
  return std::nullopt;
}

const SoundManager::Source& SoundManager::SourceAt(std::size_t index) const {
  switch (index) {
    case kBGM:
      return BGMSource;
    case kBGVoice:
      return BGVoiceSource;
    case kVoice:
      return VoiceSource;
    case kBGSE:
      return BGSESource;
    default:
      return SESourceList[index - kFirstSE];
  }
}

// --------------------------------------------------------------------------------------------
// Volumes

void SoundManager::SetVolume() {
  if (!BGMSource) return;
  const VolumeRates rates = CurrentVolumeRates();
  BGMSource->SetVolume(BGMVolume * rates.bgmVolumeRate);
  BGVoiceSource->SetVolume(BGVoiceVolume * rates.voiceVolumeRate);
  VoiceSource->SetVolume(VOICEVolume * rates.voiceVolumeRate);
  BGSESource->SetVolume(SEVolume * rates.seVolumeRate);
  for (const Source& source : SESourceList) source->SetVolume(SEVolume * rates.seVolumeRate);
}

void SoundManager::BGMFade(float volume, float duration) {
  Fade(kBGM, BGMVolume * CurrentVolumeRates().bgmVolumeRate, volume, duration);
}

void SoundManager::BGVoiceFade(float volume, float duration) {
  Fade(kBGVoice, BGVoiceVolume * CurrentVolumeRates().voiceVolumeRate, volume, duration);
}

void SoundManager::BGSEFade(float volume, float duration) {
  Fade(kBGSE, SEVolume * CurrentVolumeRates().seVolumeRate, volume, duration);
}

// The tween belongs to the manager, which outlives every screen: a fade started on one screen
// runs on into the next.
void SoundManager::Fade(std::size_t index, float level, float volume, float duration) {
  if (Listened())
    Report("fade " + std::string(kChannelNames[index]) + " " + Shortest(volume) + " " +
           Shortest(duration));
  if (tempo::AudioSource* source = SourceAt(index).Get())
    engine().tweens().Play(*this, source->FadeVolumeTo(level * volume, duration));
}

// --------------------------------------------------------------------------------------------
// Stopping

void SoundManager::StopBGM() {
  Stop(kBGM);
}

void SoundManager::StopBGVoice() {
  Stop(kBGVoice);
}

void SoundManager::StopVoice() {
  Stop(kVoice);
}

void SoundManager::StopBGSE() {
  Stop(kBGSE);
}

void SoundManager::StopAllSE() {
  if (Listened()) Report("stop SE");
  for (const Source& source : SESourceList) {
    if (source && source->isPlaying()) source->Stop();
  }
}

void SoundManager::Stop(std::size_t index) {
  if (Listened()) Report("stop " + std::string(kChannelNames[index]));
  if (tempo::AudioSource* source = SourceAt(index).Get()) source->Stop();
}

// --------------------------------------------------------------------------------------------
// What the state dump shows

std::optional<SoundManager::ChannelState> SoundManager::Channel(std::size_t index) const {
  const tempo::AudioSource* source = index < kChannelCount ? SourceAt(index).Get() : nullptr;
  if (!source) return std::nullopt;
  return ChannelState{clipOnChannel[index], source->isPlaying(), source->volume()};
}

// Callers build the text only while someone listens, so that playing allocates nothing.
bool SoundManager::Listened() const {
  return !events.empty();
}

void SoundManager::Report(const std::string& event) const {
  events.Invoke(event);
}
