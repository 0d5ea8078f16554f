/*
 * Plays Mirel's voice line with a subtitle in the chosen language and repeats it for as long as
 * Speak keeps being called. isPlayVoiceB guards the whole run: PlayVoiceB sets it, the end of the
 * sequence clears it, and OnDisable clears it early.
 */
#include "game/play/SceneCharacter1.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"

void SceneCharacter1::Speak() {
  if (!isPlayVoiceB) PlayVoiceB();
}

tempo::GameObject* SceneCharacter1::SubtitleTemplate() const {
  const std::string& language = DataManager::data->selectLang;
  if (language == "J") return SubtitleJ.Get();
  if (language == "E") return SubtitleE.Get();
  if (language == "C1") return SubtitleC1.Get();
  if (language == "C2") return SubtitleC2.Get();
  return nullptr;
}

void SceneCharacter1::PlayVoiceB() {
  isPlayVoiceB = true;
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->PlaySound(SoundClip::Vm001_001_re);
  }
  // Without a subtitle for the language the voice plays alone and the flag stays set.
  tempo::GameObject* subtitle = SubtitleTemplate();
  if (!subtitle) return;
  // The copy becomes a sibling of the character, so PlayManager::ChangeCharacter, which switches
  // off the whole container, hides it too.
  tempo::GameObject& copy = engine().Instantiate(*subtitle, gameObject().parent());
  copy.SetActive(true);
  tempo::Image* image = copy.GetComponent<tempo::Image>();
  if (!image) return;
  tempo::Sequence sequence;
  // Fade in 1 second, hold 3, fade out 1, then a pause of 2: the line can start again after 7
  // seconds.
  sequence.Append(image->FadeAlphaTo(1, 1))
      .AppendInterval(3)
      .Append(image->FadeAlphaTo(0, 1))
      .AppendCallback([this, shown = copy.handle()] {
        // The handle is checked because the copy may be gone by then.
        if (tempo::GameObject* object = shown.Get()) engine().Destroy(*object);
      })
      .AppendInterval(2)
      .AppendCallback([this] { isPlayVoiceB = false; });
  voiceTween = engine().tweens().Play(*this, std::move(sequence));
}

void SceneCharacter1::OnDisable() {
  if (!isPlayVoiceB) return;
  isPlayVoiceB = false;
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->StopVoice();
  // Stopped, not completed: the remaining steps do not run.
  voiceTween.Stop();
}
