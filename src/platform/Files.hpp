#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Result.hpp"

namespace tempo {

// The application's persistent data directory: where the game keeps what it remembers between
// runs. Set once at start-up (the command line's --data-dir, or the platform's per-user default)
// and handed to the engine; the platform keeps no global of its own.
class DataDirectory {
 public:
  DataDirectory() = default;
  explicit DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}
  // No directory to keep anything in: where it should have been (empty when there was no
  // place at all) and why it is not there, for the one line that tells the player.
  static DataDirectory Unavailable(std::filesystem::path wanted, std::string problem) {
    DataDirectory directory;
    directory.wanted_ = std::move(wanted);
    directory.problem_ = std::move(problem);
    return directory;
  }

  bool IsSet() const { return !root_.empty(); }
  const std::filesystem::path& root() const { return root_; }
  // The file of that name in the directory.
  std::filesystem::path PathOf(std::string_view fileName) const { return root_ / fileName; }
  const std::filesystem::path& wanted() const { return wanted_; }
  // Why there is no directory; empty when none was ever asked for.
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path wanted_;
  std::string problem_;
};

// ---------------------------------------------------------------------------------------------
// Whole files. Every operation reports failure through its result, with a sentence that names
// the file and the reason; none throws.

// Whether a regular file (or a link to one) is at the path.
bool FileExists(const std::filesystem::path& file);

// All bytes of the file. Only a regular file (or a link to one) is read: a FIFO, a device or a
// directory is refused at once rather than waited on or read without end.
Result<std::string> ReadFile(const std::filesystem::path& file);

// The same check for readers that take the file in parts: a descriptor open for reading on a
// regular file, which the caller closes, or a failure naming the file.
Result<int> OpenRegularFile(const std::filesystem::path& file);

enum class Durability {
  // Replaced atomically, left to the system's own write-back: a crash may lose the new content
  // (the old file then stays), never leave a mix of both.
  Normal,
  // Also flushed to the disk, the file and then its directory, before the call returns.
  Durable,
};

// Replaces the whole file atomically: the bytes go to a unique temporary file in the same
// directory, which is then renamed over the old one. Readers see the old content or the new,
// never part of either. On failure the old file is left as it was and no temporary file stays.
// A symbolic link is followed: its target is replaced (the temporary file goes beside the
// target), and the link stays. Anything but a regular file at the target (a FIFO, a socket, a
// directory) is refused and left alone.
Status WriteFile(const std::filesystem::path& file, std::string_view bytes,
                 Durability durability = Durability::Normal);
Status WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 Durability durability = Durability::Normal);

// Removes the temporary files that writes of the file left when their process died between
// creating one and renaming it (a kill, a power cut); a temporary file still being written is
// kept. Returns how many were removed.
int RemoveAbandonedTemporaries(const std::filesystem::path& file);

// What a path names once the symbolic links at its last component are followed, link after
// link, each relative to the directory of the link: the path itself when it is no link. The
// result need not exist (a dangling link gives its target).
Result<std::filesystem::path> ResolveLinks(const std::filesystem::path& file);

// Renames the file (the target, when it is a link) to a new name beside it that says why,
// "NAME.LABEL" ("Data.damaged"), or "NAME.LABEL-2", "-3" ... when that is taken: an earlier file
// moved aside is never replaced. Gives the new path. The file stays in its directory, so nothing is
// copied.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label);

enum class LockState {
  Held,           // this object holds the lock
  HeldElsewhere,  // another holder has it (another process, or another lock in this one)
  Failed,         // the lock file cannot be opened: problem() says why
};

// An exclusive advisory lock (flock) on a lock file, created if missing, for as long as the
// object lives. The system drops it when its holder ends, however it ends, so a killed process
// leaves no lock behind; the file itself stays, unlocked.
class FileLock {
 public:
  FileLock() = default;
  // Never waits: another holder gives HeldElsewhere at once.
  static FileLock TryAcquire(const std::filesystem::path& lockFile);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  LockState state() const { return state_; }
  const std::string& problem() const { return problem_; }
  void Release();

 private:
  int fd_ = -1;
  LockState state_ = LockState::Failed;
  std::string problem_ = "not taken";
};

}  // namespace tempo
