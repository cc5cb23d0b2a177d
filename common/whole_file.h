#pragma once
// Writing a file in one piece: the one way every program here puts a file on disk.
//
// The new bytes go to a temporary file beside the old one, are synced, and replace the old name
// in one rename; the folder is synced after, so the new name survives a power cut as well. A crash
// at any moment leaves either the old file or the new one, never a truncated mix.
//
// Temporaries are named ".<name>.hxdtmp-<pid>-<n>": hidden, with a suffix no data file has, so no
// reader (which opens names it knows, or lists by extension) takes one for data. A writer that dies
// before its rename leaves one behind; the next write of the same name removes those whose
// process is gone, so a live writer racing on the same name never loses its own.
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

// Writes `bytes` to `path`, creating missing parent directories. False with the reason in `why`
// (when given) if any step failed; the old file, if any, is then left as it was and the temporary
// is gone. The one exception is a failed sync of the folder after the rename: the new file is in
// place then, but as it may not survive a power cut the write still counts as failed. The new
// file keeps the permission bits of the file it replaces; a `path` that is a symbolic link stays
// one, and the file it points to is replaced. A file that exists but could not be opened for
// writing in place (read-only, a folder, a device that fails) is never replaced: the rename would
// need only the folder's permission, and the player's read-only file would be lost.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes,
                    std::string* why = nullptr);

// Writes a game path (backslashes, any letter case, as common/path_lookup.h resolves it) under
// `base` with writeWholeFile.
bool writeGameFileWhole(std::string_view gamePath, std::string_view bytes,
                        const std::filesystem::path& base = {}, std::string* why = nullptr);

// An exclusive lock, for as long as it lives, on the folder holding `file` (flock on the folder
// itself), so that programs that read a file, change their part of it and write it back do so one
// after the other. Where the folder cannot be opened or locked, the holder goes on unlocked; its
// write then fails on its own if the folder is not there.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& file);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// True for a name (no folder) that writeWholeFile uses for its temporaries.
bool isWholeFileTemporary(std::string_view fileName);

// The steps of a write, for making one fail in tests.
enum class WholeFileStep { Create, Write, Sync, Close, Rename, SyncFolder };

// Makes `step` of every later write fail with `error` (an errno value) as a full disk or a failing
// device would; a `error` of 0 ends it. For tests of the callers' failure paths.
void injectWholeFileFault(WholeFileStep step, int error);

// Calls `watch` with each step of every later write right after it succeeded, so a test can see
// the order a write keeps; null ends it.
void watchWholeFileSteps(void (*watch)(WholeFileStep));

}  // namespace hxd
