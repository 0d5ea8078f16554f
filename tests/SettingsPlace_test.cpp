// Where the settings cannot be kept, the game still plays with them in memory and says so once,
// and the player's bytes are never lost: an unreadable file, a data directory that cannot be
// written or made, no home at all, another game on the same directory. Each through the
// headless runner, as a player's game meets it.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameState.hpp"
#include "ScriptRun.hpp"
#include "SettingsFile.hpp"
#include "TempDir.hpp"
#include "Unprivileged.hpp"
#include "app/App.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"

namespace {

// The boot screen of a first run: the player picks English, which the game saves at once.
const char* const kPickEnglish = "wait 0.5\nclick ButtonE\nframes 2\ndump\n";

// A player's file: Japanese, the manual seen, the music lowered, a higher gain, four starts.
const std::string kPlayersFile = FileWith({{"selectLang", R"("J")"},
                                           {"isViewManual", "true"},
                                           {"bgmVolumeRate", "0.3"},
                                           {"selfGainRate", "0.9"},
                                           {"bootCount", "4"}});

std::set<std::string> NamesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// The lines of standard error that begin so ("error: ", "warn: ").
std::vector<std::string> LinesStarting(const std::string& err, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  }
  return lines;
}

bool HasEvent(const tempo::Json& dump, const std::string& event) {
  for (const tempo::Json& e : dump["events"]) {
    if (e == event) return true;
  }
  return false;
}

// The one error of a game that keeps its settings in memory, naming where and why.
void ExpectOneErrorNaming(const std::string& err, const std::vector<std::string>& parts) {
  const std::vector<std::string> errors = LinesStarting(err, "error: ");
  ASSERT_EQ(errors.size(), 1u) << err;
  for (const std::string& part : parts)
    EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in " << errors[0];
  EXPECT_NE(errors[0].find("the settings are kept in memory for this run"), std::string::npos)
      << errors[0];
}

// The player's choice is in the record that the game plays with, and no save was made.
void ExpectPlayedInMemory(const ScriptRun& run) {
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.err;
  EXPECT_EQ(run.dumps[0]["save"]["selectLang"], "E");
  EXPECT_FALSE(HasEvent(run.dumps[0], "save")) << run.dumps[0]["events"];
}

// The child's run, handed to the parent as standard error, a line, then the dump.
std::string Handed(const ScriptRun& run) {
  return run.err + "\n--\n" + (run.dumps.empty() ? "null" : run.dumps.back().dump());
}

ScriptRun Unhanded(int status, const std::string& output) {
  const std::size_t split = output.rfind("\n--\n");
  ScriptRun run{status, {}, output.substr(0, split)};
  if (split != std::string::npos) {
    const tempo::Json dump = tempo::Json::parse(output.substr(split + 4), nullptr, false);
    if (!dump.is_null() && !dump.is_discarded()) run.dumps.push_back(dump);
  }
  return run;
}

// A first run that picks English, played by a player who is not the owner of the test's files.
ScriptRun PickEnglishUnprivileged(const std::filesystem::path& dataDir) {
  const ChildRun child = RunUnprivileged([&](std::string& out) {
    const ScriptRun run = RunScript(kPickEnglish, {"--data-dir", dataDir.c_str()});
    out = Handed(run);
    return run.status;
  });
  return Unhanded(child.exitStatus, child.output);
}

TEST(SettingsPlace, AnUnreadableFileIsNeverWrittenOver) {
  TempDir dir;
  const std::filesystem::path file = dir / "Data";
  const std::string bytes = Scramble(kPlayersFile);
  ASSERT_TRUE(tempo::WriteFile(file, bytes).ok());
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  GiveToUnprivileged(file);
  GiveToUnprivileged(dir.path());

  const ScriptRun run = PickEnglishUnprivileged(dir.path());
  ExpectPlayedInMemory(run);
  ExpectOneErrorNaming(run.err, {"cannot read the settings file", file.string(),
                                 "Permission denied", "left as it is"});
  EXPECT_EQ(BytesOf(file), bytes);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0u);
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"Data", "Data.lock"}));
}

TEST(SettingsPlace, AReadOnlyDataDirectoryKeepsTheSettingsInMemory) {
  TempDir dir;
  // A player who may read the directory but not write it; the first run, so the game would
  // create the file.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const ScriptRun run = PickEnglishUnprivileged(dir.path());
  ExpectPlayedInMemory(run);
  ExpectOneErrorNaming(run.err,
                       {"cannot keep the settings in " + dir.path().string(), "Permission denied"});
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

TEST(SettingsPlace, ADataDirectoryThatCannotBeMadeStillPlays) {
  TempDir dir;
  const std::filesystem::path file = dir / "file";
  ASSERT_TRUE(tempo::WriteFile(file, "the player's own").ok());
  struct Case {
    std::filesystem::path dataDir;
    std::string reason;
  };
  for (const Case& c : {Case{file, "Not a directory"}, Case{file / "tempo", "Not a directory"}}) {
    SCOPED_TRACE(c.dataDir);
    const ScriptRun run = RunScript(kPickEnglish, {"--data-dir", c.dataDir.c_str()});
    ExpectPlayedInMemory(run);
    ExpectOneErrorNaming(run.err, {"cannot keep the settings in " + c.dataDir.string(), c.reason});
    EXPECT_EQ(BytesOf(file), "the player's own");
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"file"}));
  }
}

// Sets the environment variables for the lifetime of the object, and puts them back after.
class Environment {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first, it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A run with no --data-dir, from `cwd`: the game finds its data directory itself.
ScriptRun RunWithoutDataDir(const std::filesystem::path& cwd) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(cwd);
  std::istringstream in(kPickEnglish);
  std::ostringstream out, err;
  const int status = tempo::RunTempo(
      {"--headless", "--script", "-", "--content", TEMPO_BUILD_CONTENT_DIR}, in, out, err);
  std::filesystem::current_path(before);
  ScriptRun run{status, {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(tempo::Json::parse(line));
  return run;
}

TEST(SettingsPlace, WithoutAHomeTheGameSaysSoAndKeepsTheSettingsInMemory) {
  TempDir dir;
  const std::filesystem::path cwd = dir / "cwd";
  const std::filesystem::path home = dir / "home";
  const std::filesystem::path file = dir / "file";
  std::filesystem::create_directories(cwd);
  std::filesystem::create_directories(home);
  ASSERT_TRUE(tempo::WriteFile(file, "not a home").ok());
  struct Case {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> dataHome;
  };
  const Case cases[] = {
      {"no HOME, no XDG_DATA_HOME", std::nullopt, std::nullopt},
      {"HOME names a file", file.string(), std::nullopt},
      {"XDG_DATA_HOME names a file", home.string(), file.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment environment;
    environment.Set("HOME", c.home);
    environment.Set("XDG_DATA_HOME", c.dataHome);
    const ScriptRun run = RunWithoutDataDir(cwd);
    ExpectPlayedInMemory(run);
    ExpectOneErrorNaming(run.err, {"cannot keep the settings", "no per-user data directory"});
    EXPECT_TRUE(NamesIn(cwd).empty()) << *NamesIn(cwd).begin();
    EXPECT_TRUE(NamesIn(home).empty()) << *NamesIn(home).begin();
    EXPECT_EQ(BytesOf(file), "not a home");
  }
}

// Another game on the directory: a child process that has started its store on it and lives
// until it is killed, as a player's game that is killed would die.
class OtherGame {
 public:
  explicit OtherGame(const std::filesystem::path& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const FreshGameState fresh;
      tempo::Engine engine;
      engine.SetDataDirectory(tempo::DataDirectory(dir));
      DataManager::Init(engine);
      (void)!::write(ready[1], "r", 1);
      while (true) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  OtherGame(const OtherGame&) = delete;
  OtherGame& operator=(const OtherGame&) = delete;
  ~OtherGame() { Kill(); }

  bool started() const { return started_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

TEST(SettingsPlace, ASecondGameOnADataDirectoryNeverSavesOverTheFirst) {
  TempDir dir;
  OtherGame first(dir.path());
  ASSERT_TRUE(first.started());
  const std::string firstsRecord = BytesOf(dir / "Data");

  const ScriptRun second = RunScript(kPickEnglish, {"--data-dir", dir.path().c_str()});
  ExpectPlayedInMemory(second);
  const std::vector<std::string> warnings = LinesStarting(second.err, "warn: ");
  ASSERT_EQ(warnings.size(), 1u) << second.err;
  EXPECT_EQ(warnings[0], "warn: another game is running on the data directory " +
                             dir.path().string() +
                             ": this one does not save over its settings; the settings are "
                             "kept in memory for this run");
  EXPECT_TRUE(LinesStarting(second.err, "error: ").empty()) << second.err;
  EXPECT_EQ(BytesOf(dir / "Data"), firstsRecord);

  // A killed game leaves no lock behind: the next game saves as any game does.
  first.Kill();
  const ScriptRun next = RunScript(kPickEnglish, {"--data-dir", dir.path().c_str()});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err.find("another game"), std::string::npos) << next.err;
  EXPECT_TRUE(HasEvent(next.dumps.at(0), "save")) << next.dumps[0]["events"];
  EXPECT_EQ(SettingsText(dir.path()), FileWith({{"selectLang", R"("E")"}}));
}

// The lock is per game, not per start of its store: a store started again in the same process
// is still the one game on its directory.
TEST(SettingsPlace, AStoreStartedAgainInTheSameGameStillSaves) {
  TempDir dir;
  FreshGameState fresh;
  tempo::Engine engine;
  engine.SetDataDirectory(tempo::DataDirectory(dir.path()));
  std::vector<std::string> logged;
  engine.log().sinks().Add(
      [&](tempo::LogLevel, std::string_view text) { logged.emplace_back(text); });
  DataManager::Init(engine);
  DataManager::Init(engine);
  DataManager::data->selectLang = "E";
  DataManager::Save(engine);
  EXPECT_EQ(SettingsText(dir.path()), FileWith({{"selectLang", R"("E")"}}));
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
