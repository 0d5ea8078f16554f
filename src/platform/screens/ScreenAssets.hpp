#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.hpp"

namespace tempo {

class AudioDevice;
struct AudioClip;
struct Rig;

// The files a content folder's screens name: rigs (rigs/NAME.json) and sound clips
// (sounds/NAME.wav, samples in memory), each loaded once for every screen and every build.
class ScreenAssets {
 public:
  // The content folder, the one that holds screens/, rigs/ and sounds/.
  void SetContentFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // For the game's own kinds of data file beside the screens.
  const std::filesystem::path& ContentFolder() const { return folder_; }

  Result<std::shared_ptr<const Rig>> LoadRig(std::string_view name);
  // Every clip given while a device is set is also made ready on it, so that a screen's first
  // frame can play it without reading or converting anything.
  Result<std::shared_ptr<const AudioClip>> LoadClip(std::string_view name);

  // Sets the device of the engine a screen is being built into, for the build's length.
  class PreparingOn {
   public:
    PreparingOn(ScreenAssets& assets, AudioDevice& device) : assets_(assets) {
      assets_.device_ = &device;
    }
    ~PreparingOn() { assets_.device_ = nullptr; }
    PreparingOn(const PreparingOn&) = delete;
    PreparingOn& operator=(const PreparingOn&) = delete;

   private:
    ScreenAssets& assets_;
  };

 private:
  std::filesystem::path folder_;
  AudioDevice* device_ = nullptr;
  std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace tempo
