#include "game/persistence/DataManager.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "game/ProcessState.hpp"
#include "game/persistence/Encryption.hpp"
#include "game/persistence/RecordSalvage.hpp"
#include "platform/Engine.hpp"

std::optional<SaveData> DataManager::data = ResetWithGame(data);
std::optional<std::filesystem::path> DataManager::filepath = ResetWithGame(filepath);
tempo::FileLock DataManager::directoryLock = ResetWithGame(directoryLock);
bool DataManager::keptInMemory = ResetWithGame(keptInMemory, false);
bool DataManager::unsaved = ResetWithGame(unsaved, false);
tempo::Listeners<> DataManager::saved;

namespace {

// The record read from the file's bytes, as far as it could be read.
struct FileRecord {
  // None when nothing of the record could be read.
  std::optional<SaveData> record;
  // The bytes are not a whole record: they are kept aside and a whole file takes their place.
  bool damaged = false;
  // Why the bytes do not parse whole.
  std::string reason;
  // The fields that take their defaults, and why.
  std::vector<std::string> problems;
};

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string joined;
  for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
  return joined;
}

// The record from the fields that could be read: what the salvage says of its fields first,
// then the fields that were not there at all.
SaveData FromSalvage(const SalvagedRecord& salvaged, std::vector<std::string>& problems) {
  std::vector<std::string> missing;
  SaveData record = SaveData::FromJson(salvaged.fields, missing);
  problems = salvaged.problems;
  for (const std::string& problem : missing) {
    const bool named =
        std::any_of(salvaged.unreadableKeys.begin(), salvaged.unreadableKeys.end(),
                    [&](const std::string& key) { return problem == key + " is missing"; });
    if (!named) problems.push_back(problem);
  }
  return record;
}

FileRecord RecordFromBytes(const std::string& read) {
  FileRecord file;
  if (read.empty()) return {std::nullopt, true, "empty", {}};
  std::vector<std::uint8_t> bytes(read.begin(), read.end());
  const tempo::Result<std::string> text = Encryption::DecodeBytes(bytes);
  // Unscrambled in place, well-formed or not: the salvage reads what it can either way.
  const std::string unscrambled(bytes.begin(), bytes.end());
  if (text) {
    try {
      const tempo::Json parsed = tempo::Json::parse(*text);
      if (!parsed.is_object())
        return {std::nullopt, true, std::string("a JSON ") + parsed.type_name(), {}};
      file.record = SaveData::FromJson(parsed, file.problems);
      return file;
    } catch (const tempo::Json::exception& error) {
      // A number beyond a float's range is an out_of_range error rather than a parse_error.
      file.reason = error.what();
    }
  } else {
    file.reason = text.error();
  }
  file.damaged = true;
  const tempo::Result<SalvagedRecord> salvaged = SalvageRecord(unscrambled);
  if (salvaged && !salvaged->fields.empty()) file.record = FromSalvage(*salvaged, file.problems);
  return file;
}

// What stands at the path once links are followed: nothing, a regular file, or something else
// that the store leaves alone (a FIFO, a socket, a directory), with what it is.
enum class Found { Nothing, RegularFile, Other };

Found LookAt(const std::filesystem::path& file, std::string& what) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Found::Nothing;
  if (ec) {
    what = "not to be looked at (" + ec.message() + ")";
    return Found::Other;
  }
  switch (status.type()) {
    case std::filesystem::file_type::regular:
      return Found::RegularFile;
    case std::filesystem::file_type::fifo:
      what = "a FIFO";
      break;
    case std::filesystem::file_type::socket:
      what = "a socket";
      break;
    case std::filesystem::file_type::directory:
      what = "a directory";
      break;
    default:
      what = "a device or other special file";
  }
  return Found::Other;
}

}  // namespace

void DataManager::Init(tempo::Engine& engine) {
  JsonInit(engine);
}

void DataManager::Save(tempo::Engine& engine, tempo::Durability durability) {
  JsonSave(engine, durability);
}

void DataManager::Load(tempo::Engine& engine) {
  JsonLoad(engine);
}

void DataManager::JsonInit(tempo::Engine& engine) {
  keptInMemory = false;
  unsaved = false;
  data = SaveData{};
  const tempo::DataDirectory& directory = engine.dataDirectory();
  if (!directory.IsSet()) {
    // Never a file in whatever the current directory happens to be.
    const std::string where =
        directory.wanted().empty() ? "" : " in " + directory.wanted().string();
    KeepInMemory(engine, tempo::LogLevel::Error,
                 "cannot keep the settings" + where + ": " +
                     (directory.problem().empty() ? "no data directory" : directory.problem()));
    return;
  }
  filepath = directory.PathOf(fileName);
  TakeDirectory(engine);
  // A game killed while it saved left its temporary file; each would stay for good.
  if (!keptInMemory) {
    if (const int removed = tempo::RemoveAbandonedTemporaries(*filepath))
      engine.log().Debug("removed " + std::to_string(removed) +
                         " temporary file(s) of an interrupted save");
  }
  std::string what;
  switch (LookAt(*filepath, what)) {
    case Found::Nothing:
      if (JsonSave(engine, tempo::Durability::Durable)) JsonLoad(engine);
      return;
    case Found::Other:
      KeepInMemory(engine, tempo::LogLevel::Error,
                   "cannot keep the settings in " + filepath->string() + ": it is " + what +
                       ", not a regular file, and is left as it is");
      return;
    case Found::RegularFile:
      ReadAtStart(engine);
      return;
  }
}

// The directory is the store's to write only when it can be written and no other game holds
// it: two games saving into one file would each overwrite the other's record.
void DataManager::TakeDirectory(tempo::Engine& engine) {
  const std::filesystem::path& root = engine.dataDirectory().root();
  if (::access(root.c_str(), W_OK | X_OK) != 0) {
    KeepInMemory(engine, tempo::LogLevel::Error,
                 "cannot keep the settings in " + root.string() + ": " +
                     std::error_code(errno, std::generic_category()).message());
    return;
  }
  // A store started again in the same process lets go of its own lock first: a second lock of
  // the same process on the file would count as another game's.
  directoryLock.Release();
  directoryLock = tempo::FileLock::TryAcquire(root / lockFileName);
  switch (directoryLock.state()) {
    case tempo::LockState::Held:
      return;
    case tempo::LockState::HeldElsewhere:
      KeepInMemory(engine, tempo::LogLevel::Warning,
                   "another game is running on the data directory " + root.string() +
                       ": this one does not save over its settings");
      return;
    case tempo::LockState::Failed:
      KeepInMemory(engine, tempo::LogLevel::Error,
                   "cannot keep the settings in " + root.string() + ": " + directoryLock.problem());
      return;
  }
}

// The one line that says the file is not written this run; later causes add none.
void DataManager::KeepInMemory(tempo::Engine& engine, tempo::LogLevel level,
                               const std::string& why) {
  if (keptInMemory) return;
  keptInMemory = true;
  const std::string text = why + "; the settings are kept in memory for this run";
  if (level == tempo::LogLevel::Error) {
    engine.log().Error(text);
  } else {
    engine.log().Warning(text);
  }
}

bool DataManager::JsonSave(tempo::Engine& engine, tempo::Durability durability) {
  if (!data || !filepath || keptInMemory) {
    if (!data) engine.log().Error("the settings are saved before they were loaded");
    return false;
  }
  // Invalid UTF-8 in a string is written as U+FFFD rather than stopping the game.
  const std::string text =
      data->ToJson().dump(-1, ' ', false, tempo::Json::error_handler_t::replace);
  const tempo::Status written =
      tempo::WriteFile(*filepath, Encryption::EncodeText(text), durability);
  if (!written) {
    unsaved = true;
    engine.log().Error("cannot save the settings: " + written.error() +
                       "; the game goes on with them in memory and tries again at the next save");
    return false;
  }
  unsaved = false;
  saved.Invoke();
  return true;
}

// The file as the game starts. Nothing was changed yet, so whatever of it can be read is the
// record; what cannot is kept aside.
void DataManager::ReadAtStart(tempo::Engine& engine) {
  const tempo::Result<std::string> read = tempo::ReadFile(*filepath);
  if (!read) {
    // Never written over: these may be the player's settings behind a wrong permission.
    KeepInMemory(engine, tempo::LogLevel::Error,
                 "cannot read the settings file: " + read.error() + "; it is left as it is");
    return;
  }
  FileRecord file = RecordFromBytes(*read);
  if (file.record) data = std::move(*file.record);
  const std::string defaulted = file.problems.empty() ? ""
                                                      : ", these settings take their defaults: " +
                                                            JoinProblems(file.problems);
  if (!file.damaged) {
    if (!file.problems.empty())
      engine.log().Warning("the settings file " + filepath->string() + " is partly damaged" +
                           defaulted);
    return;
  }
  const std::string then = file.record ? "; the fields that could be read are kept" + defaulted
                                       : "; the defaults are used";
  if (keptInMemory) {
    engine.log().Warning("the settings file " + filepath->string() + " is damaged (" + file.reason +
                         "), left as it is" + then);
    return;
  }
  MoveDamagedAside(engine, file.reason, then);
}

void DataManager::JsonLoad(tempo::Engine& engine) {
  if (!filepath) {
    if (!data) engine.log().Error("the settings are loaded before the store was initialised");
    return;
  }
  // The record in memory is the newer truth: the file lacks what the last save could not write.
  if (keptInMemory || unsaved) return;
  const tempo::Result<std::string> read = tempo::ReadFile(*filepath);
  if (!read) {
    if (tempo::FileExists(*filepath)) {
      KeepInMemory(engine, tempo::LogLevel::Error,
                   "cannot read the settings file: " + read.error() + "; it is left as it is");
    } else {
      engine.log().Error("cannot load the settings: " + read.error() +
                         "; the settings in memory are kept");
    }
    return;
  }
  FileRecord file = RecordFromBytes(*read);
  if (file.damaged) {
    // The record in memory is what was last saved, and is kept whole.
    MoveDamagedAside(engine, file.reason, "; the settings in memory are kept");
    return;
  }
  data = std::move(*file.record);
  if (!file.problems.empty()) {
    engine.log().Warning(
        "the settings file " + filepath->string() +
        " is partly damaged, these settings take their defaults: " + JoinProblems(file.problems));
  }
}

// Keeps the damaged bytes for whoever wants to look at them, and puts a whole file in their place.
void DataManager::MoveDamagedAside(tempo::Engine& engine, const std::string& what,
                                   const std::string& then) {
  const tempo::Result<std::filesystem::path> moved = tempo::MoveAside(*filepath, "damaged");
  const std::string where =
      moved ? "moved to " + moved->string() : "left in place (" + moved.error() + ")";
  engine.log().Warning("the settings file " + filepath->string() + " is damaged (" + what + "), " +
                       where + then);
  // A whole file again in its place, unless the damaged one could not be moved.
  if (moved) JsonSave(engine, tempo::Durability::Durable);
}
