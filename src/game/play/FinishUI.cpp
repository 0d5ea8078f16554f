#include "game/play/FinishUI.hpp"

#include <cstddef>

#include "game/flow/GameOrganizer.hpp"

void FinishUI::SetNowSceneImage() {
  const auto scene = static_cast<std::size_t>(GameOrganizer::playScene);
  tempo::Image* image = finishImage.Get();
  if (image && scene < sprites.size()) image->sprite = sprites[scene];
}
