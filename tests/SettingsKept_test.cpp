// The record the game plays with: rates kept as a player or tester set them, the settings file
// behind a link replaced where the link points, a FIFO or socket in its place left alone, and
// the record in memory as the newer truth while the disk refuses the saves.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileSizeLimit.hpp"
#include "GameState.hpp"
#include "ScriptRun.hpp"
#include "SettingsFile.hpp"
#include "TempDir.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"

namespace {

ino_t InodeOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_ino;
}

bool HasTemporaryFile(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  }
  return false;
}

// A player's file: English, the manual seen, the music lowered, four starts.
const std::string kPlayersFile = FileWith({{"selectLang", R"("E")"},
                                           {"isViewManual", "true"},
                                           {"bgmVolumeRate", "0.3"},
                                           {"bootCount", "4"}});
const SaveData kPlayersRecord{
    .selectLang = "E", .isViewManual = true, .bgmVolumeRate = 0.3f, .bootCount = 4};

TEST(SettingsKept, RatesSetOnPurposeArePlayedAndOnlyADrainingGainIsRefused) {
  TempDir dir;
  // Music louder than the slider goes (the mixer plays it at full), and a self gain that would
  // drain the energy at every drag.
  const std::string file = FileWith({{"selectLang", R"("E")"},
                                     {"isViewManual", "true"},
                                     {"bgmVolumeRate", "1.2"},
                                     {"selfGainRate", "-3.0"},
                                     {"autoGainRate", "2.0"},
                                     {"bootCount", "4"}});
  ASSERT_TRUE(tempo::WriteFile(dir / "Data", Scramble(file)).ok());
  const ScriptRun run =
      RunScript("wait 1.6\ndump\n", {"--data-dir", dir.path().c_str(), "--start", "Play"});
  ASSERT_EQ(run.status, 0) << run.err;
  const tempo::Json& dump = run.dumps.at(0);
  EXPECT_EQ(dump["save"]["bgmVolumeRate"], 1.2f);
  EXPECT_EQ(dump["save"]["autoGainRate"], 2.0f);
  EXPECT_EQ(dump["save"]["selfGainRate"], 0.5f);
  // The music's base volume is 0.2: a rate of 1.2 plays it as a rate of 1 does.
  EXPECT_FLOAT_EQ(dump["channels"]["BGM"]["volume"].get<float>(), 0.2f);
  EXPECT_NE(run.err.find("warn: the settings file " + (dir / "Data").string() +
                         " is partly damaged, these settings take their defaults: "
                         "selfGainRate is -3.0, below -0.5, which would drain the energy"),
            std::string::npos)
      << run.err;
}

// The settings window writes its sliders back at every close and at the quit: a slider shows a
// rate beyond its range at its end, and only a player who moves it changes the rate.
TEST(SettingsKept, TheSettingsWindowKeepsRatesBeyondItsSlidersUnlessMoved) {
  TempDir dir;
  const std::string file = FileWith({{"selectLang", R"("E")"},
                                     {"isViewManual", "true"},
                                     {"bgmVolumeRate", "1.2"},
                                     {"autoGainRate", "2.0"},
                                     {"bootCount", "4"}});
  ASSERT_TRUE(tempo::WriteFile(dir / "Data", Scramble(file)).ok());
  const ScriptRun run = RunScript(
      "wait 1.6\nclick OpenArrow\nwait 0.6\nclick SettingButton\nwait 0.6\n"
      "slide SeSlider 0.4\nclick SettingCloseButton\nframes 1\ndump\nquit\n",
      {"--data-dir", dir.path().c_str(), "--start", "Play"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.dumps.at(0)["menus"]["sliders"], tempo::Json::parse("[1.0, 0.4, 0.8, 0.5, 1.0]"));
  EXPECT_EQ(SettingsText(dir.path()), FileWith({{"selectLang", R"("E")"},
                                                {"isViewManual", "true"},
                                                {"bgmVolumeRate", "1.2"},
                                                {"seVolumeRate", "0.4"},
                                                {"autoGainRate", "2.0"},
                                                {"bootCount", "4"}}));
}

class LinkedStore : public SettingsStore {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "elsewhere");
    UseDataDirectory(dir_ / "data");
  }
  std::filesystem::path file() const { return dir_ / "data" / "Data"; }
};

TEST_F(LinkedStore, ASaveReplacesTheLinksTargetAndKeepsTheLink) {
  const std::filesystem::path target = dir_ / "elsewhere" / "settings";
  ASSERT_TRUE(tempo::WriteFile(target, Scramble(kPlayersFile)).ok());
  std::filesystem::create_symlink("../elsewhere/settings", file());
  const ino_t before = InodeOf(target);

  DataManager::Init(engine_);
  EXPECT_EQ(DataManager::data, kPlayersRecord);
  DataManager::data->bgmVolumeRate = 0.6f;
  DataManager::Save(engine_);

  ASSERT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(std::filesystem::read_symlink(file()), "../elsewhere/settings");
  EXPECT_EQ(BytesOf(target), Scramble(Replaced(kPlayersFile, "0.3", "0.6")));
  // Replaced by a rename, not rewritten in place: a reader never sees half of it.
  EXPECT_NE(InodeOf(target), before);
  EXPECT_FALSE(HasTemporaryFile(dir_ / "data"));
  EXPECT_FALSE(HasTemporaryFile(dir_ / "elsewhere"));
  EXPECT_EQ(Logged(), "");
}

TEST_F(LinkedStore, ALinkToNothingGetsItsTargetAndADamagedTargetIsMovedAsideBesideIt) {
  const std::filesystem::path target = dir_ / "elsewhere" / "settings";
  std::filesystem::create_symlink(target, file());
  DataManager::Init(engine_);
  EXPECT_EQ(BytesOf(target), Scramble(kDefaultText));
  ASSERT_TRUE(std::filesystem::is_symlink(file()));

  fresh_.StartAgain();
  ASSERT_TRUE(tempo::WriteFile(target, "not the game's").ok());
  DataManager::Init(engine_);
  EXPECT_EQ(BytesOf(dir_ / "elsewhere" / "settings.damaged"), "not the game's");
  EXPECT_EQ(BytesOf(target), Scramble(kDefaultText));
  ASSERT_TRUE(std::filesystem::is_symlink(file()));
}

// A FIFO would hang a reader and a socket cannot be read: neither is the player's to lose, and
// neither is replaced.
TEST_F(LinkedStore, AFifoOrASocketNamedDataIsRefusedAndLeftAlone) {
  for (const std::string kind : {"FIFO", "socket"}) {
    SCOPED_TRACE(kind);
    fresh_.StartAgain();
    logged_.clear();
    std::filesystem::remove(file());
    int socketFd = -1;
    if (kind == "FIFO") {
      ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    } else {
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(file().string().size(), sizeof address.sun_path);
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file().c_str());
      ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    DataManager::Init(engine_);
    EXPECT_EQ(DataManager::data, SaveData{});
    DataManager::data->selectLang = "E";
    DataManager::Save(engine_);
    DataManager::Load(engine_);
    EXPECT_EQ(DataManager::data->selectLang, "E");
    const auto type = std::filesystem::symlink_status(file()).type();
    EXPECT_EQ(type, kind == "FIFO" ? std::filesystem::file_type::fifo
                                   : std::filesystem::file_type::socket);
    ASSERT_EQ(logged_.size(), 1u) << Logged();
    EXPECT_EQ(logged_[0], "error cannot keep the settings in " + file().string() + ": it is a " +
                              kind +
                              ", not a regular file, and is left as it is; the settings are "
                              "kept in memory for this run");
    if (socketFd >= 0) ::close(socketFd);
  }
}

// A full disk: every save of the run fails. What the player set stays set, in the settings
// window that reloads the file as it opens and in the language chosen, and the file keeps the
// older record rather than a mix.
TEST(SettingsKept, WhileTheSavesFailTheRecordInMemoryIsWhatThePlayerSees) {
  TempDir dir;
  const std::string bytes = Scramble(kPlayersFile);
  ASSERT_TRUE(tempo::WriteFile(dir / "Data", bytes).ok());
  const char* const script =
      "wait 1.6\n"
      "click OpenArrow\nwait 0.6\nclick SettingButton\nwait 0.6\n"
      "slide BgmSlider 0.6\n"
      "click SettingCloseButton\nframes 1\n"
      "click OpenArrow\nwait 0.6\nclick SettingButton\nwait 0.6\n"
      "dump\n"  // the window opened again on the record in memory
      "click SettingCloseButton\nframes 1\n"
      "click OpenArrow\nwait 0.6\nclick LanguageButton\nframes 1\nclick LanguageJButton\n"
      "wait 2.5\n"  // the play screen restarts in Japanese, its settings window set up anew
      "click OpenArrow\nwait 0.6\nclick SettingButton\nwait 0.6\n"
      "dump\n";
  ScriptRun run{};
  {
    FileSizeLimit full(16);
    run = RunScript(script, {"--data-dir", dir.path().c_str(), "--start", "Play"});
  }
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u) << run.err;
  EXPECT_EQ(run.dumps[0]["menus"]["setting"], true);
  EXPECT_EQ(run.dumps[0]["menus"]["sliders"][0], 0.6f);
  EXPECT_EQ(run.dumps[0]["save"]["bgmVolumeRate"], 0.6f);
  EXPECT_EQ(run.dumps[1]["screen"], "Play");
  EXPECT_EQ(run.dumps[1]["save"]["selectLang"], "J");
  EXPECT_EQ(run.dumps[1]["menus"]["sliders"][0], 0.6f);
  EXPECT_NE(run.err.find("error: cannot save the settings"), std::string::npos) << run.err;
  EXPECT_EQ(BytesOf(dir / "Data"), bytes);
}

TEST(SettingsKept, TheFirstSaveThatSucceedsWritesTheNewerRecordAndTheFileIsReadAgain) {
  TempDir dir;
  FreshGameState fresh;
  tempo::Engine engine;
  engine.SetDataDirectory(tempo::DataDirectory(dir.path()));
  ASSERT_TRUE(tempo::WriteFile(dir / "Data", Scramble(kPlayersFile)).ok());
  DataManager::Init(engine);
  DataManager::data->selectLang = "C1";
  {
    FileSizeLimit full(16);
    DataManager::Save(engine);
  }
  DataManager::Load(engine);
  EXPECT_EQ(DataManager::data->selectLang, "C1");
  DataManager::Save(engine);
  EXPECT_EQ(SettingsText(dir.path()), Replaced(kPlayersFile, R"("E")", R"("C1")"));
  // Saved: the file is the truth again, and a load reads it.
  SaveData changed = kPlayersRecord;
  changed.selectLang = "C2";
  ASSERT_TRUE(
      tempo::WriteFile(dir / "Data", Scramble(Replaced(kPlayersFile, R"("E")", R"("C2")"))).ok());
  DataManager::Load(engine);
  EXPECT_EQ(DataManager::data, changed);
}

}  // namespace
