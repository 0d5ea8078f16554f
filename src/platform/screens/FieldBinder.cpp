#include "platform/screens/FieldBinder.hpp"

namespace tempo {

void FieldBinder::Fail(std::string_view key, std::string_view problem) const {
  throw ScreenError(where_ + ", field \"" + std::string(key) + "\": " + std::string(problem));
}

const Json* FieldBinder::Take(std::string_view key) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return nullptr;
  used_.emplace(key);
  return &*it;
}

void FieldBinder::Field(std::string_view key, float& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_number()) Fail(key, "expected a number");
  value = json->get<float>();
}

void FieldBinder::Field(std::string_view key, int& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_number_integer()) Fail(key, "expected a whole number");
  value = json->get<int>();
}

void FieldBinder::Field(std::string_view key, bool& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_boolean()) Fail(key, "expected true or false");
  value = json->get<bool>();
}

void FieldBinder::Field(std::string_view key, std::string& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) Fail(key, "expected a text");
  value = json->get<std::string>();
}

namespace {
bool IsNumberList(const Json& json, std::size_t size) {
  if (!json.is_array() || (size && json.size() != size)) return false;
  for (const Json& item : json) {
    if (!item.is_number()) return false;
  }
  return true;
}
}  // namespace

void FieldBinder::Field(std::string_view key, Vec2& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 2)) Fail(key, "expected [x, y]");
  value = {(*json)[0].get<float>(), (*json)[1].get<float>()};
}

void FieldBinder::Field(std::string_view key, Color& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 0) || (json->size() != 3 && json->size() != 4))
    Fail(key, "expected [r, g, b] or [r, g, b, a]");
  value = {(*json)[0].get<float>(), (*json)[1].get<float>(), (*json)[2].get<float>(),
           json->size() == 4 ? (*json)[3].get<float>() : 1.0f};
}

void FieldBinder::Field(std::string_view key, Rect& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 4)) Fail(key, "expected [x, y, width, height]");
  value = {(*json)[0].get<float>(), (*json)[1].get<float>(), (*json)[2].get<float>(),
           (*json)[3].get<float>()};
}

void FieldBinder::Field(std::string_view key, std::vector<std::string>& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_array()) Fail(key, "expected a list of texts");
  value.clear();
  for (const Json& item : *json) {
    if (!item.is_string()) Fail(key, "expected a list of texts");
    value.push_back(item.get<std::string>());
  }
}

void FieldBinder::Field(std::string_view key, std::vector<float>& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 0)) Fail(key, "expected a list of numbers");
  value.clear();
  for (const Json& item : *json) value.push_back(item.get<float>());
}

std::shared_ptr<const Rig> FieldBinder::RigField(std::string_view key) {
  std::string name;
  Field(key, name);
  if (name.empty()) return nullptr;
  if (!assets_) Fail(key, "rigs cannot be loaded here");
  std::string error;
  auto rig = assets_->LoadRig(name, error);
  if (!rig) Fail(key, error);
  return rig;
}

void FieldBinder::Ref(std::string_view key, Handle<GameObject>& handle) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) Fail(key, "expected the path of an object");
  resolutions_.push_back([this, &handle, key = std::string(key),
                          path = json->get<std::string>()](const ObjectResolver& resolver) {
    handle = ResolveObject(resolver, key, path).handle();
  });
}

GameObject& FieldBinder::ResolveObject(const ObjectResolver& resolver, std::string_view key,
                                       const std::string& path) const {
  GameObject* object = resolver.Find(path);
  if (!object) Fail(key, "no object \"" + path + "\" on this screen");
  return *object;
}

void FieldBinder::ResolveReferences(const ObjectResolver& resolver) {
  for (const Resolution& resolve : resolutions_) resolve(resolver);
}

void FieldBinder::CheckAllKeysUsed(std::initializer_list<std::string_view> handledElsewhere) const {
  for (const auto& [key, value] : fields_.items()) {
    if (used_.contains(key)) continue;
    bool elsewhere = false;
    for (std::string_view k : handledElsewhere) elsewhere |= (k == key);
    if (!elsewhere) Fail(key, "unknown field");
  }
}

}  // namespace tempo
