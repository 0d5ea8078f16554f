#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "game/persistence/SaveData.hpp"
#include "platform/Files.hpp"
#include "platform/Listeners.hpp"
#include "platform/Log.hpp"

namespace tempo {
class Engine;
}

// The store of the settings record, for the whole run of the process: the file "Data" in the
// data directory, compact JSON scrambled by Encryption. It never stops the game: a damaged
// file is moved aside and the fields that are still good are used, a failed write leaves the
// record in memory and the next save tries again; each says so in the log. Where the settings
// cannot be kept at all (no data directory, one that cannot be written, one that another game
// holds, a "Data" that cannot be read or is no regular file) they live in memory for the run
// and nothing is written; one line at start says where and why.
class DataManager {
 public:
  DataManager() = delete;

  // The one live record, absent until Init. Load replaces it, so read it here at the moment of
  // use and keep no reference to it.
  static std::optional<SaveData> data;

  // Once per process, before anything reads `data`: creates the file with the defaults when
  // there is none, then reads it.
  static void Init(tempo::Engine& engine);
  // Writes the whole record. The saves that end a player's action are durable; a save during a
  // slider drag passes Normal, so that dragging never waits on the disk.
  static void Save(tempo::Engine& engine,
                   tempo::Durability durability = tempo::Durability::Durable);
  // Reads the file again into a new record. A file that does not parse is moved aside and
  // replaced by the record held (the defaults at start-up). While the record in memory is newer
  // than the file (the last save failed) or the settings live in memory only, the record is
  // kept and the file is not read.
  static void Load(tempo::Engine& engine);

  // Raised after each save that wrote the file.
  static tempo::Listeners<> saved;

  // Whether this game keeps its files in the data directory: it holds the directory's lock (no
  // other game runs on it) and writes its settings there, so what else the game keeps there
  // (the window's placement) is its own to read and write.
  static bool KeepsFiles() {
    return directoryLock.state() == tempo::LockState::Held && !keptInMemory;
  }

 private:
  static void JsonInit(tempo::Engine& engine);
  static bool JsonSave(tempo::Engine& engine, tempo::Durability durability);
  static void JsonLoad(tempo::Engine& engine);
  static void ReadAtStart(tempo::Engine& engine);
  static void TakeDirectory(tempo::Engine& engine);
  static void KeepInMemory(tempo::Engine& engine, tempo::LogLevel level, const std::string& why);
  static void MoveDamagedAside(tempo::Engine& engine, const std::string& what,
                               const std::string& then);

  static std::optional<std::filesystem::path> filepath;
  static constexpr std::string_view fileName = "Data";
  // Held while the store may write the directory: a second game on it finds it taken.
  static constexpr std::string_view lockFileName = "Data.lock";
  static tempo::FileLock directoryLock;
  // Set when the file is not written this run: the settings live in memory only.
  static bool keptInMemory;
  // The last save failed: the record in memory holds changes that the file lacks.
  static bool unsaved;
};
