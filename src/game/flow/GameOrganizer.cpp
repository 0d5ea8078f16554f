/*
 * Gives both statics their starting values through ResetWithGame, which is also handed each
 * variable itself.
 */
#include "game/flow/GameOrganizer.hpp"

#include "game/ProcessState.hpp"

GameMode GameOrganizer::gameMode = ResetWithGame(gameMode, GameMode::Comic);
PlayScene GameOrganizer::playScene = ResetWithGame(playScene, PlayScene::Scene1);
