/*
 * Works out each frame whether the prompt should show and switches it only on a change; outside
 * Playing, as while a restart fades, it is hidden.
 */
#include "game/play/StartPrompt.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "game/play/CharacterBase.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/GameObject.hpp"

void StartPrompt::Update() {
  const PlayManager* manager = PlayManager::playManager.Get();
  const CharacterBase* character = manager ? manager->NowCharacter() : nullptr;
  const bool waiting =
      character && character->IsInFirstAnimation() && GameOrganizer::gameMode == GameMode::Playing;
  if (prompt->activeSelf() != waiting) prompt->SetActive(waiting);
}
