/*
 * Turns screen files into named definitions and builds those definitions into engines. Loading
 * makes one definition for each language of a file and tries it at once in a scratch engine; the
 * screen names found on the way are compared with the full set only after the last file. The trial
 * and the real build share BuildChecked, where a Builder first creates all objects and components
 * and then resolves the references between them. Loading stops at the first failure, which is
 * returned as a message naming the file.
 */
#include "platform/screens/ScreenLibrary.hpp"

#include <algorithm>
#include <memory>

#include "platform/Files.hpp"

namespace tempo {

namespace {

// Every "{lang}" in the text, once: the search goes on after the code, which may contain one.
void ReplaceLanguage(std::string& text, const std::string& code) {
  constexpr std::string_view kPlaceholder = "{lang}";
  for (std::size_t at = 0; (at = text.find(kPlaceholder, at)) != std::string::npos;) {
    // With the code "de", "Menu{lang}" becomes "Menude"; an empty code just removes the
    // placeholder.
    text.replace(at, kPlaceholder.size(), code);
    at += code.size();
  }
}

// In place, so that each level of a deep screen is visited once rather than copied again.
void Substitute(Json& json, const std::string& code) {
  // Only values are changed: the keys of an object keep their text, and numbers, booleans and
  // nulls are passed over.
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
    // Two objects of the same name give null just as none does, so an ambiguous name is refused
    // instead of meaning whichever comes first.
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
    // For "Canvas/Menu/Play", "Canvas" is looked for among the roots only, then FindChild is asked
    // for "Menu" and for "Play". A step that finds nothing leaves object null, which ends the loop
    // and is the result.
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
  // A reference, not a copy: the list must outlive the resolver.
  const std::vector<GameObject*>& roots_;
};

// Builds one screen in two passes: Object for each root, then ResolveReferences once. The split
// lets a field name an object that stands later in the file.
struct Builder {
  const ComponentRegistry& registry;
  const std::string& file;
  Engine& engine;
  ScreenAssets& assets;
  // Held by pointer because the stored resolutions capture the binder's own address, which must
  // stay the same while this list grows.
  std::vector<std::unique_ptr<FieldBinder>> binders;
  std::vector<GameObject*> roots;

  Failure Fail(const std::string& where, const std::string& problem) const {
    return Failure{file + ", " + where + ": " + problem};
  }

  // Makes one object and, by recursion, everything below it; a null parent makes a root. The first
  // failure returns at once, and the objects created before it are not removed here.
  Status Object(const Json& json, GameObject* parent, const std::string& parentPath) {
    if (!json.is_object())
      return Fail("under \"" + parentPath + "\"", "an object must be a JSON object");
    auto name = json.find("name");
    if (name == json.end() || !name->is_string())
      return Fail("under \"" + parentPath + "\"", "an object needs a \"name\" text");
    // "Menu" under "Canvas" gets the path "Canvas/Menu", while a root's path is its bare name.
    // Errors show the object in the same form that references use.
    const std::string path =
        (parentPath.empty() ? "" : parentPath + "/") + name->get<std::string>();
    const std::string where = "object \"" + path + "\"";
    for (const auto& [key, value] : json.items()) {
      if (key != "name" && key != "tag" && key != "active" && key != "components" &&
          key != "children")
        return Fail(where, "unknown key \"" + key + "\"");
    }
    GameObject& object = engine.CreateObject(name->get<std::string>(), parent);
    // Roots are kept in file order, which decides the object that FindTagged meets first.
    if (!parent) roots.push_back(&object);
    if (auto tag = json.find("tag"); tag != json.end()) {
      if (!tag->is_string()) return Fail(where + ", field \"tag\"", "expected a text");
      object.SetTag(tag->get<std::string>());
    }
    if (auto active = json.find("active"); active != json.end()) {
      if (!active->is_boolean())
        return Fail(where + ", field \"active\"", "expected true or false");
      object.SetActive(active->get<bool>());
    }
    const Json* components = List(json, "components");
    if (!components) return Fail(where + ", field \"components\"", "expected a list");
    for (const Json& component : *components) {
      // The children do not exist yet at this point, so a component that refers to one depends on
      // the later pass.
      if (Status built = Component(component, object, where); !built) return built;
    }
    const Json* children = List(json, "children");
    if (!children) return Fail(where + ", field \"children\"", "expected a list");
    for (const Json& child : *children) {
      if (Status built = Object(child, &object, path); !built) return built;
    }
    return {};
  }

  // The list under the key, empty when the key is missing; null when it is not a list.
  static const Json* List(const Json& json, const char* key) {
    // Static because its address is returned; it lets callers loop over a missing list without a
    // special case.
    static const Json empty = Json::array();
    auto it = json.find(key);
    if (it == json.end()) return &empty;
    return it->is_array() ? &*it : nullptr;
  }

  Status Component(const Json& json, GameObject& object, const std::string& objectWhere) {
    // Anything but an object yields end() here, so the one test below covers both a wrong kind of
    // value and a missing type.
    auto type = json.is_object() ? json.find("type") : json.end();
    if (type == json.end() || !type->is_string())
      return Fail(objectWhere, "a component needs a \"type\" text");
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::Entry* entry = registry.Find(typeName);
    if (!entry)
      return Fail(objectWhere + ", field \"type\"", "unknown component \"" + typeName + "\"");
    tempo::Component& component = object.AttachComponent(entry->create());
    component.SetExecutionOrder(entry->executionOrder);
    auto binder = std::make_unique<FieldBinder>(json, file + ", " + objectWhere + ", " + typeName,
                                                &assets, &registry);
    // Starts from the registry's order, so a component whose file entry has no "executionOrder"
    // keeps that one.
    int order = entry->executionOrder;
    binder->Field("executionOrder", order);
    component.SetExecutionOrder(order);
    component.BindFields(*binder);
    // Must come after BindFields, since a key counts as used only once it has been asked for;
    // "type" was read above without the binder.
    binder->CheckAllKeysUsed({"type"});
    binders.push_back(std::move(binder));
    // The local pointer is empty after the move, so the status is read through the list.
    return binders.back()->status();
  }

  Status ResolveReferences() {
    const TreeResolver resolver(roots);
    for (const auto& binder : binders) {
      binder->ResolveReferences(resolver);
      // Checked after each binder, so the failure reported is that of the earliest component in
      // creation order.
      if (!binder->status()) return binder->status();
    }
    return {};
  }

  std::vector<FieldBinder::ScreenNameUse> ScreenNames() const {
    std::vector<FieldBinder::ScreenNameUse> names;
    for (const auto& binder : binders)
      names.insert(names.end(), binder->screenNames().begin(), binder->screenNames().end());
    return names;
  }
};

}  // namespace

Status ScreenLibrary::LoadFolder(const std::filesystem::path& folder) {
  if (Status loaded = LoadFiles(folder); !loaded) return loaded;
  // Waits for all files, because a screen may name one whose file is read later.
  return CheckScreenNames();
}

Status ScreenLibrary::CheckScreenNames() const {
  for (const auto& use : screenNameUses_) {
    if (!screens_.contains(use.name))
      return Failure{use.where + ": no screen named \"" + use.name + "\" in the content"};
  }
  return {};
}

Status ScreenLibrary::LoadFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // If the folder cannot be opened, ec is set and the loop has nothing to visit; the failure is
  // returned below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) return Failure{"cannot read the screens folder " + folder.string() + ": " + ec.message()};
  // A directory is listed in no fixed order; sorting makes the first reported fault the same on
  // every run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (Status loaded = LoadFile(file); !loaded) return loaded;
  }
  return {};
}

namespace {

// The screen names of one file, "" alone for a file without languages; `named` is the file's.
Result<std::vector<std::string>> LanguageCodes(const Json& json, const std::string& named) {
  std::vector<std::string> codes{""};
  auto languages = json.find("languages");
  if (languages == json.end()) return codes;
  // An empty list is refused because the file would then make no screen at all.
  if (!languages->is_array() || languages->empty())
    return Failure{named + ", field \"languages\": expected a list of language codes"};
  codes.clear();
  for (const Json& code : *languages) {
    if (!code.is_string()) return Failure{named + ", field \"languages\": expected texts"};
    codes.push_back(code.get<std::string>());
  }
  return codes;
}

}  // namespace

Status ScreenLibrary::LoadFile(const std::filesystem::path& path) {
  const std::string named = "screens/" + path.filename().string();
  // For content/screens/Menu.json this is content, two levels up. It must be set before Check,
  // whose trial build loads rigs and clips from there.
  assets_.SetContentFolder(path.parent_path().parent_path());
  // Regular files only: a FIFO would hold the start until something wrote to it.
  const Result<std::string> text = ReadFile(path);
  if (!text) return Failure{named + ": " + text.error()};
  const Result<Json> parsed = ParseJson(*text);
  if (!parsed) return Failure{named + ": " + parsed.error()};
  const Json& json = *parsed;
  if (!json.is_object()) return Failure{named + ": not a JSON object"};
  auto objects = json.find("objects");
  if (objects == json.end() || !objects->is_array())
    return Failure{named + ": needs an \"objects\" list"};
  const Result<std::vector<std::string>> codes = LanguageCodes(json, named);
  if (!codes) return Failure{codes.error()};
  std::string base = path.stem().string();
  if (auto name = json.find("name"); name != json.end()) {
    if (!name->is_string() || name->get<std::string>().empty())
      return Failure{named + ", field \"name\": expected the screen's name"};
    base = name->get<std::string>();
  }
  for (const std::string& code : *codes) {
    // A file Menu.json with the codes "en" and "de" makes the screens "Menuen" and "Menude";
    // without languages the code is empty and the name stays "Menu".
    const std::string screen = base + code;
    // An entry from this same file is no clash and is replaced below.
    if (auto known = screens_.find(screen); known != screens_.end() && known->second.file != named)
      return Failure{named + ": the screen \"" + screen + "\" is already made by " +
                     known->second.file};
    Definition& definition = screens_[screen] = Definition{named, *objects};
    // Works on the stored copy, so the next code starts again from the file's untouched objects.
    Substitute(definition.objects, code);
    const Result<std::vector<FieldBinder::ScreenNameUse>> names = Check(screen);
    if (!names) {
      // A screen that failed must not stay among those that RegisterWith and ScreenNames hand out;
      // screens already made from earlier codes remain.
      screens_.erase(screen);
      return Failure{names.error()};
    }
    screenNameUses_.insert(screenNameUses_.end(), names->begin(), names->end());
  }
  return {};
}

// Builds the screen into an engine of its own, which no frame ever runs: every component,
// field and reference is checked without starting anything.
Result<std::vector<FieldBinder::ScreenNameUse>> ScreenLibrary::Check(
    const std::string& screen) const {
  Engine scratch;
  // Holds a failure until the callback assigns the real outcome, so a build that never ran cannot
  // pass for a success.
  Result<std::vector<FieldBinder::ScreenNameUse>> names = Failure{"not built"};
  scratch.BuildWithoutWaking([&](Engine& e) { names = BuildChecked(e, screen); });
  return names;
}

Status ScreenLibrary::Build(Engine& engine, const std::string& screen) const {
  Result<std::vector<FieldBinder::ScreenNameUse>> built = BuildChecked(engine, screen);
  if (!built) return Failure{built.error()};
  return {};
}

Result<std::vector<FieldBinder::ScreenNameUse>> ScreenLibrary::BuildChecked(
    Engine& engine, const std::string& screen) const {
  // The name must be a known one, as at() throws otherwise. The binders refer to this definition's
  // JSON, so the entry has to stay unchanged until the build ends.
  const Definition& definition = screens_.at(screen);
  // Clips loaded during this scope are also prepared on the engine's device; the destructor clears
  // the device on the early returns too.
  const ScreenAssets::PreparingOn preparing(assets_, engine.audio());
  Builder builder{registry_, definition.file, engine, assets_, {}, {}};
  for (const Json& object : definition.objects) {
    if (Status built = builder.Object(object, nullptr, ""); !built) return Failure{built.error()};
  }
  if (Status resolved = builder.ResolveReferences(); !resolved) return Failure{resolved.error()};
  return builder.ScreenNames();
}

void ScreenLibrary::RegisterWith(Engine& engine) const {
  for (const auto& [name, definition] : screens_) {
    // The function keeps a pointer to this library, which must therefore outlive the engine's use
    // of it; the name is copied. There is no result to return here, so a failed build is written
    // to the engine's log.
    engine.RegisterScreen(name, [this, name = name](Engine& e) {
      if (Status built = Build(e, name); !built) e.log().Error(built.error());
    });
  }
}

std::vector<std::string> ScreenLibrary::ScreenNames() const {
  std::vector<std::string> names;
  for (const auto& [name, definition] : screens_) names.push_back(name);
  return names;
}

}  // namespace tempo
