#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// The content the build made, with the test screens of tests/fixtures/screens beside its own
// (DemoA and DemoB, two plain screens that enter and leave each other). Everything but the
// screens folder is linked, not copied. Made once per test process and removed at its end.
inline std::string FixtureContent() {
  namespace fs = std::filesystem;
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static const Folder dir{[] {
    const fs::path made =
        fs::path(TEMPO_TEST_DATA_DIR) / ("fixture-content-" + std::to_string(::getpid()));
    fs::remove_all(made);
    fs::create_directories(made / "screens");
    for (const auto& entry : fs::directory_iterator(TEMPO_BUILD_CONTENT_DIR)) {
      if (entry.path().filename() == "screens") continue;
      fs::create_symlink(entry.path(), made / entry.path().filename());
    }
    for (const char* from :
         {TEMPO_BUILD_CONTENT_DIR "/screens", TEMPO_SOURCE_DIR "/tests/fixtures/screens"}) {
      for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), made / "screens" / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    return made;
  }()};
  return dir.path.string();
}
