#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.hpp"

namespace tempo {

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
};

// Reads a clip's name and length from a WAV file (RIFF, integer PCM). Only the header and the
// chunk sizes are read. A missing, unreadable or malformed file gives a failure that names the
// file and what is wrong with it.
Result<AudioClip> LoadAudioClip(const std::filesystem::path& file);
// The same, and the file's bytes read into the clip (`wav`): what the clip library loads.
Result<AudioClip> LoadAudioClipSamples(const std::filesystem::path& file);

}  // namespace tempo
