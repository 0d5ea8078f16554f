#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
// Every screen is built once, off-line, when the folder is read, so a broken file is refused
// before the game starts rather than when a player reaches it.
class ScreenLibrary {
 public:
  explicit ScreenLibrary(const ComponentRegistry& registry) : registry_(registry) {}

  // Reads and checks every screen file of the folder; the error names the file, object, field.
  std::optional<std::string> LoadFolder(const std::filesystem::path& folder);
  // Reads and checks one screen file.
  std::optional<std::string> LoadFile(const std::filesystem::path& file);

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
    std::filesystem::path ContentFolder() const override { return folder.parent_path(); }
    std::filesystem::path folder;

   private:
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs_;
  };

  void Check(const std::string& screen) const;
  const ComponentRegistry& registry_;
  std::map<std::string, Definition> screens_;
  mutable RigCache rigs_;
};

}  // namespace tempo
