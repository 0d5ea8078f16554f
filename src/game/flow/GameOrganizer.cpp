#include "game/flow/GameOrganizer.hpp"

GameMode GameOrganizer::gameMode = GameMode::Comic;
PlayScene GameOrganizer::playScene = PlayScene::Scene1;
