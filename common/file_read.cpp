#include "common/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/path_lookup.h"

namespace hxd {
namespace {

FileReadResult fail(FileReadResult result, std::string& out, std::string* why, const char* text) {
  out.clear();
  if (why) *why = text;
  return result;
}

FileReadResult failWithErrno(int error, std::string& out, std::string* why) {
  return fail(error == ENOENT ? FileReadResult::missing : FileReadResult::failed, out, why,
              std::strerror(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileReadResult readFileBounded(const std::filesystem::path& path, size_t cap, std::string& out,
                               std::string* why, bool firstBytesOnly) {
  out.clear();
  // Non-blocking, so that opening a FIFO with no writer returns at once; the type is judged on
  // what was opened, so a name swapped for something else after a check cannot slip through.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return failWithErrno(errno, out, why);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failWithErrno(errno, out, why);
  if (!S_ISREG(st.st_mode)) return fail(FileReadResult::notRegular, out, why, "not a regular file");
  char text[64];
  std::snprintf(text, sizeof text, "larger than %zu bytes", cap);
  const uint64_t size = uint64_t(st.st_size);
  if (size > cap && !firstBytesOnly) return fail(FileReadResult::tooLarge, out, why, text);

  // The size is only a hint (the file may change while it is read): read at most one byte past
  // the cap, so a file that grew is still seen to be too large.
  const size_t limit = firstBytesOnly ? cap : cap + 1;
  out.reserve(size_t(size < limit ? size : limit));
  char buffer[65536];
  while (out.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t n = ::read(fd.get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failWithErrno(errno, out, why);
    }
    if (n == 0) break;
    out.append(buffer, size_t(n));
  }
  if (out.size() > cap) return fail(FileReadResult::tooLarge, out, why, text);
  if (why) why->clear();
  return FileReadResult::ok;
}

FileReadResult readGameFileBounded(std::string_view gamePath, size_t cap, std::string& out,
                                   std::string* why, const std::filesystem::path& base,
                                   bool firstBytesOnly) {
  return readFileBounded(resolveGamePath(gamePath, base), cap, out, why, firstBytesOnly);
}

std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

}  // namespace hxd
