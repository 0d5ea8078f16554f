#pragma once

#include <cstdint>
#include <string_view>

// A character scene of the play screen; its value is also the index of that scene's character
// and of its ending picture.
enum class PlayScene : std::int32_t { Scene1 = 0, Scene2 = 1, Scene3 = 2 };

constexpr std::string_view PlaySceneName(PlayScene scene) {
  switch (scene) {
    case PlayScene::Scene1:
      return "Scene1";
    case PlayScene::Scene2:
      return "Scene2";
    case PlayScene::Scene3:
      return "Scene3";
  }
  return "?";
}
