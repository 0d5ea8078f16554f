#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.hpp"

namespace tempo {

// Clips longer than this (the music) are streamed from their file while they play instead of
// being held in memory; everything shorter is read once and kept.
inline constexpr float kStreamedClipSeconds = 6;

// A sound of the content folder, as the game knows it: a name and a length, and, when it was
// loaded with its samples, the whole file in memory, so that a device can make it ready to play
// without reading anything more.
struct AudioClip {
  std::string name;            // the file name without its extension, e.g. "SoSweet"
  std::filesystem::path file;  // the sound file the clip came from
  float length = 0;            // seconds
  int sampleRate = 0;          // sample frames per second
  int channels = 0;            // 1 mono, 2 stereo
  int bitsPerSample = 0;
  std::shared_ptr<const std::vector<unsigned char>> wav;  // the file's bytes, or none
  bool streamed = false;  // played from `file` as it plays; `wav` is then none
};

// Reads a clip's name and length from a WAV file (RIFF, integer PCM). Only the header and the
// chunk sizes are read. A missing, unreadable or malformed file gives a failure that names the
// file and what is wrong with it.
Result<AudioClip> LoadAudioClip(const std::filesystem::path& file);
// The same, and the file's bytes read into the clip (`wav`): what the clip library loads. A clip
// longer than kStreamedClipSeconds keeps no bytes and is marked `streamed` instead.
Result<AudioClip> LoadAudioClipSamples(const std::filesystem::path& file);

}  // namespace tempo
