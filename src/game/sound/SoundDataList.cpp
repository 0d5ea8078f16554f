/*
 * Turns a JSON sound list into SoundData entries with their clips attached. SoundDataListField
 * takes the list's name from a screen's field and calls ReadSoundDataList, which parses the file
 * and passes each array element to ReadEntry. There the fields are checked as text first, then
 * turned into enum values, and only then is the clip loaded, through a cache that lasts for one
 * list. The first failure ends the read, so a caller gets the whole list or a message, not a
 * partial list.
 */
#include "game/sound/SoundDataList.hpp"

#include <map>
#include <string_view>

#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

using tempo::Failure;
using tempo::Json;

// One entry of the file, checked field by field; `where` names it in every failure.
class EntryReader {
 public:
  // Keeps a reference to the entry, so the parsed document must outlive the reader.
  EntryReader(const Json& json, std::string where) : json_(json), where_(std::move(where)) {}

  // The first failure, if any.
  const tempo::Status& status() const { return status_; }

  // An empty string counts as a wrong value, not as a missing one. After a failure the caller gets
  // an empty string and must look at status() before using it.
  std::string Text(const char* key) {
    auto it = json_.find(key);
    if (it != json_.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
      return it->get<std::string>();
    Fail(key, it == json_.end() ? "missing" : "expected a name");
    return {};
  }

  // Refusing unknown keys makes a misspelt field an error instead of silently ignoring it.
  void CheckKnownKeys() {
    for (const auto& [key, value] : json_.items()) {
      if (key != "name" && key != "type" && key != "audioClip")
        Fail(key.c_str(), "not a field of a sound entry");
    }
  }

  void Fail(const char* key, const std::string& problem) {
    // Later problems are dropped, so the order of the checks decides what is reported: an entry
    // with "typ" for "type" fails as "type" missing, not as an unknown "typ".
    if (status_) status_ = Failure{where_ + ", field \"" + key + "\": " + problem};
  }

 private:
  const Json& json_;
  std::string where_;
  tempo::Status status_;
};

// As every content file is read: a regular file only (a FIFO would hold the start until
// something wrote to it), parsed with the depth bound and refusing a key given twice.
tempo::Result<Json> ReadJson(const std::filesystem::path& file) {
  const tempo::Result<std::string> text = tempo::ReadFile(file);
  // The messages here have no subject, since ReadSoundDataList puts "sound list NAME.json " in
  // front of them.
  if (!text) return Failure{"cannot be read: " + text.error()};
  tempo::Result<Json> json = tempo::ParseJson(*text);
  if (!json) {
    constexpr std::string_view kMalformed = "not valid JSON";
    // Picks the verb that fits the parser's text: "is not valid JSON..." for a syntax error, "is
    // refused: ..." for any other reason.
    const bool malformed = json.error().starts_with(kMalformed);
    return Failure{(malformed ? "is " : "is refused: ") + json.error()};
  }
  return json;
}

// Clips by name, so that entries sharing a sound share one clip.
class ClipsByName {
 public:
  explicit ClipsByName(const SoundClipLoader& load) : load_(load) {}
  tempo::Result<std::shared_ptr<const tempo::AudioClip>> Get(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second;
    auto clip = load_(name);
    // Only a loaded clip is remembered; a failed name would be tried again.
    if (clip) clips_.emplace(name, *clip);
    return clip;
  }

 private:
  const SoundClipLoader& load_;
  std::map<std::string, std::shared_ptr<const tempo::AudioClip>> clips_;
};

tempo::Result<SoundData> ReadEntry(const Json& json, const std::string& where, ClipsByName& clips) {
  if (!json.is_object()) return Failure{where + " is not a JSON object"};
  EntryReader entry(json, where);
  SoundData data;
  const std::string name = entry.Text("name");
  const std::string type = entry.Text("type");
  const std::string clip = entry.Text("audioClip");
  entry.CheckKnownKeys();
  if (!entry.status()) return Failure{entry.status().error()};
  if (auto known = SoundClipFromName(name)) {
    data.name = *known;
  } else {
    return Failure{where + ", field \"name\": \"" + name + "\" is not a sound identifier"};
  }
  if (auto known = SoundStyleFromName(type)) {
    data.type = *known;
  } else {
    return Failure{where + ", field \"type\": \"" + type + "\" is not a sound style"};
  }
  tempo::Result<std::shared_ptr<const tempo::AudioClip>> audioClip = clips.Get(clip);
  if (!audioClip) return Failure{where + ", field \"audioClip\": " + audioClip.error()};
  data.audioClip = std::move(*audioClip);
  return data;
}

}  // namespace

tempo::Result<SoundDataList> ReadSoundDataList(const std::filesystem::path& file,
                                               const SoundClipLoader& loadClip) {
  const std::string prefix = "sound list " + file.filename().string();
  tempo::Result<Json> json = ReadJson(file);
  if (!json) return Failure{prefix + " " + json.error()};
  // A document that is not an object yields end(), so one test covers it and the missing key,
  // before the iterator is dereferenced.
  auto entries = json->is_object() ? json->find("soundDataList") : json->end();
  if (entries == json->end() || !entries->is_array())
    return Failure{prefix + " needs a \"soundDataList\" list"};
  ClipsByName clips(loadClip);
  SoundDataList list;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    // Entries are counted from 0, so the second one is reported as "entry 1".
    const std::string where = prefix + ", entry " + std::to_string(i);
    tempo::Result<SoundData> entry = ReadEntry((*entries)[i], where, clips);
    if (!entry) return Failure{entry.error()};
    list.soundDataList.push_back(std::move(*entry));
  }
  return list;
}

tempo::Result<std::shared_ptr<const tempo::AudioClip>> LoadSoundClip(
    const std::filesystem::path& contentFolder, const std::string& name) {
  tempo::Result<tempo::AudioClip> clip =
      tempo::LoadAudioClip(contentFolder / "sounds" / (name + ".wav"));
  if (!clip) return Failure{clip.error()};
  return std::make_shared<const tempo::AudioClip>(std::move(*clip));
}

SoundDataList SoundDataListField(tempo::FieldBinder& binder, std::string_view key) {
  std::string name;
  binder.Field(key, name);
  // An empty name gives an empty list without a failure being raised here.
  if (name.empty()) return {};
  tempo::ScreenAssets* assets = binder.assets();
  if (!assets) {
    binder.Fail(key, "sound lists cannot be loaded here");
    return {};
  }
  // Through the screens' assets: each clip is read once for every list and screen.
  tempo::Result<SoundDataList> list =
      ReadSoundDataList(assets->ContentFolder() / (name + ".json"),
                        [assets](const std::string& clip) { return assets->LoadClip(clip); });
  if (!list) {
    binder.Fail(key, list.error());
    return {};
  }
  return std::move(*list);
}
