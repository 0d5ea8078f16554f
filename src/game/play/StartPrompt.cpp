#include "game/play/StartPrompt.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "game/play/CharacterBase.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/GameObject.hpp"

void StartPrompt::Update() {
  tempo::GameObject* shown = prompt.Get();
  if (!shown) return;
  const PlayManager* manager = PlayManager::playManager.Get();
  const CharacterBase* character = manager ? manager->NowCharacter() : nullptr;
  const bool waiting =
      character && character->IsInFirstAnimation() && GameOrganizer::gameMode == GameMode::Playing;
  if (shown->activeSelf() != waiting) shown->SetActive(waiting);
}
