#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/SingleInstance.hpp"
#include "game/sound/SoundClip.hpp"
#include "game/sound/SoundDataList.hpp"
#include "game/sound/SoundStyle.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Handle.hpp"
#include "platform/Listeners.hpp"
#include "platform/screens/FieldBinder.hpp"

// Plays every sound of the game by its identifier, on five kinds of channel: looping music,
// looping background voice, a voice, a looping background effect and a pool of five effects.
// Each channel's volume is a base volume of the manager times one of the player's volume rates.
// The first instance is kept across screens, with its channels and its fades; later ones
// destroy themselves.
class SoundManager : public tempo::ComponentOf<SoundManager>,
                     public SingleInstance<SoundManager, Kept::AcrossScreens> {
 public:
  std::string_view TypeName() const override { return "SoundManager"; }
  void BindFields(tempo::FieldBinder& b) override;

  static constexpr auto& soundManager = instance;

  // Raised with every request to play, stop or fade made of the manager, in the words of the
  // state dump's events ("play SoSweet", "stop BGM", "fade BGM 0 1.5"). Held by the class, not
  // the instance: the event journal subscribes before the first screen makes the manager.
  static tempo::Listeners<std::string_view> events;

  SoundDataList soundDataList;
  // While false no sound is started.
  bool isPlaySound = true;

  void Awake() override;

  void PlaySound(SoundClip name);
  void PlaySound(const SoundData& soundData);
  void SetVolume();
  void StopBGM();
  void StopBGVoice();
  void StopVoice();
  void StopBGSE();
  void StopAllSE();
  // Fades the channel from its volume now to its full level times `volume` (0 silences it, 1
  // gives base times rate) over `duration` seconds, with the tweens' default easing. A fade
  // does not stop one already running on the channel: while both run, the later one wins.
  void BGMFade(float volume, float duration);
  void BGVoiceFade(float volume, float duration);
  void BGSEFade(float volume, float duration);

  // The channels in the order they are made: music, background voice, voice, background
  // effect, then the five effect sources.
  static constexpr std::size_t kPoolSize = 5;
  static constexpr std::size_t kChannelCount = 4 + kPoolSize;
  static constexpr std::array<std::string_view, kChannelCount> kChannelNames{
      "BGM", "BGVoice", "Voice", "BGSE", "SE", "SE", "SE", "SE", "SE"};
  // A channel as the state dump shows it; the clip is the identifier of the entry put on the
  // channel last. Absent on a manager that destroyed itself.
  struct ChannelState {
    std::optional<SoundClip> clip;
    bool playing = false;
    float volume = 0;
  };
  std::optional<ChannelState> Channel(std::size_t index) const;

 private:
  using Source = tempo::Handle<tempo::AudioSource>;

  void MakeChannels();
  Source AddSource(bool loop);
  void RegisterSounds();
  void PlayOnChannel(const SoundData& soundData);
  void PlayBGM(const SoundData& soundData);
  void PlaySE(const SoundData& soundData);
  void Replay(std::size_t index, const SoundData& soundData);
  std::optional<std::size_t> GetUnusedSource(SoundStyle soundStyle) const;
  const Source& SourceAt(std::size_t index) const;
  void Stop(std::size_t index);
  void Fade(std::size_t index, float level, float volume, float duration);
  bool Listened() const;
  void Report(const std::string& event) const;

  std::map<SoundClip, SoundData> soundDictionary;
  Source BGMSource;
  Source BGVoiceSource;
  Source VoiceSource;
  Source BGSESource;
  std::array<Source, kPoolSize> SESourceList;
  std::array<std::optional<SoundClip>, kChannelCount> clipOnChannel;

  float BGMVolume = 0.2f;
  float BGVoiceVolume = 0.4f;
  float VOICEVolume = 0.5f;
  float SEVolume = 0.8f;  // the background effect's and every pool source's
};
