#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/rig/RigLoader.hpp"

// A small rig for the rig tests: bones listed children first (the loader must reorder them), two
// plain parts and one picture, and the game's UTF-8 animation names.
//   root ─ body (0, 20) ─ arm (0, 10) ─ hand (10, 0)
inline constexpr const char* kTestRigJson = R"({
  "bones": [
    {"name": "hand", "parent": "arm", "position": [10, 0]},
    {"name": "arm", "parent": "body", "position": [0, 10]},
    {"name": "root"},
    {"name": "body", "parent": "root", "position": [0, 20]}
  ],
  "parts": [
    {"name": "head", "bone": "body", "sprite": "face", "size": [8, 8], "offset": [0, 14], "order": 2},
    {"name": "torso", "bone": "body", "color": [1, 0, 0], "size": [10, 20], "order": 1},
    {"name": "sleeve", "bone": "arm", "color": [0, 0, 1, 0.5], "size": [10, 2], "offset": [5, 0],
     "order": 1}
  ],
  "animations": {
    "B前": {"duration": 1, "bones": {
      "arm": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 90}]}},
    "B後": {"duration": 0.5, "bones": {
      "body": [{"time": 0.25, "position": [0, 20]}, {"time": 0.5, "position": [0, 30], "scale": 2}]}},
    "B開始": {"duration": 0.4},
    "B開始後": {"duration": 0.3}
  }
})";

inline std::shared_ptr<const tempo::Rig> LoadTestRig() {
  auto result = tempo::LoadRig(kTestRigJson, "test-rig.json");
  EXPECT_TRUE(result) << result.error();
  return result ? *result : nullptr;
}
