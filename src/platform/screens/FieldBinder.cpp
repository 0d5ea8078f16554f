/*
 * Carries the named fields of one component between JSON and C++ variables, and turns paths and
 * call descriptions into links to live objects. Plain values are converted as soon as they are
 * asked for, while references and calls are queued as closures that ResolveReferences runs later
 * against an ObjectResolver. A binder built from a ReferenceMap reads no JSON: the same binding
 * code then leaves plain values alone and redirects the handles and calls already there. Every
 * step shares one status that keeps the first failure, after which the remaining steps do nothing.
 */
#include "platform/screens/FieldBinder.hpp"

#include "platform/AudioClip.hpp"

namespace tempo {

namespace {
// Static because a reference is handed out, so the object has to outlive the call.
const Json& NoFields() {
  static const Json none = Json::object();
  return none;
}
}  // namespace

// With an empty object as its fields, each Take finds nothing and each Field leaves its value as
// the copy has it. Ref, BindCalls, ScreenName and LoadsScreen test copies_ themselves, so a
// required key does not count as missing here.
FieldBinder::FieldBinder(const ReferenceMap& copies) : fields_(NoFields()), copies_(&copies) {}

// A later problem never replaces the first one, so callers may go on after a failure without
// checking. The message is built from where_, the key and the problem, as in: <where>, field
// "size": expected [x, y].
void FieldBinder::Fail(std::string_view key, std::string_view problem) {
  if (status_)
    status_ = Failure{where_ + ", field \"" + std::string(key) + "\": " + std::string(problem)};
}

void FieldBinder::FailComponent(std::string_view problem) {
  if (status_) status_ = Failure{where_ + ": " + std::string(problem)};
}

// Nothing more is read once the binder has failed.
const Json* FieldBinder::Take(std::string_view key) {
  if (!status_) return nullptr;
  auto it = fields_.find(key);
  if (it == fields_.end()) return nullptr;
  // Marked before the caller checks the type; CheckAllKeysUsed relies on this record to tell known
  // keys from unknown ones.
  used_.emplace(key);
  return &*it;
}

void FieldBinder::Field(std::string_view key, float& value) {
  const Json* json = Take(key);
  // Null means absent or already failed, and in both cases the variable keeps its earlier value,
  // which is how defaults work in all the Field overloads.
  if (!json) return;
  if (!json->is_number()) return Fail(key, "expected a number");
  value = json->get<float>();
}

void FieldBinder::Field(std::string_view key, int& value) {
  const Json* json = Take(key);
  if (!json) return;
  // A number written with a fraction is refused, not rounded: 3 is accepted, 2.5 and 3.0 are not.
  if (!json->is_number_integer()) return Fail(key, "expected a whole number");
  value = json->get<int>();
}

void FieldBinder::Field(std::string_view key, bool& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_boolean()) return Fail(key, "expected true or false");
  value = json->get<bool>();
}

void FieldBinder::Field(std::string_view key, std::string& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) return Fail(key, "expected a text");
  value = json->get<std::string>();
}

namespace {
// A size of 0 accepts a list of any length, even an empty one; callers that index into the list
// must then check the length themselves.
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
  if (!IsNumberList(*json, 2)) return Fail(key, "expected [x, y]");
  value = {(*json)[0].get<float>(), (*json)[1].get<float>()};
}

void FieldBinder::Field(std::string_view key, Color& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 0) || (json->size() != 3 && json->size() != 4))
    return Fail(key, "expected [r, g, b] or [r, g, b, a]");
  // Without a fourth number the colour is opaque: [1, 0.5, 0] gives r 1, g 0.5, b 0, a 1.
  value = {(*json)[0].get<float>(), (*json)[1].get<float>(), (*json)[2].get<float>(),
           json->size() == 4 ? (*json)[3].get<float>() : 1.0f};
}

void FieldBinder::Field(std::string_view key, Rect& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 4)) return Fail(key, "expected [x, y, width, height]");
  value = {(*json)[0].get<float>(), (*json)[1].get<float>(), (*json)[2].get<float>(),
           (*json)[3].get<float>()};
}

void FieldBinder::Field(std::string_view key, std::vector<std::string>& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_array()) return Fail(key, "expected a list of texts");
  // Cleared once the key is known to hold a list, so the JSON replaces defaults instead of adding
  // to them, and [] empties the value. Items are checked while they are copied: ["a", 3] fails
  // with "a" already stored.
  value.clear();
  for (const Json& item : *json) {
    if (!item.is_string()) return Fail(key, "expected a list of texts");
    value.push_back(item.get<std::string>());
  }
}

void FieldBinder::Field(std::string_view key, std::vector<std::vector<std::string>>& value) {
  const Json* json = Take(key);
  if (!json) return;
  constexpr std::string_view kExpected = "expected a list of lists of texts";
  if (!json->is_array()) return Fail(key, kExpected);
  value.clear();
  for (const Json& list : *json) {
    if (!list.is_array()) return Fail(key, kExpected);
    std::vector<std::string>& texts = value.emplace_back();
    for (const Json& item : list) {
      if (!item.is_string()) return Fail(key, kExpected);
      texts.push_back(item.get<std::string>());
    }
  }
}

void FieldBinder::Field(std::string_view key, std::vector<float>& value) {
  const Json* json = Take(key);
  if (!json) return;
  if (!IsNumberList(*json, 0)) return Fail(key, "expected a list of numbers");
  value.clear();
  for (const Json& item : *json) value.push_back(item.get<float>());
}

namespace {
// A file of the content named by a field: none for an empty name, a failure naming the field
// when it cannot be loaded.
template <class Asset>
std::shared_ptr<const Asset> AssetField(
    FieldBinder& binder, std::string_view key, std::string_view kinds,
    Result<std::shared_ptr<const Asset>> (ScreenAssets::*load)(std::string_view)) {
  // Stays empty when the key is absent, has the wrong type or the binder reads for copies, so all
  // of these end in the null return below. A null result alone therefore does not tell the caller
  // that loading failed.
  std::string name;
  binder.Field(key, name);
  if (name.empty()) return nullptr;
  if (!binder.assets()) {
    binder.Fail(key, std::string(kinds) + " cannot be loaded here");
    return nullptr;
  }
  Result<std::shared_ptr<const Asset>> asset = (binder.assets()->*load)(name);
  if (!asset) {
    binder.Fail(key, asset.error());
    return nullptr;
  }
  return *asset;
}
}  // namespace

std::shared_ptr<const Rig> FieldBinder::RigField(std::string_view key) {
  return AssetField(*this, key, "rigs", &ScreenAssets::LoadRig);
}

std::shared_ptr<const AudioClip> FieldBinder::ClipField(std::string_view key) {
  return AssetField(*this, key, "sounds", &ScreenAssets::LoadClip);
}

void FieldBinder::ScreenName(std::string_view key, std::string& value, Presence presence) {
  if (copies_) return;
  // Tested apart from Take, whose null would not tell a missing key from an earlier failure.
  if (presence == Presence::Required && !fields_.contains(key))
    return Fail(key, "a required screen name is missing");
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) return Fail(key, "expected the name of a screen");
  value = json->get<std::string>();
  // The place is stored with the name so that a later message about the screen can say which field
  // named it.
  screenNames_.push_back({where_ + ", field \"" + std::string(key) + "\"", value});
}

void FieldBinder::LoadsScreen(std::string name) {
  if (copies_) return;
  screenNames_.push_back({where_ + ", the screen it goes on to", std::move(name)});
}

const Json* FieldBinder::TakeReference(std::string_view key, Presence presence) {
  const Json* json = Take(key);
  // If Take returned null because of an earlier failure, this Fail changes nothing and the first
  // message stands.
  if (!json && presence == Presence::Required) Fail(key, "a required reference is missing");
  if (json && !json->is_string()) {
    Fail(key, "expected the path of an object");
    return nullptr;
  }
  return json;
}

void FieldBinder::Ref(std::string_view key, Handle<GameObject>& handle, Presence presence) {
  if (copies_) return copies_->Remap(handle);
  const Json* json = TakeReference(key, presence);
  if (!json) return;
  // The lookup waits for ResolveReferences because the path may name an object that does not exist
  // yet. Key and path are copied into the closure, but the binder and the handle are captured by
  // address, so both must stay where they are until then.
  resolutions_.push_back([this, &handle, key = std::string(key),
                          path = json->get<std::string>()](const ObjectResolver& resolver) {
    if (GameObject* object = ResolveObject(resolver, key, path)) handle = object->handle();
  });
}

GameObject* FieldBinder::ResolveObject(const ObjectResolver& resolver, std::string_view key,
                                       const std::string& path) {
  GameObject* object = resolver.Find(path);
  if (!object) Fail(key, "no object \"" + path + "\" on this screen");
  return object;
}

// Works in two stages: the shape of the list is checked at once, while the names in it are looked
// up in ResolveCall when references are resolved. For copies, the existing calls are pointed at
// their remapped targets instead.
void FieldBinder::BindCalls(std::string_view key, std::vector<BoundCall>& calls,
                            ArgumentKind eventKind) {
  if (copies_) {
    for (BoundCall& call : calls) {
      Handle<Component> target = call.target();
      copies_->Remap(target);
      call.Retarget(std::move(target));
    }
    return;
  }
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_array()) return Fail(key, "expected a list of calls");
  for (const Json& call : *json) {
    if (!call.is_object()) return Fail(key, "a call must be a JSON object");
    // ResolveCall indexes these three keys without testing for them, which is valid only because
    // each is proved here to be present and a text.
    for (const char* part : {"target", "component", "call"}) {
      auto it = call.find(part);
      if (it == call.end() || !it->is_string())
        return Fail(key, std::string("a call needs a \"") + part + "\" text");
    }
    for (const auto& [name, value] : call.items()) {
      // The kind of "arg" cannot be checked yet, since it depends on the operation, which is
      // looked up later.
      if (name != "target" && name != "component" && name != "call" && name != "arg")
        return Fail(key, "unknown key \"" + name + "\" in a call");
    }
  }
  // The closure keeps a pointer to the JSON list, not a copy, so the JSON must outlive
  // ResolveReferences, as must the binder and the calls vector.
  resolutions_.push_back(
      [this, &calls, key = std::string(key), json, eventKind](const ObjectResolver& resolver) {
        calls.clear();
        for (const Json& call : *json) {
          if (status_) ResolveCall(resolver, key, call, eventKind, calls);
        }
      });
}

namespace {

// The argument that a call's "arg" gives an operation, or a description of the mismatch.
Result<FixedArgument> ReadArgument(const Json& arg, ArgumentKind parameter) {
  // The failure texts are fragments that ResolveCall puts after the type and operation name,
  // giving for example "<type>.<name> takes a whole number". A Float parameter also accepts a
  // whole number, but an Int parameter refuses 2.5.
  FixedArgument out;
  out.kind = parameter;
  switch (parameter) {
    case ArgumentKind::None:
      return Failure{"takes no argument"};
    case ArgumentKind::Bool:
      if (!arg.is_boolean()) return Failure{"takes true or false"};
      out.flag = arg.get<bool>();
      return out;
    case ArgumentKind::Int:
      if (!arg.is_number_integer()) return Failure{"takes a whole number"};
      out.whole = arg.get<int>();
      return out;
    case ArgumentKind::Float:
      if (!arg.is_number()) return Failure{"takes a number"};
      out.number = arg.get<float>();
      return out;
    case ArgumentKind::Text:
      if (!arg.is_string()) return Failure{"takes a text"};
      out.text = arg.get<std::string>();
      return out;
  }
  return Failure{"takes an unknown kind of argument"};
}

// Takes the first component whose type name matches exactly, so a second one of the same type on
// an object cannot be reached by a call.
Component* ComponentNamed(GameObject& object, std::string_view type) {
  for (const auto& component : object.components()) {
    if (component->TypeName() == type) return component.get();
  }
  return nullptr;
}

}  // namespace

void FieldBinder::ResolveCall(const ObjectResolver& resolver, std::string_view key,
                              const Json& call, ArgumentKind eventKind,
                              std::vector<BoundCall>& calls) {
  const std::string path = call["target"].get<std::string>();
  const std::string type = call["component"].get<std::string>();
  const std::string name = call["call"].get<std::string>();
  const std::string what = type + "." + name;
  if (!operations_) return Fail(key, "calls cannot be bound here");
  // Asked before FindOperation, which returns null for an unknown type as well as an unknown
  // operation; this keeps the two messages apart.
  if (!operations_->HasType(type)) return Fail(key, "unknown component \"" + type + "\"");
  auto operation = operations_->FindOperation(type, name);
  if (!operation) return Fail(key, type + " has no operation \"" + name + "\"");
  GameObject* object = ResolveObject(resolver, key, path);
  // ResolveObject has already recorded the failure.
  if (!object) return;
  Component* target = ComponentNamed(*object, type);
  if (!target) return Fail(key, "object \"" + path + "\" has no " + type);
  FixedArgument fixed;
  bool takesEventValue = false;
  if (auto arg = call.find("arg"); arg != call.end()) {
    Result<FixedArgument> read = ReadArgument(*arg, operation->parameter);
    if (!read) return Fail(key, what + " " + read.error());
    fixed = std::move(*read);
  } else if (operation->parameter != ArgumentKind::None) {
    // Without an "arg" the event's own value is passed on, which needs exactly equal kinds: a
    // Float event can feed a Float operation, but not an Int one. When "arg" is given, it is used
    // and the event's kind is not looked at.
    if (operation->parameter != eventKind)
      return Fail(
          key, what + " needs an \"arg\": " + std::string(ArgumentKindName(operation->parameter)));
    takesEventValue = true;
  }
  calls.emplace_back(Handle<Component>(target), std::move(operation), std::move(fixed),
                     takesEventValue);
}

// Runs the queued lookups in the order they were bound and skips the rest after a failure. The
// objects they name must already be findable through the resolver.
void FieldBinder::ResolveReferences(const ObjectResolver& resolver) {
  for (const Resolution& resolve : resolutions_) {
    if (status_) resolve(resolver);
  }
}

// Call this after all fields have been bound, since any key not yet taken counts as unknown; a
// misspelt key is caught this way. Keys that other code reads are passed in handledElsewhere.
// After an earlier failure untaken keys may be reported here too, but Fail keeps the first
// message.
void FieldBinder::CheckAllKeysUsed(std::initializer_list<std::string_view> handledElsewhere) {
  for (const auto& [key, value] : fields_.items()) {
    if (used_.contains(key)) continue;
    bool elsewhere = false;
    for (std::string_view k : handledElsewhere) elsewhere |= (k == key);
    if (!elsewhere) return Fail(key, "unknown field");
  }
}

}  // namespace tempo
