/*
 * Runs the file functions on real temporary directories: writes that replace a whole file, reads,
 * the removal of abandoned temporaries, and the moving aside of a file. Failures are brought about
 * by real conditions, such as a file size limit, a directory in the way or missing permissions,
 * and the error has to name the path concerned. After many of the operations the test checks the
 * directory's listing as well as the content, because a temporary file left behind shows only
 * there.
 */
#include "platform/Files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileSizeLimit.hpp"
#include "TempDir.hpp"

namespace {

using tempo::Durability;

// The names of the direct entries, hidden ones included, so a leftover temporary with a leading
// dot is seen. They are sorted because a directory iterator gives no fixed order and the tests
// compare exact lists.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed read is recorded as a test failure and gives an empty string, so the test runs on to
// its remaining checks.
std::string ReadOrFail(const std::filesystem::path& file) {
  tempo::Result<std::string> read = tempo::ReadFile(file);
  EXPECT_TRUE(read.ok()) << read.error();
  return read.ok() ? *read : std::string();
}

}  // namespace

TEST(Files, WriteReplacesTheWholeFileAndReadGivesItBack) {
  TempDir dir;
  const auto file = dir / "Data";
  EXPECT_FALSE(tempo::FileExists(file));

  // The longest content comes first: a later write that did not replace the whole file would leave
  // its tail behind.
  ASSERT_TRUE(tempo::WriteFile(file, "a first, longer content").ok());
  EXPECT_TRUE(tempo::FileExists(file));
  EXPECT_EQ(ReadOrFail(file), "a first, longer content");

  for (Durability durability : {Durability::Normal, Durability::Durable}) {
    // Zero bytes at the start and the end, 0xFF and a newline: content that would be altered by
    // treating it as a C string or as text.
    const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x7B, 0x0A, 0x00};
    ASSERT_TRUE(tempo::WriteFile(file, bytes, durability).ok());
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte and be empty.
    EXPECT_EQ(ReadOrFail(file), std::string("\x00\xFF\x7B\x0A\x00", 5));
  }
  // Writing nothing is a valid write: it leaves an empty file, not a missing one.
  ASSERT_TRUE(tempo::WriteFile(file, "").ok());
  EXPECT_EQ(ReadOrFail(file), "");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Data"});
}

TEST(Files, ReplacementKeepsThePermissionsOfTheOldFile) {
  TempDir dir;
  const auto file = dir / "Data";
  ASSERT_TRUE(tempo::WriteFile(file, "old").ok());
  // A mode that a new file does not normally get, so it can be found afterwards only if the write
  // carried it over to the replacement.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(tempo::WriteFile(file, "new").ok());
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Files, ReadOfAMissingFileFailsNamingTheFile) {
  TempDir dir;
  const auto file = dir / "Missing";
  tempo::Result<std::string> read = tempo::ReadFile(file);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
  // The start of the system's text for ENOENT, so the reason has to be in the message beside the
  // path.
  EXPECT_NE(read.error().find("No such file"), std::string::npos) << read.error();
  EXPECT_FALSE(tempo::FileExists(dir.path()));  // a directory is not a file
}

TEST(Files, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "Data";
  ASSERT_TRUE(tempo::WriteFile(file, "old content").ok());
  // Sixteen times the limit of 4096 bytes below, so the write fails after it has begun, not when
  // the file is opened.
  const std::string tooLarge(64 * 1024, 'x');
  for (Durability durability : {Durability::Normal, Durability::Durable}) {
    // The limit applies to the whole process, so it lives just as long as this lambda: the status
    // is made first, then the old limit returns, and the checks run without it.
    tempo::Status status = [&] {
      FileSizeLimit limit(4096);
      return tempo::WriteFile(file, tooLarge, durability);
    }();
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(file.string()), std::string::npos) << status.error();
    // The second turn relies on this too: it starts from the old content that the first failure
    // left in place.
    EXPECT_EQ(ReadOrFail(file), "old content");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Data"});
  }
}

TEST(Files, AWriteThatCannotReplaceTheTargetFailsAndCleansUp) {
  TempDir dir;
  // The target is a directory: the temporary file is written, the rename is refused.
  const auto occupied = dir / "Data";
  std::filesystem::create_directory(occupied);
  tempo::Status status = tempo::WriteFile(occupied, "new");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(occupied.string()), std::string::npos) << status.error();
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Data"});

  // The parent directory does not exist, and a write does not create it.
  const auto nowhere = dir / "absent" / "Data";
  status = tempo::WriteFile(nowhere, "new");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(nowhere.string()), std::string::npos) << status.error();
}

// The superuser may write into any directory, so as root the write runs in a child process that
// has given up its privileges.
tempo::Status WriteAsAnOrdinaryUser(const std::filesystem::path& file, std::string_view bytes) {
  // An ordinary user is already bound by the directory's permissions, so no child is needed.
  if (::geteuid() != 0) return tempo::WriteFile(file, bytes, Durability::Durable);
  // A Status cannot cross from one process to another, so the child reduces it to an exit code: 0
  // for success, 1 for a failure naming the file, 2 for a failure not naming it, 3 when the
  // privileges could not be given up. It leaves through _exit, which skips the exit handlers and
  // the output buffers copied from the test process.
  const pid_t child = ::fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    // The group goes first: once the user has changed, the process may no longer change its group.
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(3);
    tempo::Status status = tempo::WriteFile(file, bytes, Durability::Durable);
    ::_exit(status.ok() ? 0 : status.error().find(file.string()) != std::string::npos ? 1 : 2);
  }
  int exitStatus = 0;
  ::waitpid(child, &exitStatus, 0);
  // A child ended by a signal has no exit code to look at.
  if (!WIFEXITED(exitStatus)) return tempo::Failure{"the writing process died"};
  switch (WEXITSTATUS(exitStatus)) {
    case 0:
      return {};
    case 1:
      // The path is put back into the message, so the caller's check for it works the same with
      // and without a child. The message for code 2 leaves it out, which makes that check fail.
      return tempo::Failure{"failed, naming " + file.string()};
    case 2:
      return tempo::Failure{"failed without naming the file"};
    default:
      return tempo::Failure{"could not drop privileges"};
  }
}

TEST(Files, AWriteIntoAReadOnlyDirectoryFailsAndKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir / "Data";
  ASSERT_TRUE(tempo::WriteFile(file, "old content").ok());
  // Without write permission on the directory no file can be created or renamed in it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  tempo::Status status = WriteAsAnOrdinaryUser(file, "new content");
  ::chmod(dir.path().c_str(), 0755);
  // The permission is back before the first assertion that can end the test, since an ordinary
  // user could not delete the file from a read-only directory.
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(file.string()), std::string::npos) << status.error();
  EXPECT_EQ(ReadOrFail(file), "old content");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Data"});
}

// A writer killed mid-save leaves its temporary file unlocked; a live writer holds a lock on
// its own until the rename. Only the first goes, and nothing that is not a temporary of the file.
TEST(Files, AbandonedTemporaryFilesAreRemovedAndLiveOnesKept) {
  TempDir dir;
  const std::filesystem::path file = dir / "Data";
  ASSERT_TRUE(tempo::WriteFile(file, std::string_view("kept")).ok());
  // A temporary of Data is named with a leading dot, the file's name, ".tmp-" and twelve
  // characters. The other names each miss a part of that: another file's name, no dot, or a
  // different ending.
  const std::vector<std::string> abandoned = {".Data.tmp-0123456789ab", ".Data.tmp-ffffffffffff"};
  const std::vector<std::string> others = {".Other.tmp-0123456789ab", "Data.tmp-1",
                                           ".Data.damaged"};
  for (const std::string& name : abandoned) ASSERT_TRUE(tempo::WriteFile(dir / name, name).ok());
  for (const std::string& name : others) ASSERT_TRUE(tempo::WriteFile(dir / name, name).ok());
  const std::filesystem::path live = dir / ".Data.tmp-aaaaaaaaaaaa";
  ASSERT_TRUE(tempo::WriteFile(live, std::string_view("half")).ok());
  // A flock belongs to the open file, not to the process, so a lock tried through another open of
  // the same file meets this one even within one process.
  const int holder = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // Begins like a temporary's name but is a directory, and has to stay.
  std::filesystem::create_directory(dir / ".Data.tmp-directory0");

  EXPECT_EQ(tempo::RemoveAbandonedTemporaries(file), 2);
  for (const std::string& name : abandoned) EXPECT_FALSE(std::filesystem::exists(dir / name));
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".Data.tmp-directory0"));
  EXPECT_TRUE(std::filesystem::exists(file));
  ::close(holder);
  // Closing the descriptor released the lock, so the file that was live now counts as abandoned.
  EXPECT_EQ(tempo::RemoveAbandonedTemporaries(file), 1);
  EXPECT_FALSE(std::filesystem::exists(live));
}

TEST(Files, MoveAsideRenamesBesideAndNeverReplacesAnEarlierOne) {
  TempDir dir;
  const auto file = dir / "Data";
  const std::vector<std::string> contents{"first damaged", "second damaged", "third damaged"};
  // Each turn writes Data anew and moves it away, so the second and third find the plain name
  // taken and get -2 and -3.
  for (const std::string& content : contents) {
    ASSERT_TRUE(tempo::WriteFile(file, content).ok());
    tempo::Result<std::filesystem::path> moved = tempo::MoveAside(file, "damaged");
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_EQ(moved->parent_path(), dir.path());
  }
  EXPECT_FALSE(tempo::FileExists(file));
  EXPECT_EQ(Listing(dir.path()),
            (std::vector<std::string>{"Data.damaged", "Data.damaged-2", "Data.damaged-3"}));
  EXPECT_EQ(ReadOrFail(dir / "Data.damaged"), contents[0]);
  EXPECT_EQ(ReadOrFail(dir / "Data.damaged-2"), contents[1]);
  EXPECT_EQ(ReadOrFail(dir / "Data.damaged-3"), contents[2]);
}

TEST(Files, MoveAsideOfAMissingFileFailsNamingIt) {
  TempDir dir;
  const auto file = dir / "Data";
  tempo::Result<std::filesystem::path> moved = tempo::MoveAside(file, "damaged");
  ASSERT_FALSE(moved.ok());
  EXPECT_NE(moved.error().find(file.string()), std::string::npos) << moved.error();
  // The failed move leaves nothing behind under the new name either.
  EXPECT_TRUE(Listing(dir.path()).empty());
}

TEST(Files, DataDirectoryNamesItsFiles) {
  // A default-made DataDirectory is unset, a state that callers can ask for.
  EXPECT_FALSE(tempo::DataDirectory().IsSet());
  const tempo::DataDirectory dir("/var/lib/tempo");
  EXPECT_TRUE(dir.IsSet());
  EXPECT_EQ(dir.PathOf("Data"), std::filesystem::path("/var/lib/tempo/Data"));
}
