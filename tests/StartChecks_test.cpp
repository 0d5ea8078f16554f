// What the game's own code counts on in the content, beyond the fields of a screen file: the
// controllers that components find by their tag, and the screens that the flow loads by name.
// A content folder without them is refused at the start (status 1) with the file and the object
// named, before any frame runs, rather than going black for good when a player gets there.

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

// The built content with a copy of its screens, which a case may change; the rest is linked.
fs::path CopyContent(const fs::path& to) {
  fs::create_directories(to / "screens");
  for (const auto& entry : fs::directory_iterator(TEMPO_BUILD_CONTENT_DIR)) {
    if (entry.path().filename() != "screens")
      fs::create_symlink(entry.path(), to / entry.path().filename());
  }
  fs::copy(fs::path(TEMPO_BUILD_CONTENT_DIR) / "screens", to / "screens");
  return to;
}

// Calls `change` on every object of the screen file, children included.
void EditObjects(const fs::path& file, const std::function<void(tempo::Json&)>& change) {
  std::ifstream in(file);
  tempo::Json json = tempo::Json::parse(in);
  in.close();
  std::function<void(tempo::Json&)> visit = [&](tempo::Json& object) {
    change(object);
    if (object.contains("children"))
      for (tempo::Json& child : object["children"]) visit(child);
  };
  for (tempo::Json& object : json["objects"]) visit(object);
  std::ofstream(file) << json.dump(1);
}

void ExpectRefused(const StartRun& run, const std::string& error) {
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("tempo: " + error), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << "no frame ran: " << run.out;
}

// The built content, changed by `change`, is refused with `error`.
void ExpectRefusedOnceChanged(const std::function<void(const fs::path& content)>& change,
                              const std::string& error) {
  TempDir dir;
  const fs::path content = CopyContent(dir / "content");
  change(content);
  ExpectRefused(StartContent(content), error);
}

void DropTag(tempo::Json& object, const std::string& tag) {
  if (object.value("tag", "") == tag) object.erase("tag");
}

// The tag taken off every object of the file (when named), then any further change.
struct Edit {
  const char* file;
  const char* droppedTag;
  std::function<void(tempo::Json&)> change;
  std::string error;
};

void Apply(const Edit& edit, tempo::Json& object) {
  if (edit.droppedTag) DropTag(object, edit.droppedTag);
  if (edit.change) edit.change(object);
}

TEST(StartChecks, AControllerThatAComponentFindsByTagOrReferenceMustBeThere) {
  const Edit edits[] = {
      {"Adv.json",
       "AdvManager",
       {},
       "screens/Adv.json, object \"Canvas/ComicCanvas\", ComicManager: needs an object tagged "
       "\"AdvManager\" with the story screen's controller; no object of this screen has that "
       "tag"},
      {"AdvQuick.json",
       "AdvManager",
       {},
       "screens/AdvQuick.json, object \"Canvas/ComicCanvas\", ComicManagerTest: needs an object "
       "tagged \"AdvManager\""},
      {"Prototype.json",
       "AdvManager",
       {},
       "screens/Prototype.json, object \"Canvas/ComicCanvas\", ComicManager: needs an object "
       "tagged \"AdvManager\""},
      // The tag on an object without the controller: the first one tagged is the one found.
      {"Adv.json", "AdvManager",
       [](tempo::Json& o) {
         if (o["name"] == "Canvas") o["tag"] = "AdvManager";
       },
       "screens/Adv.json, object \"Canvas/ComicCanvas\", ComicManager: needs the story screen's "
       "controller on the object tagged \"AdvManager\", and \"Canvas\" has none"},
      {"Play.json",
       "PlayManager",
       {},
       "screens/Play.json, object \"Canvas/CharacterCanvas/Character1\", SceneCharacter1: needs an "
       "object tagged \"PlayManager\" with the play screen's controller"},
      {"Play.json", "PlayManager",
       [](tempo::Json& o) {
         tempo::Json kept = tempo::Json::array();
         for (const tempo::Json& component : o["components"]) {
           if (!component["type"].get<std::string>().starts_with("SceneCharacter"))
             kept.push_back(component);
         }
         o["components"] = kept;
       },
       "screens/Play.json, object \"Canvas/UICanvas/OptionWindow\", OptionWindow: needs an "
       "object tagged \"PlayManager\""},
      {"Title.json", nullptr,
       [](tempo::Json& o) {
         for (tempo::Json& component : o["components"]) component.erase("titleScene");
       },
       "screens/Title.json, object \"Canvas/ComicCanvas\", ComicManagerTitle, field "
       "\"titleScene\": a required reference is missing"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.error);
    ExpectRefusedOnceChanged(
        [&edit](const fs::path& content) {
          EditObjects(content / "screens" / edit.file,
                      [&edit](tempo::Json& object) { Apply(edit, object); });
        },
        edit.error);
  }
}

TEST(StartChecks, EveryScreenTheFlowLoadsByNameMustBeInTheContent) {
  const struct {
    const char* removed;
    std::string error;
  } cases[] = {
      {"Play.json",
       "screens/Adv.json, object \"AdvManager\", AdvManager, the screen it goes on to: no screen "
       "named \"Play\" in the content"},
      {"Title.json",
       "screens/Boot.json, object \"LanguageSelect\", LanguageSelect, the screen it goes on to: "
       "no screen named \"TitleJ\" in the content"},
      {"Adv.json",
       "screens/Title.json, object \"TitleManager\", TitleScene, the screen it goes on to: no "
       "screen named \"AdvJ\" in the content"},
      {"TitleLanguage.json",
       "screens/Prototype.json, object \"GameManager\", GameManager, the screen it goes on to: no "
       "screen named \"Title\" in the content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    ExpectRefusedOnceChanged(
        [&c](const fs::path& content) { fs::remove(content / "screens" / c.removed); }, c.error);
  }
}

// The title of every language code leads to that language's story: one code's story alone
// missing is refused too.
TEST(StartChecks, AStoryScreenMissingForOneLanguageIsRefused) {
  ExpectRefusedOnceChanged(
      [](const fs::path& content) {
        const fs::path story = content / "screens" / "Adv.json";
        std::ifstream in(story);
        tempo::Json json = tempo::Json::parse(in);
        in.close();
        json["languages"] = tempo::Json::array({"J", "E", "C1"});
        std::ofstream(story) << json.dump();
      },
      "screens/Title.json, object \"TitleManager\", TitleScene, the screen it goes on to: no "
      "screen named \"AdvC2\" in the content");
}

TEST(StartChecks, TheBuiltContentStarts) {
  TempDir dir;
  const StartRun run = StartContent(CopyContent(dir / "content"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tempo::Json::parse(run.out)["screen"], "Boot");
}

}  // namespace
