#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/Result.hpp"
#include "platform/screens/ComponentRegistry.hpp"
#include "platform/screens/ScreenAssets.hpp"

namespace tempo {

// The screens of a content folder, read from its screens/*.json files and checked by building
// each one off-line; the format is in docs/screen-format.md.
class ScreenLibrary {
 public:
  explicit ScreenLibrary(const ComponentRegistry& registry) : registry_(registry) {}

  // Reads and checks every screen file of the folder, then every screen name they hold; the
  // error names the file, object, field.
  Status LoadFolder(const std::filesystem::path& folder);
  // Reads and checks one screen file; the screen names it holds wait for CheckScreenNames.
  Status LoadFile(const std::filesystem::path& file);
  // Every screen name that a field of a file read so far holds must be a screen read so far.
  Status CheckScreenNames() const;

  // Each screen, built on loading; a build that fails (the files were checked, so only what
  // changed on disk since) is logged and leaves the screen as far as it got.
  void RegisterWith(Engine& engine) const;
  std::vector<std::string> ScreenNames() const;

  // Builds a screen's objects into the engine's current screen.
  Status Build(Engine& engine, const std::string& screen) const;

 private:
  struct Definition {
    std::string file;  // as errors name it
    Json objects;      // the objects, language code already substituted
  };

  Status LoadFiles(const std::filesystem::path& folder);
  Result<std::vector<FieldBinder::ScreenNameUse>> Check(const std::string& screen) const;
  Result<std::vector<FieldBinder::ScreenNameUse>> BuildChecked(Engine& engine,
                                                               const std::string& screen) const;
  const ComponentRegistry& registry_;
  std::map<std::string, Definition> screens_;
  std::vector<FieldBinder::ScreenNameUse> screenNameUses_;
  mutable ScreenAssets assets_;
};

}  // namespace tempo
