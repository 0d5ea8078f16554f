#include "platform/screens/ScreenLibrary.hpp"

#include <algorithm>
#include <memory>

#include "platform/Files.hpp"
#include "platform/rig/RigLoader.hpp"

namespace tempo {

namespace {

// Every "{lang}" in the text, once: the search goes on after the code, which may contain one.
void ReplaceLanguage(std::string& text, const std::string& code) {
  constexpr std::string_view kPlaceholder = "{lang}";
  for (std::size_t at = 0; (at = text.find(kPlaceholder, at)) != std::string::npos;) {
    text.replace(at, kPlaceholder.size(), code);
    at += code.size();
  }
}

// In place, so that each level of a deep screen is visited once rather than copied again.
void Substitute(Json& json, const std::string& code) {
  if (json.is_string()) {
    ReplaceLanguage(json.get_ref<std::string&>(), code);
  } else if (json.is_structured()) {
    for (Json& item : json) Substitute(item, code);
  }
}

// Objects of one screen under construction, found by the paths a screen file uses.
class TreeResolver final : public ObjectResolver {
 public:
  explicit TreeResolver(const std::vector<GameObject*>& roots) : roots_(roots) {}

  GameObject* Find(std::string_view path) const override {
    if (path.find('/') != std::string_view::npos) return FindChain(path);
    std::vector<GameObject*> matches;
    for (GameObject* root : roots_) Collect(*root, path, matches);
    return matches.size() == 1 ? matches.front() : nullptr;
  }
  // Depth first, each object before its children, roots in order: as the engine searches.
  GameObject* FindTagged(std::string_view tag) const override {
    for (GameObject* root : roots_) {
      if (GameObject* found = FirstTagged(*root, tag)) return found;
    }
    return nullptr;
  }

 private:
  GameObject* FindChain(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto root = std::find_if(roots_.begin(), roots_.end(),
                             [&](GameObject* r) { return r->name() == first; });
    GameObject* object = root == roots_.end() ? nullptr : *root;
    std::string_view rest = path.substr(slash + 1);
    while (object && !rest.empty()) {
      const auto next = rest.find('/');
      object = object->FindChild(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return object;
  }
  static GameObject* FirstTagged(GameObject& object, std::string_view tag) {
    if (object.tag() == tag) return &object;
    for (const auto& child : object.children()) {
      if (GameObject* found = FirstTagged(*child, tag)) return found;
    }
    return nullptr;
  }
  static void Collect(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
    if (object.name() == name) out.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, name, out);
  }
  const std::vector<GameObject*>& roots_;
};

struct Builder {
  const ComponentRegistry& registry;
  const std::string& file;
  Engine& engine;
  ScreenAssets& assets;
  std::vector<std::unique_ptr<FieldBinder>> binders;
  std::vector<GameObject*> roots;

  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw ScreenError(file + ", " + where + ": " + problem);
  }

  void Object(const Json& json, GameObject* parent, const std::string& parentPath) {
    if (!json.is_object()) Fail("under \"" + parentPath + "\"", "an object must be a JSON object");
    auto name = json.find("name");
    if (name == json.end() || !name->is_string())
      Fail("under \"" + parentPath + "\"", "an object needs a \"name\" text");
    const std::string path =
        (parentPath.empty() ? "" : parentPath + "/") + name->get<std::string>();
    const std::string where = "object \"" + path + "\"";
    for (const auto& [key, value] : json.items()) {
      if (key != "name" && key != "tag" && key != "active" && key != "components" &&
          key != "children")
        Fail(where, "unknown key \"" + key + "\"");
    }
    GameObject& object = engine.CreateObject(name->get<std::string>(), parent);
    if (!parent) roots.push_back(&object);
    if (auto tag = json.find("tag"); tag != json.end()) {
      if (!tag->is_string()) Fail(where + ", field \"tag\"", "expected a text");
      object.SetTag(tag->get<std::string>());
    }
    if (auto active = json.find("active"); active != json.end()) {
      if (!active->is_boolean()) Fail(where + ", field \"active\"", "expected true or false");
      object.SetActive(active->get<bool>());
    }
    for (const Json& component : List(json, "components", where))
      Component(component, object, where);
    for (const Json& child : List(json, "children", where)) Object(child, &object, path);
  }

  const Json& List(const Json& json, const char* key, const std::string& where) const {
    static const Json empty = Json::array();
    auto it = json.find(key);
    if (it == json.end()) return empty;
    if (!it->is_array()) Fail(where + ", field \"" + key + "\"", "expected a list");
    return *it;
  }

  void Component(const Json& json, GameObject& object, const std::string& objectWhere) {
    auto type = json.is_object() ? json.find("type") : json.end();
    if (type == json.end() || !type->is_string())
      Fail(objectWhere, "a component needs a \"type\" text");
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::Entry* entry = registry.Find(typeName);
    if (!entry) Fail(objectWhere + ", field \"type\"", "unknown component \"" + typeName + "\"");
    tempo::Component& component = object.AttachComponent(entry->create());
    component.SetExecutionOrder(entry->executionOrder);
    auto binder = std::make_unique<FieldBinder>(json, file + ", " + objectWhere + ", " + typeName,
                                                &assets, &registry);
    int order = entry->executionOrder;
    binder->Field("executionOrder", order);
    component.SetExecutionOrder(order);
    component.BindFields(*binder);
    binder->CheckAllKeysUsed({"type"});
    binders.push_back(std::move(binder));
  }

  void ResolveReferences() {
    const TreeResolver resolver(roots);
    for (const auto& binder : binders) binder->ResolveReferences(resolver);
  }

  std::vector<FieldBinder::ScreenNameUse> ScreenNames() const {
    std::vector<FieldBinder::ScreenNameUse> names;
    for (const auto& binder : binders)
      names.insert(names.end(), binder->screenNames().begin(), binder->screenNames().end());
    return names;
  }
};

// What one build loads: rigs and clips from the library's caches. A clip is made ready on the
// building engine's sound device at once, so that the screen's first frame can play it without
// reading or converting anything.
class BuildAssets final : public ScreenAssets {
 public:
  BuildAssets(ScreenAssets& cache, AudioDevice& device) : cache_(cache), device_(device) {}
  std::shared_ptr<const Rig> LoadRig(std::string_view name, std::string& error) override {
    return cache_.LoadRig(name, error);
  }
  std::shared_ptr<const AudioClip> LoadClip(std::string_view name, std::string& error) override {
    auto clip = cache_.LoadClip(name, error);
    if (clip) device_.Prepare(clip);
    return clip;
  }
  std::optional<std::filesystem::path> ContentFolder() const override {
    return cache_.ContentFolder();
  }

 private:
  ScreenAssets& cache_;
  AudioDevice& device_;
};

}  // namespace

std::optional<std::string> ScreenLibrary::LoadFolder(const std::filesystem::path& folder) {
  if (auto error = LoadFiles(folder)) return error;
  return CheckScreenNames();
}

std::optional<std::string> ScreenLibrary::CheckScreenNames() const {
  for (const auto& use : screenNameUses_) {
    if (!screens_.contains(use.name))
      return use.where + ": no screen named \"" + use.name + "\" in the content";
  }
  return std::nullopt;
}

std::optional<std::string> ScreenLibrary::LoadFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) return "cannot read the screens folder " + folder.string() + ": " + ec.message();
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (auto error = LoadFile(file)) return error;
  }
  return std::nullopt;
}

std::optional<std::string> ScreenLibrary::LoadFile(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  rigs_.folder = path.parent_path().parent_path() / "rigs";
  assets_.clips.folder = path.parent_path().parent_path() / "sounds";
  // Regular files only: a FIFO would hold the start until something wrote to it.
  const Result<std::string> text = ReadFile(path);
  if (!text) return "screens/" + file + ": " + text.error();
  const Result<Json> parsed = ParseJson(*text);
  if (!parsed) return "screens/" + file + ": " + parsed.error();
  const Json& json = *parsed;
  if (!json.is_object()) return "screens/" + file + ": not a JSON object";
  auto objects = json.find("objects");
  if (objects == json.end() || !objects->is_array())
    return "screens/" + file + ": needs an \"objects\" list";
  std::vector<std::string> codes{""};
  if (auto languages = json.find("languages"); languages != json.end()) {
    if (!languages->is_array() || languages->empty())
      return "screens/" + file + ", field \"languages\": expected a list of language codes";
    codes.clear();
    for (const Json& code : *languages) {
      if (!code.is_string()) return "screens/" + file + ", field \"languages\": expected texts";
      codes.push_back(code.get<std::string>());
    }
  }
  std::string base = path.stem().string();
  if (auto name = json.find("name"); name != json.end()) {
    if (!name->is_string() || name->get<std::string>().empty())
      return "screens/" + file + ", field \"name\": expected the screen's name";
    base = name->get<std::string>();
  }
  for (const std::string& code : codes) {
    const std::string screen = base + code;
    if (auto known = screens_.find(screen);
        known != screens_.end() && known->second.file != "screens/" + file)
      return "screens/" + file + ": the screen \"" + screen + "\" is already made by " +
             known->second.file;
    Definition& definition = screens_[screen] = Definition{"screens/" + file, *objects};
    Substitute(definition.objects, code);
    try {
      auto names = Check(screen);
      screenNameUses_.insert(screenNameUses_.end(), names.begin(), names.end());
    } catch (const ScreenError& error) {
      screens_.erase(screen);
      return std::string(error.what());
    }
  }
  return std::nullopt;
}

// Builds the screen into an engine of its own, which no frame ever runs: every component,
// field and reference is checked without starting anything.
std::vector<FieldBinder::ScreenNameUse> ScreenLibrary::Check(const std::string& screen) const {
  Engine scratch;
  std::vector<FieldBinder::ScreenNameUse> names;
  scratch.BuildWithoutWaking([&](Engine& e) { names = BuildChecked(e, screen); });
  return names;
}

void ScreenLibrary::Build(Engine& engine, const std::string& screen) const {
  BuildChecked(engine, screen);
}

std::vector<FieldBinder::ScreenNameUse> ScreenLibrary::BuildChecked(
    Engine& engine, const std::string& screen) const {
  const Definition& definition = screens_.at(screen);
  BuildAssets assets(assets_, engine.audio());
  Builder builder{registry_, definition.file, engine, assets, {}, {}};
  for (const Json& object : definition.objects) builder.Object(object, nullptr, "");
  builder.ResolveReferences();
  return builder.ScreenNames();
}

std::shared_ptr<const Rig> ScreenLibrary::RigCache::LoadRig(std::string_view name,
                                                            std::string& error) {
  auto found = rigs_.find(name);
  if (found != rigs_.end()) return found->second;
  RigLoadResult loaded = LoadRigFile(folder / (std::string(name) + ".json"));
  if (!loaded.rig) {
    error = loaded.error;
    return nullptr;
  }
  rigs_.emplace(std::string(name), loaded.rig);
  return loaded.rig;
}

std::shared_ptr<const AudioClip> ScreenLibrary::ClipCache::Load(std::string_view name,
                                                                std::string& error) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  Result<AudioClip> loaded = LoadAudioClipSamples(folder / (std::string(name) + ".wav"));
  if (!loaded) {
    error = loaded.error();
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::move(*loaded));
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ScreenLibrary::RegisterWith(Engine& engine) const {
  for (const auto& [name, definition] : screens_) {
    engine.RegisterScreen(name, [this, name = name](Engine& e) { Build(e, name); });
  }
}

std::vector<std::string> ScreenLibrary::ScreenNames() const {
  std::vector<std::string> names;
  for (const auto& [name, definition] : screens_) names.push_back(name);
  return names;
}

}  // namespace tempo
