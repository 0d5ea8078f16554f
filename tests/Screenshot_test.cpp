/*
 * Runs scripts with the screenshot command and reads the written PNG files back to compare their
 * size, and checks how a bad path or a wrong number of names ends the run. The fixture gives each
 * of these tests its own folder and removes it afterwards. The last two tests need no fixture:
 * they check where the content folder is looked for.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PaintFixture.hpp"
#include "ScriptRun.hpp"
#include "app/ContentDir.hpp"

namespace {

// The size of the PNG file, or 0x0 when it does not read as one.
tempo::Size PngSize(const std::filesystem::path& file) {
  // IMG_Load gives null for a missing or unreadable file, and unique_ptr does not call its deleter
  // on null.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(file.c_str()), SDL_FreeSurface);
  return png ? tempo::Size{png->w, png->h} : tempo::Size{};
}

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = paint_fixture::FreshDir("screenshot"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(Screenshot, WritesAPngOfTheWindowSizeAtEveryShot) {
  // The folders "new/folder" do not exist yet, so the second shot passes only if the command
  // creates them.
  const auto first = dir_ / "first.png", second = dir_ / "new" / "folder" / "second.png";
  const ScriptRun run = RunScript("screenshot " + first.string() + "\nresize 640 360\nframes 1\n" +
                                      "screenshot " + second.string() + "\ndump\n",
                                  {"--window", "960x540"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Taken before any frame has run, at the size from the command line; the second shot follows the
  // resize and one frame.
  EXPECT_EQ(PngSize(first), (tempo::Size{960, 540}));
  EXPECT_EQ(PngSize(second), (tempo::Size{640, 360}));
  EXPECT_EQ(run.dumps.size(), 1u);  // only the dump
}

TEST_F(Screenshot, AnUnwritableFileIsAScriptErrorThatEndsTheRun) {
  // A plain file where the path needs a folder blocks the write whatever rights the user has,
  // which a read-only folder would not do for root.
  std::ofstream(dir_ / "plain-file") << "in the way";
  const auto blocked = dir_ / "plain-file" / "shot.png";
  const ScriptRun run = RunScript("dump\nscreenshot " + blocked.string() + "\ndump\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("script:2: cannot write the screenshot " + blocked.string()),
            std::string::npos)
      << run.err;
  // The dump before the failed line has run; the one after it must not.
  EXPECT_EQ(run.dumps.size(), 1u);
}

TEST_F(Screenshot, WantsExactlyOneFileName) {
  for (const char* script : {"screenshot\n", "screenshot a.png b.png\n"}) {
    const ScriptRun run = RunScript(script);
    EXPECT_EQ(run.status, 2) << script;
    EXPECT_NE(run.err.find("script:1: expected \"screenshot FILE\""), std::string::npos) << run.err;
  }
}

// The order is the order of preference. The install path is worked out from the parent of the
// executable's folder: /opt/tempo/bin leads to /opt/tempo/share/tempo/content.
TEST(ContentDir, ComesFromBesideTheExecutableThenTheInstallTreeThenTheBuild) {
  EXPECT_EQ(
      tempo::ContentDirCandidates("/opt/tempo/bin"),
      (std::vector<std::filesystem::path>{
          "/opt/tempo/bin/content", "/opt/tempo/share/tempo/content", TEMPO_BUILD_CONTENT_DIR}));
}

TEST(ContentDir, DoesNotDependOnTheCurrentDirectory) {
  const auto here = std::filesystem::current_path();
  const auto found = tempo::DefaultContentDir();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  EXPECT_EQ(tempo::DefaultContentDir(), found);
  // The current directory belongs to the whole process, so it is put back for later tests; the
  // check above is an EXPECT, which lets this line run even when it fails.
  std::filesystem::current_path(here);
  // A relative path would compare equal in both places and yet mean two different folders, so
  // equality alone is not enough.
  EXPECT_TRUE(found.is_absolute()) << found;
}

}  // namespace
