#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioClip.hpp"
#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/screens/ComponentRegistry.hpp"

namespace tempo {

// The screens of a content folder, read from its screens/*.json files. A file is one screen,
// named after the file, or with a "languages" list one screen per language code ("Title" with
// ["J", "E"] gives "TitleJ" and "TitleE"), "{lang}" in any text standing for the code:
//
//   {"languages": ["J", "E"],
//    "objects": [{"name": "Canvas", "tag": "", "active": true,
//                 "components": [{"type": "Image", "sprite": "title_{lang}"}],
//                 "children": [...]}]}
//
// A "name" in place of the file's name ({"name": "Title", "objects": [...]}) lets a file make a
// screen whose name another file's languages also start with; one name made by two files is
// refused.
//
// A component's keys are the fields its type lists in BindFields (see FieldBinder), each of one
// of these kinds:
//
//   plain values    "fontSize": 48, "color": [1, 1, 1], "alignment": "Center"
//   references      "Overlay": "Canvas/OverlayUI/Overlay": the path of an object from a root,
//                   or a name only one object of the screen carries; the component of the
//                   field's type on it. A reference that the type marks required must be given.
//   screen names    "nextScreen": "DemoB": must be a screen of the content.
//   rigs, sounds    "rig": "Dancer" (rigs/Dancer.json), "clip": "SoSweet" (sounds/SoSweet.wav),
//                   each loaded once for all screens, a sound's samples into memory.
//   event calls     "onClick": [{"target": "Canvas/Menu", "component": "OptionWindow",
//                                "call": "Open", "arg": "J"}]: when the control's event fires,
//                   the operation "Open" of the OptionWindow on that object is called, in list
//                   order. The operations a type offers are those of its BindOperations; "arg"
//                   is the fixed argument (true/false, a whole number, a number or a text, as
//                   the operation takes). Without "arg", an operation that takes a value of the
//                   event's kind gets the event's value (a slider's float, a text field's
//                   text). A call whose target object is gone by then is dropped. The events:
//                   Button onClick; PointerEvents onPointerEnter, onPointerExit; Slider
//                   onValueChanged, onDrag, onPointerUp; InputField onValueChanged, onEndEdit.
//
// Every screen is built once, off-line, when the folder is read, so a broken file is refused
// before the game starts rather than when a player reaches it: an unknown component, field or
// operation, a value of the wrong type, a missing required reference, a path that leads nowhere,
// a sound or rig that does not load, an argument of the wrong type, a screen name the content
// lacks (in a field, or one that a component's code loads by name), or no object with the tag
// by which a component finds what it needs. The error names the file, the object, the
// component and the field.
class ScreenLibrary {
 public:
  explicit ScreenLibrary(const ComponentRegistry& registry) : registry_(registry) {}

  // Reads and checks every screen file of the folder, then every screen name they hold; the
  // error names the file, object, field.
  std::optional<std::string> LoadFolder(const std::filesystem::path& folder);
  // Reads and checks one screen file; the screen names it holds wait for CheckScreenNames.
  std::optional<std::string> LoadFile(const std::filesystem::path& file);
  // Every screen name that a field of a file read so far holds must be a screen read so far.
  std::optional<std::string> CheckScreenNames() const;

  void RegisterWith(Engine& engine) const;
  std::vector<std::string> ScreenNames() const;

  // Builds a screen's objects into the engine's current screen; throws ScreenError.
  void Build(Engine& engine, const std::string& screen) const;

 private:
  struct Definition {
    std::string file;  // as errors name it
    Json objects;      // the objects, language code already substituted
  };
  // Rigs by name, from the rigs/ folder beside the screens/ folder.
  class RigCache final : public ScreenAssets {
   public:
    std::shared_ptr<const Rig> LoadRig(std::string_view name, std::string& error) override;
    std::optional<std::filesystem::path> ContentFolder() const override {
      return folder.parent_path();
    }
    std::filesystem::path folder;

   private:
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs_;
  };

  // Sound clips by name, from the sounds/ folder beside the screens/ folder, samples in memory.
  class ClipCache {
   public:
    std::shared_ptr<const AudioClip> Load(std::string_view name, std::string& error);
    std::filesystem::path folder;

   private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  };
  // Everything a screen file names, each loaded once for every screen and every build.
  class Assets final : public ScreenAssets {
   public:
    explicit Assets(RigCache& rigs) : rigs_(rigs) {}
    std::shared_ptr<const Rig> LoadRig(std::string_view name, std::string& error) override {
      return rigs_.LoadRig(name, error);
    }
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name, std::string& error) override {
      return clips.Load(name, error);
    }
    std::optional<std::filesystem::path> ContentFolder() const override {
      return rigs_.ContentFolder();
    }
    ClipCache clips;

   private:
    RigCache& rigs_;
  };

  std::optional<std::string> LoadFiles(const std::filesystem::path& folder);
  std::vector<FieldBinder::ScreenNameUse> Check(const std::string& screen) const;
  std::vector<FieldBinder::ScreenNameUse> BuildChecked(Engine& engine,
                                                       const std::string& screen) const;
  const ComponentRegistry& registry_;
  std::map<std::string, Definition> screens_;
  std::vector<FieldBinder::ScreenNameUse> screenNameUses_;
  mutable RigCache rigs_;
  mutable Assets assets_{rigs_};
};

}  // namespace tempo
