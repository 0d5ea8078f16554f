// The scene select panel's step comes from the screen file; one that could never bring the
// panel to its target is refused when the content is read, before any screen runs.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StartRun.hpp"
#include "TempDir.hpp"
#include "platform/Json.hpp"

namespace {

namespace fs = std::filesystem;

// The built content, with the prototype screen's panel set to step `deltaMove`.
void CopyContentWithStep(const fs::path& to, double deltaMove) {
  fs::copy(TEMPO_BUILD_CONTENT_DIR, to, fs::copy_options::recursive);
  const fs::path screen = to / "screens" / "Prototype.json";
  std::ifstream in(screen);
  tempo::Json json = tempo::Json::parse(in);
  in.close();
  int panels = 0;
  std::function<void(tempo::Json&)> visit = [&](tempo::Json& object) {
    for (tempo::Json& component : object["components"]) {
      if (component["type"] == "SceneSelectWindow") {
        component["deltaMove"] = deltaMove;
        ++panels;
      }
    }
    if (object.contains("children"))
      for (tempo::Json& child : object["children"]) visit(child);
  };
  for (tempo::Json& object : json["objects"]) visit(object);
  ASSERT_EQ(panels, 1) << "the prototype screen holds one scene select panel";
  std::ofstream(screen) << json.dump();
}

StartRun StartPrototype(const fs::path& content) {
  return StartContent(content, {"--start", "Prototype"});
}

// 0 or less never moves the panel towards its target, 1e-40 moves it by nothing at all (the
// step is below the spacing of floats near 400), 0.01 would take 40,000 frames.
TEST(SceneSelectField, AStepThatCannotReachTheTargetIsRefusedAtStartNamingTheFileObjectAndField) {
  for (const double deltaMove : {0.0, -1.0, 1e-40, 1e-5, 0.01, 0.0399}) {
    SCOPED_TRACE(deltaMove);
    TempDir dir;
    const fs::path content = dir / "content";
    CopyContentWithStep(content, deltaMove);
    const StartRun run = StartPrototype(content);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(
        run.err.find("screens/Prototype.json, object \"Canvas/SceneSelect\", SceneSelectWindow, "
                     "field \"deltaMove\": must be above 0 for a slide to reach its target "
                     "within 10000 frames"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << "no frame ran: " << run.out;
  }
}

// A small step that still ends within the bound is a working panel (0.05: 8,000 frames): the
// check refuses only what cannot end.
TEST(SceneSelectField, AStepThatReachesTheTargetStarts) {
  for (const double deltaMove : {0.5, 0.05, 1e30}) {
    SCOPED_TRACE(deltaMove);
    TempDir dir;
    const fs::path content = dir / "content";
    CopyContentWithStep(content, deltaMove);
    const StartRun run = StartPrototype(content);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tempo::Json::parse(run.out)["screen"], "Prototype");
  }
}

}  // namespace
