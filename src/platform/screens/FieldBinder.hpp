#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/Json.hpp"
#include "platform/Math.hpp"

namespace tempo {

struct Rig;

// Files a screen refers to by name, loaded once however many objects use them.
class ScreenAssets {
 public:
  virtual ~ScreenAssets() = default;
  // The rig named `name` of the content folder; on failure nullptr and the reason in `error`.
  virtual std::shared_ptr<const Rig> LoadRig(std::string_view name, std::string& error) = 0;
  // The content folder the screens come from, for the game's own kinds of data file.
  virtual std::filesystem::path ContentFolder() const = 0;
};

// A screen file that cannot be built; the message names the file, the object and the field.
class ScreenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds objects of the screen being built by the names a screen file uses for them.
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  // A chain of names from a root ("Canvas/Overlay"), or a name that only one object carries.
  virtual GameObject* Find(std::string_view path) const = 0;
};

// Sets the fields that a screen file may set on one component. Each component type lists its
// fields in one plain function, `void BindFields(FieldBinder&)`; a key the function does not
// ask for is an unknown field, a value of the wrong type a mistyped one.
class FieldBinder {
 public:
  FieldBinder(const Json& fields, std::string where, ScreenAssets* assets = nullptr)
      : fields_(fields), where_(std::move(where)), assets_(assets) {}

  void Field(std::string_view key, float& value);
  void Field(std::string_view key, int& value);
  void Field(std::string_view key, bool& value);
  void Field(std::string_view key, std::string& value);
  void Field(std::string_view key, Vec2& value);
  void Field(std::string_view key, Color& value);
  void Field(std::string_view key, Rect& value);  // [x, y, width, height]
  void Field(std::string_view key, std::vector<std::string>& value);
  void Field(std::string_view key, std::vector<float>& value);

  // An enumeration written by its names, in the order of its values.
  template <class E>
  void Enum(std::string_view key, E& value, std::initializer_list<std::string_view> names);

  // A rig of the content folder, by name; a missing or broken rig fails naming the field.
  std::shared_ptr<const Rig> RigField(std::string_view key);
  // The files of the screen's content, for fields of kinds the binder has no function for;
  // null where a screen is built without content (a test's own screen).
  ScreenAssets* assets() const { return assets_; }

  // A reference to a component of type T on the object at a path.
  template <class T>
  void Ref(std::string_view key, Handle<T>& handle);
  void Ref(std::string_view key, Handle<GameObject>& handle);
  template <class T>
  void RefList(std::string_view key, std::vector<Handle<T>>& handles);

  // After every object of the screen exists.
  void ResolveReferences(const ObjectResolver& resolver);
  // Fails on any key that no Field or Ref asked for.
  void CheckAllKeysUsed(std::initializer_list<std::string_view> handledElsewhere) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

 private:
  const Json* Take(std::string_view key);
  GameObject& ResolveObject(const ObjectResolver& resolver, std::string_view key,
                            const std::string& path) const;
  using Resolution = std::function<void(const ObjectResolver&)>;

  const Json& fields_;
  std::string where_;
  ScreenAssets* assets_;
  std::set<std::string, std::less<>> used_;
  std::vector<Resolution> resolutions_;
};

template <class E>
void FieldBinder::Enum(std::string_view key, E& value,
                       std::initializer_list<std::string_view> names) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) Fail(key, "expected the name of a value");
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
void FieldBinder::Ref(std::string_view key, Handle<T>& handle) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_string()) Fail(key, "expected the path of an object");
  resolutions_.push_back([this, &handle, key = std::string(key),
                          path = json->get<std::string>()](const ObjectResolver& resolver) {
    GameObject& object = ResolveObject(resolver, key, path);
    T* component = object.GetComponent<T>();
    if (!component) Fail(key, "object \"" + path + "\" has no component of the referenced type");
    handle = Handle<T>(component);
  });
}

template <class T>
void FieldBinder::RefList(std::string_view key, std::vector<Handle<T>>& handles) {
  const Json* json = Take(key);
  if (!json) return;
  if (!json->is_array()) Fail(key, "expected a list of object paths");
  std::vector<std::string> paths;
  for (const Json& item : *json) {
    if (!item.is_string()) Fail(key, "expected a list of object paths");
    paths.push_back(item.get<std::string>());
  }
  resolutions_.push_back([this, &handles, key = std::string(key), paths](const ObjectResolver& r) {
    handles.clear();
    for (const std::string& path : paths) {
      T* component = ResolveObject(r, key, path).template GetComponent<T>();
      if (!component) Fail(key, "object \"" + path + "\" has no component of the referenced type");
      handles.push_back(Handle<T>(component));
    }
  });
}

}  // namespace tempo
