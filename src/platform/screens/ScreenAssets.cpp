/*
 * Loads rigs and sound clips by name from the content folder and shares one cached object for each
 * name between all who ask.
 */
#include "platform/screens/ScreenAssets.hpp"

#include "platform/AudioClip.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/rig/RigLoader.hpp"

namespace tempo {

Result<std::shared_ptr<const Rig>> ScreenAssets::LoadRig(std::string_view name) {
  auto found = rigs_.find(name);
  if (found != rigs_.end()) return found->second;
  Result<std::shared_ptr<const Rig>> loaded =
      LoadRigFile(folder_ / "rigs" / (std::string(name) + ".json"));
  // Only a success is kept, so a name that failed is read again at the next request.
  if (loaded) rigs_.emplace(std::string(name), *loaded);
  return loaded;
}

Result<std::shared_ptr<const AudioClip>> ScreenAssets::LoadClip(std::string_view name) {
  auto found = clips_.find(name);
  std::shared_ptr<const AudioClip> clip;
  if (found != clips_.end()) {
    clip = found->second;
  } else {
    Result<AudioClip> loaded =
        LoadAudioClipSamples(folder_ / "sounds" / (std::string(name) + ".wav"));
    if (!loaded) return Failure{loaded.error()};
    clip = std::make_shared<const AudioClip>(std::move(*loaded));
    clips_.emplace(std::string(name), clip);
  }
  // Done for a cached clip too, which may have been loaded while another device, or none, was set.
  if (device_) device_->Prepare(clip);
  return clip;
}

}  // namespace tempo
