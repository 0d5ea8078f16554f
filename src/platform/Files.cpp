#include "platform/Files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>
#include <vector>

namespace tempo {

namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

Failure FileFailure(std::string_view what, const std::filesystem::path& file, int error) {
  return Failure{std::string(what) + " " + file.string() + ": " + ErrnoText(error)};
}

// Closes the descriptor when it goes out of scope, unless released.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; returns 0 or the error number, as close() can report a failed write-back.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  // Hands the descriptor over without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// Returns 0 or the error number.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t bits = generator();
  std::string suffix(12, '0');
  for (char& c : suffix) {
    c = kDigits[bits & 15];
    bits >>= 4;
  }
  return suffix;
}

// ".NAME.tmp-": how the temporary files of a file begin.
std::string TempStem(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".tmp-";
}

// A lock on the temporary file held by its writer until the rename is done, on a descriptor of
// its own (the one written is closed before the rename). A process that dies mid-write loses
// its locks, which tells its temporary file from one still being written.
int LockWhileWriting(const std::filesystem::path& temp) {
  const int holder = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (holder >= 0) ::flock(holder, LOCK_EX);
  return holder;
}

// Removes the file if it is a regular file whose writer holds no lock on it any more.
bool RemoveIfAbandoned(const std::filesystem::path& temp) {
  FileDescriptor fd(::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  return ::unlink(temp.c_str()) == 0;
}

struct TempFile {
  std::filesystem::path path;
  int fd = -1;
};

// A new file beside the target, created exclusively so that two writers never share one. It
// takes the permissions of the file it will replace; a new file gets the usual 0666 less umask.
Result<TempFile> CreateTempBeside(const std::filesystem::path& file) {
  const std::string stem = TempStem(file);
  int error = 0;
  for (int attempt = 0; attempt < 64; ++attempt) {
    TempFile temp{DirectoryOf(file) / (stem + RandomSuffix()), -1};
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      struct stat old {};
      if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(temp.fd, old.st_mode & 07777);
      return temp;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  return FileFailure("cannot create a temporary file to write", file, error);
}

// The rename is only on the disk once the directory entry is. Some file systems cannot flush a
// directory and say EINVAL; there is nothing more to do on those.
int FlushDirectory(const std::filesystem::path& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return errno;
  return dir.Close();
}

// Writes and closes the temporary file; returns 0 or the error number.
int FillTemp(FileDescriptor& fd, std::string_view bytes, Durability durability) {
  if (const int error = WriteAll(fd.get(), bytes)) return error;
  if (durability == Durability::Durable && ::fsync(fd.get()) != 0) return errno;
  return fd.Close();
}

// Renames without replacing what is at `to`; returns 0 or the error number (EEXIST when taken).
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without that flag: a hard link refuses a taken name in the same way.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool FileExists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

Result<int> OpenRegularFile(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the check below refuses it anyway.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return FileFailure("cannot open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return FileFailure("cannot open", file, errno);
  if (!S_ISREG(info.st_mode))
    return Failure{std::string("cannot open ") + file.string() + ": not a regular file"};
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return FileFailure("cannot open", file, errno);
  return fd.Release();
}

Result<std::string> ReadFile(const std::filesystem::path& file) {
  Result<int> opened = OpenRegularFile(file);
  if (!opened) return Failure{opened.error()};
  FileDescriptor fd(*opened);
  std::string bytes;
  char buffer[16384];
  while (true) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return FileFailure("cannot read", file, errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

Status WriteFile(const std::filesystem::path& file, std::string_view bytes, Durability durability) {
  Result<std::filesystem::path> target = ResolveLinks(file);
  if (!target) return Failure{target.error()};
  struct stat existing {};
  if (::stat(target->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return Failure{"cannot replace " + file.string() + ": not a regular file"};
  Result<TempFile> temp = CreateTempBeside(*target);
  if (!temp) return Failure{temp.error()};
  FileDescriptor fd(temp->fd);
  const FileDescriptor lock(LockWhileWriting(temp->path));
  if (const int error = FillTemp(fd, bytes, durability)) {
    ::unlink(temp->path.c_str());
    return FileFailure("cannot write", file, error);
  }
  if (::rename(temp->path.c_str(), target->c_str()) != 0) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    return FileFailure("cannot replace", file, error);
  }
  if (durability == Durability::Durable) {
    if (const int error = FlushDirectory(DirectoryOf(*target)))
      return FileFailure("replaced, but could not flush the directory of", file, error);
  }
  return {};
}

Status WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 Durability durability) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return WriteFile(file, view, durability);
}

int RemoveAbandonedTemporaries(const std::filesystem::path& file) {
  // The temporary files of a link's saves are beside its target.
  const Result<std::filesystem::path> target = ResolveLinks(file);
  if (!target) return 0;
  const std::string stem = TempStem(*target);
  std::error_code ec;
  std::vector<std::filesystem::path> candidates;
  for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(*target), ec)) {
    if (entry.path().filename().string().starts_with(stem)) candidates.push_back(entry.path());
  }
  return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), RemoveIfAbandoned));
}

Result<std::filesystem::path> ResolveLinks(const std::filesystem::path& file) {
  // As many links as the system itself follows in one path before it gives up (ELOOP).
  constexpr int kMaxLinks = 40;
  std::filesystem::path at = file;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno == ENOENT) return at;
      return FileFailure("cannot look at", at, errno);
    }
    if (!S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) return FileFailure("cannot follow the link", at, ec.value());
    at = next.is_absolute() ? next : DirectoryOf(at) / next;
  }
  return FileFailure("cannot follow the links of", file, ELOOP);
}

Result<std::filesystem::path> MoveAside(const std::filesystem::path& link, std::string_view label) {
  // A link stays where it is, and its target is what is moved: the link then names the whole
  // file written in the target's place.
  const Result<std::filesystem::path> target = ResolveLinks(link);
  if (!target) return Failure{target.error()};
  const std::filesystem::path& file = *target;
  const std::string base = file.filename().string() + "." + std::string(label);
  int error = 0;
  for (int number = 1; number <= 1000; ++number) {
    const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    const std::filesystem::path aside = DirectoryOf(file) / (base + suffix);
    error = RenameWithoutReplacing(file, aside);
    if (error == 0) return aside;
    if (error != EEXIST) break;
  }
  return FileFailure("cannot move aside", file, error);
}

FileLock FileLock::TryAcquire(const std::filesystem::path& lockFile) {
  FileLock lock;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  // A lock file that exists but cannot be written is still good to lock.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    lock.problem_ = FileFailure("cannot open the lock file", lockFile, errno).error;
    return lock;
  }
  FileDescriptor opened(fd);
  if (::flock(opened.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    lock.state_ = error == EWOULDBLOCK ? LockState::HeldElsewhere : LockState::Failed;
    lock.problem_ = FileFailure("cannot lock", lockFile, error).error;
    return lock;
  }
  lock.fd_ = opened.Release();
  lock.state_ = LockState::Held;
  lock.problem_.clear();
  return lock;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), problem_(std::move(other.problem_)) {
  other.fd_ = -1;
  other.state_ = LockState::Failed;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    state_ = other.state_;
    problem_ = std::move(other.problem_);
    other.fd_ = -1;
    other.state_ = LockState::Failed;
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
  fd_ = -1;
  if (state_ == LockState::Held) {
    state_ = LockState::Failed;
    problem_ = "released";
  }
}

}  // namespace tempo
