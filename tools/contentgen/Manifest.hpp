#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

struct PictureEntry {
  std::string file;  // relative to the content folder, e.g. "pictures/comic/story_w1_J.png"
  int width = 0, height = 0;
  std::string language;  // "J", "E", "C1", "C2", or empty for every language
  std::string shows;
};

struct SoundEntry {
  std::string id;     // the sound identifier, e.g. "SoSweet"
  std::string file;   // e.g. "sounds/SoSweet.wav"
  std::string style;  // BGM, SE, VOICE, BGVOICE or BGSE: the channel kind it is meant for
  bool loop = false;
  int sampleRate = 0;
  long samples = 0;
  float peak = 0, rms = 0;
  std::string shows;
};

struct RigEntry {
  std::string file;  // e.g. "rigs/Mirel.json"
  std::vector<std::string> animations;
  std::string shows;
};

// What the tool wrote, saved as manifest.json next to it so that tests and tools can check the
// folder without knowing how it was made.
class Manifest {
 public:
  void Add(PictureEntry entry) { pictures_.push_back(std::move(entry)); }
  void Add(SoundEntry entry) { sounds_.push_back(std::move(entry)); }
  void Add(RigEntry entry) { rigs_.push_back(std::move(entry)); }
  const std::vector<PictureEntry>& pictures() const { return pictures_; }
  const std::vector<SoundEntry>& sounds() const { return sounds_; }
  const std::vector<RigEntry>& rigs() const { return rigs_; }
  bool Save(const std::filesystem::path& file) const;

 private:
  std::vector<PictureEntry> pictures_;
  std::vector<SoundEntry> sounds_;
  std::vector<RigEntry> rigs_;
};

}  // namespace contentgen
