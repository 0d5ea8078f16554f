#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoundCall.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/Json.hpp"
#include "platform/Listeners.hpp"
#include "platform/Math.hpp"
#include "platform/ReferenceMap.hpp"
#include "platform/Result.hpp"
#include "platform/screens/ScreenAssets.hpp"
#include "platform/screens/ScreenReference.hpp"

namespace tempo {

struct AudioClip;
struct Rig;

// The operations that the component types offer to layouts, by type name.
class OperationCatalog {
 public:
  virtual ~OperationCatalog() = default;
  virtual bool HasType(std::string_view type) const = 0;
  // Nullptr when the type has no operation of that name.
  virtual std::shared_ptr<const ComponentOperation> FindOperation(std::string_view type,
                                                                  std::string_view name) const = 0;
};

// Whether a screen file must set a field: a reference says it by its type (Required or
// Optional), a screen name by this. A file that leaves out a required one is broken.
enum class Presence { Optional, Required };

// Finds objects of the screen being built by the names a screen file uses for them.
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  // A chain of names from a root ("Canvas/Overlay"), or a name that only one object carries.
  virtual GameObject* Find(std::string_view path) const = 0;
  // The first object with the tag, in the order Engine::FindWithTag searches a screen.
  virtual GameObject* FindTagged(std::string_view tag) const = 0;
};

// Sets the fields that a screen file may set on one component. Each component type lists its
// fields in one plain function, `void BindFields(FieldBinder&) override`; a key the function does
// not ask for is an unknown field, a value of the wrong type a mistyped one. A field the file
// leaves out keeps the value it has. The first failure is kept in status() and the binder reads
// nothing more, so that a broken file is reported by its first fault.
//
// The same function serves a copy (Engine::Instantiate): a binder made from a ReferenceMap sets
// no field and points every reference it is shown (Ref, RefList, the targets of Calls) that
// leads into the copied tree at the copy's own part.
class FieldBinder {
 public:
  FieldBinder(const Json& fields, std::string where, ScreenAssets* assets = nullptr,
              const OperationCatalog* operations = nullptr)
      : fields_(fields), where_(std::move(where)), assets_(assets), operations_(operations) {}
  explicit FieldBinder(const ReferenceMap& copies);

  void Field(std::string_view key, float& value);
  void Field(std::string_view key, int& value);
  void Field(std::string_view key, bool& value);
  void Field(std::string_view key, std::string& value);
  void Field(std::string_view key, Vec2& value);
  void Field(std::string_view key, Color& value);
  void Field(std::string_view key, Rect& value);  // [x, y, width, height]
  void Field(std::string_view key, std::vector<std::string>& value);
  void Field(std::string_view key, std::vector<float>& value);
  void Field(std::string_view key, std::vector<std::vector<std::string>>& value);  // [[text...]...]

  // An enumeration written by its names, in the order of its values.
  template <class E>
  void Enum(std::string_view key, E& value, std::initializer_list<std::string_view> names);

  // A rig of the content folder, by name; a missing or broken rig fails naming the field.
  std::shared_ptr<const Rig> RigField(std::string_view key);
  // The files of the screen's content, for fields of kinds the binder has no function for;
  // null where a screen is built without content (a test's own screen).
  ScreenAssets* assets() const { return assets_; }
  // A sound clip of the content folder (sounds/NAME.wav), by name, loaded once for all screens;
  // a missing or broken file fails naming the field.
  std::shared_ptr<const AudioClip> ClipField(std::string_view key);
  // The name of a screen; every name is checked against the content's screens once all screen
  // files are read, so a file that names a screen the content lacks is broken.
  void ScreenName(std::string_view key, std::string& value, Presence presence = Presence::Optional);
  // A screen that the component's own code loads by this name (the next screen of the game's
  // flow), checked against the content's screens as the names in fields are.
  void LoadsScreen(std::string name);

  // A component that finds another at run time by its object's tag (Engine::FindWithTag) and
  // cannot work without it: the first object of the screen with the tag must carry a component
  // of type T, or the file is broken. `what` names the component looked for, for the error.
  template <class T>
  void RequireTagged(std::string_view tag, std::string_view what);

  // A reference to the object at a path (T = GameObject) or to its component of type T; the
  // field's type says whether the file must set it.
  template <class T>
  void Ref(std::string_view key, Required<T>& ref) {
    Ref(key, ref.handle(), Presence::Required);
  }
  template <class T>
  void Ref(std::string_view key, Optional<T>& ref) {
    Ref(key, ref.handle(), Presence::Optional);
  }
  // A list that the file may leave out; each object it names must carry a T.
  template <class T>
  void RefList(std::string_view key, std::vector<Required<T>>& handles);

  // The calls a screen file binds to an event:
  //   "onClick": [{"target": "Canvas/Menu", "component": "OptionWindow", "call": "Open",
  //                "arg": "J"}]
  // The target object, its component of that type, the operation and the argument's type are
  // checked when references are resolved. Without "arg", an operation that takes a value of the
  // event's kind (a slider's float, a text field's text) gets the event's value.
  template <class... Args>
  void Calls(std::string_view key, Listeners<Args...>& listeners) {
    BindCalls(key, listeners.calls(), EventKind<Args...>());
  }

  // After every object of the screen exists.
  void ResolveReferences(const ObjectResolver& resolver);
  // Fails on any key that no Field or Ref asked for.
  void CheckAllKeysUsed(std::initializer_list<std::string_view> handledElsewhere);

  // A failure of one field; the message names the file, the object, the component and the field.
  void Fail(std::string_view key, std::string_view problem);
  // A failure of the component as a whole, not of one field.
  void FailComponent(std::string_view problem);
  // The first failure, if any.
  const Status& status() const { return status_; }

  // A screen name a field holds, and where, as errors name it.
  struct ScreenNameUse {
    std::string where;
    std::string name;
  };
  const std::vector<ScreenNameUse>& screenNames() const { return screenNames_; }

 private:
  template <class T>
  void Ref(std::string_view key, Handle<T>& handle, Presence presence);
  void Ref(std::string_view key, Handle<GameObject>& handle, Presence presence);
  const Json* Take(std::string_view key);
  const Json* TakeReference(std::string_view key, Presence presence);
  // Null, and the binder failed, when no object of the screen answers to the path.
  GameObject* ResolveObject(const ObjectResolver& resolver, std::string_view key,
                            const std::string& path);
  void BindCalls(std::string_view key, std::vector<BoundCall>& calls, ArgumentKind eventKind);
  void ResolveCall(const ObjectResolver& resolver, std::string_view key, const Json& call,
                   ArgumentKind eventKind, std::vector<BoundCall>& calls);
  template <class... Args>
  static constexpr ArgumentKind EventKind() {
    if constexpr (sizeof...(Args) == 1)
      return ArgumentKindOf<std::remove_cvref_t<Args>...>();
    else
      return ArgumentKind::None;
  }
  using Resolution = std::function<void(const ObjectResolver&)>;

  const Json& fields_;
  std::string where_;
  ScreenAssets* assets_ = nullptr;
  const OperationCatalog* operations_ = nullptr;
  const ReferenceMap* copies_ = nullptr;  // set for a copy: references are retargeted only
  std::set<std::string, std::less<>> used_;
  std::vector<Resolution> resolutions_;
  std::vector<ScreenNameUse> screenNames_;
  Status status_;
};

template <class E>
void FieldBinder::Enum(std::string_view key, E& value,
                       std::initializer_list<std::string_view> names) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) return Fail(key, "expected the name of a value");
  int index = 0;
  for (std::string_view name : names) {
    if (name == json->get_ref<const std::string&>()) {
      value = static_cast<E>(index);
      return;
    }
    ++index;
  }
  Fail(key, "unknown value \"" + json->get<std::string>() + "\"");
}

template <class T>
void FieldBinder::Ref(std::string_view key, Handle<T>& handle, Presence presence) {
  if (copies_) return copies_->Remap(handle);
  const Json* json = TakeReference(key, presence);
  if (!json) return;
  resolutions_.push_back([this, &handle, key = std::string(key),
                          path = json->get<std::string>()](const ObjectResolver& resolver) {
    GameObject* object = ResolveObject(resolver, key, path);
    if (!object) return;
    T* component = object->template GetComponent<T>();
    if (!component)
      return Fail(key, "object \"" + path + "\" has no component of the referenced type");
    handle = Handle<T>(component);
  });
}

template <class T>
void FieldBinder::RequireTagged(std::string_view tag, std::string_view what) {
  if (copies_) return;
  resolutions_.push_back(
      [this, tag = std::string(tag), what = std::string(what)](const ObjectResolver& resolver) {
        const GameObject* tagged = resolver.FindTagged(tag);
        if (!tagged)
          return FailComponent("needs an object tagged \"" + tag + "\" with the " + what +
                               "; no object of this screen has that tag");
        if (!tagged->GetComponent<T>())
          return FailComponent("needs the " + what + " on the object tagged \"" + tag +
                               "\", and \"" + tagged->name() + "\" has none");
      });
}

template <class T>
void FieldBinder::RefList(std::string_view key, std::vector<Required<T>>& handles) {
  if (copies_) {
    for (Required<T>& handle : handles) copies_->Remap(handle.handle());
    return;
  }
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_array()) return Fail(key, "expected a list of object paths");
  std::vector<std::string> paths;
  for (const Json& item : *json) {
    if (!item.is_string()) return Fail(key, "expected a list of object paths");
    paths.push_back(item.get<std::string>());
  }
  resolutions_.push_back([this, &handles, key = std::string(key), paths](const ObjectResolver& r) {
    handles.clear();
    for (const std::string& path : paths) {
      GameObject* object = ResolveObject(r, key, path);
      if (!object) return;
      T* component = object->template GetComponent<T>();
      if (!component)
        return Fail(key, "object \"" + path + "\" has no component of the referenced type");
      handles.push_back(Handle<T>(component));
    }
  });
}

}  // namespace tempo
