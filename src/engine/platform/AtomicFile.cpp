/*
 * Reads and replaces whole files through raw POSIX descriptors, reporting each failure as text in
 * the caller's `error`. A replacement first writes, syncs and closes a temporary, and only then
 * renames it over the target, so the new name never points at data that has not reached the disk.
 * Both reading functions share one loop; the optional form just wraps the buffer-reusing one.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::platform {
namespace fs = std::filesystem;

namespace {

// Returns 0 or the errno of the first failure, and closes `fd` on every path, so the caller must
// not close it again.
int WriteSyncClose(int fd, std::string_view data) {
  size_t done = 0;
  int err = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part: of 10000 bytes, if 4096 go, the next call starts at 4096 with
    // 5904 left. A result of 0 counts as EIO, or the loop would never end.
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  // Some file systems report a full disk only when the file is closed.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// Makes the rename itself durable. Failures are ignored because the new file is already in place
// by then.
void SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadWholeFileInto(path, text, error)) return std::nullopt;
  return text;
}

bool ReadWholeFileInto(const std::string& path, std::string& text, std::string& error) {
  error.clear();
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return false;
  }
  char buf[16384];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      // A half-read file is never handed back as if it were whole.
      text.clear();
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error) {
  // The folder and the temporary's name "<folder>/.atomic-XXXXXX", on the stack.
  char folder[PATH_MAX];
  char tmpl[PATH_MAX];
  const size_t slash = path.rfind('/');
  const std::string_view folderName = slash == std::string::npos ? std::string_view(".")
                                      : slash == 0               ? std::string_view("/")
                                                                 : std::string_view(path).substr(0, slash);
  // "/data/save" gives "/data/.atomic-XXXXXX", and a bare "save" gives "./.atomic-XXXXXX". The
  // folder must be the target's own, since rename cannot cross file systems.
  const int n = std::snprintf(tmpl, sizeof tmpl, "%.*s/%sXXXXXX", static_cast<int>(folderName.size()),
                              folderName.data(), kAtomicTempPrefix);
  if (n < 0 || n >= static_cast<int>(sizeof tmpl) || folderName.size() >= sizeof folder) {
    error = "the path is too long";
    return false;
  }
  folderName.copy(folder, folderName.size());
  folder[folderName.size()] = '\0';
  const int fd = ::mkstemp(tmpl);
  if (fd < 0) {
    error = std::string("no temporary file (") + std::strerror(errno) + ")";
    return false;
  }
  // mkstemp makes the file private; the saved game is as readable as any other file.
  ::fchmod(fd, 0644);
  if (const int err = WriteSyncClose(fd, data)) {
    ::unlink(tmpl);
    error = std::strerror(err);
    return false;
  }
  if (std::rename(tmpl, path.c_str()) != 0) {
    // The message is taken before unlink, which may change errno.
    error = std::strerror(errno);
    ::unlink(tmpl);
    return false;
  }
  SyncFolder(folder);
  return true;
}

// Goes by the prefix alone, so it must not run while a write into the same folder is under way.
void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind(kAtomicTempPrefix, 0) == 0) fs::remove(entry.path(), ec);
  }
}

}  // namespace engine::platform
