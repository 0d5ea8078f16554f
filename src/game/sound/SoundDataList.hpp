#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/sound/SoundClip.hpp"
#include "game/sound/SoundStyle.hpp"
#include "platform/AudioClip.hpp"
#include "platform/Result.hpp"
#include "platform/screens/FieldBinder.hpp"

// One entry of the sound list: the identifier it is registered under, the kind of channel it
// plays on, and the sound itself.
struct SoundData {
  SoundClip name = SoundClip::SoSweet;
  SoundStyle type = SoundStyle::BGM;
  std::shared_ptr<const tempo::AudioClip> audioClip;
};

// The sound list, a data file of the content folder (NAME.json beside screens/):
//
//   {"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet"}, ...]}
//
// `name` is a SoundClip, `type` a SoundStyle, both by their names; `audioClip` names a sound of
// the content's sounds/ folder without its extension. Entries keep the file's order.
class SoundDataList {
 public:
  std::vector<SoundData> soundDataList;
};

// Gives the clip of that name (never null), or the reason why not.
using SoundClipLoader =
    std::function<tempo::Result<std::shared_ptr<const tempo::AudioClip>>(const std::string& name)>;

// Reads a sound list file; a clip named by several entries is loaded once and shared. The
// failure names the file, the entry and the field.
tempo::Result<SoundDataList> ReadSoundDataList(const std::filesystem::path& file,
                                               const SoundClipLoader& loadClip);

// The clip sounds/NAME.wav of a content folder, as its header describes it.
tempo::Result<std::shared_ptr<const tempo::AudioClip>> LoadSoundClip(
    const std::filesystem::path& contentFolder, const std::string& name);

// The sound list named by the field `key`, with its clips, from the content of the screen being
// built; a missing or broken list fails the screen, naming the field.
SoundDataList SoundDataListField(tempo::FieldBinder& binder, std::string_view key);
