/*
 * Sets the ending image by scene number; the unsigned bounds check also turns a negative number
 * away.
 */
#include "game/play/FinishUI.hpp"

#include <cstddef>

#include "game/flow/GameOrganizer.hpp"

void FinishUI::SetNowSceneImage() {
  const auto scene = static_cast<std::size_t>(GameOrganizer::playScene);
  if (scene < sprites.size()) finishImage->sprite = sprites[scene];
}
