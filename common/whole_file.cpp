#include "common/whole_file.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/path_lookup.h"

namespace hxd {
namespace {

constexpr std::string_view kTempMark = ".hxdtmp-";

std::atomic<int> faultStep{-1};
std::atomic<int> faultError{0};
std::atomic<unsigned> tempCounter{0};
std::atomic<void (*)(WholeFileStep)> stepWatcher{nullptr};

void done(WholeFileStep step) {
  if (auto* watch = stepWatcher.load()) watch(step);
}

// Fails the step with errno set when a test asked for it.
bool faulted(WholeFileStep step) {
  if (faultStep.load() != static_cast<int>(step)) return false;
  errno = faultError.load();
  return true;
}

std::string tempPrefix(const std::filesystem::path& path) {
  std::string prefix = ".";
  prefix += path.filename().string();
  prefix += kTempMark;
  return prefix;
}

// The temporaries of `path` whose writers are no longer running are what a crash left behind.
void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = tempPrefix(path);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    std::filesystem::remove(it->path(), rm);
  }
}

bool writeAll(int fd, std::string_view bytes) {
  if (faulted(WholeFileStep::Write)) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  done(WholeFileStep::Write);
  return true;
}

// A file system that cannot sync folders at all (EINVAL) keeps its names by its own means.
bool syncFolder(const std::filesystem::path& dir) {
  if (faulted(WholeFileStep::SyncFolder)) return false;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

}  // namespace

bool writeWholeFile(const std::filesystem::path& given, std::string_view bytes, std::string* why) {
  auto fail = [&](const char* what, int err) {
    if (why) *why = std::string(what) + " " + given.string() + ": " + std::strerror(err);
    return false;
  };
  std::error_code ec;
  // A name that is a link stays one: the file it points to is what gets replaced.
  std::filesystem::path path = given;
  if (std::filesystem::is_symlink(given, ec)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(given, ec);
    if (!ec) path = target;
  }
  // The create step of an in-place write would have failed here; so does this one.
  if (const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); probe >= 0) {
    ::close(probe);
  } else if (errno != ENOENT && errno != ENOTDIR) {
    return fail("cannot open", errno);
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  removeStaleTemporaries(path);

  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::filesystem::path tmp =
      dir / (tempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++));
  const int fd = faulted(WholeFileStep::Create)
                     ? -1
                     : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail("cannot create", errno);
  done(WholeFileStep::Create);

  // Replacing a file must not change who may read it.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  const char* step = nullptr;
  int err = 0;
  if (!writeAll(fd, bytes)) step = "cannot write";
  else if (faulted(WholeFileStep::Sync) || ::fsync(fd) != 0) step = "cannot sync";
  else done(WholeFileStep::Sync);
  if (step) err = errno;
  // A close can report a write the device failed late; it counts as much as the write.
  int closed = ::close(fd);
  int closeErr = errno;
  if (faulted(WholeFileStep::Close)) {
    closed = -1;
    closeErr = errno;
  }
  if (!step && closed != 0) {
    step = "cannot close";
    err = closeErr;
  } else if (!step) {
    done(WholeFileStep::Close);
  }
  if (!step && (faulted(WholeFileStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0)) {
    step = "cannot replace";
    err = errno;
  }
  if (step) {
    ::unlink(tmp.c_str());
    return fail(step, err);
  }
  done(WholeFileStep::Rename);
  // The new name is in place; without this sync a power cut could still bring the old one back.
  if (!syncFolder(dir)) return fail("cannot sync the folder of", errno);
  done(WholeFileStep::SyncFolder);
  return true;
}

bool writeGameFileWhole(std::string_view gamePath, std::string_view bytes,
                        const std::filesystem::path& base, std::string* why) {
  return writeWholeFile(resolveGamePathForWrite(gamePath, base), bytes, why);
}

FolderLock::FolderLock(const std::filesystem::path& file) {
  // The folder itself is locked, not a file in it: nothing is added to a data or save folder,
  // and a file replaced by rename would take a lock on it away with its old self.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool isWholeFileTemporary(std::string_view fileName) {
  return !fileName.empty() && fileName.front() == '.' &&
         fileName.find(kTempMark) != std::string_view::npos;
}

void watchWholeFileSteps(void (*watch)(WholeFileStep)) { stepWatcher.store(watch); }

void injectWholeFileFault(WholeFileStep step, int error) {
  faultError.store(error);
  faultStep.store(error == 0 ? -1 : static_cast<int>(step));
}

}  // namespace hxd
