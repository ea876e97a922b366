/*
 * Writes and reads whole files through the file system. A replacement is written and synced under
 * a temporary name before the rename, so the target name never points at half-written data.
 * Failures travel as errno until they are turned into text for the caller.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A write may take only part of the data, so the loop goes on from `done` until all of it is out.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, and the caller needs a reason to report.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ReplaceFileAtomically(const std::string& path, std::string_view data) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  // A hidden temporary beside the file, so the rename stays on one file system.
  std::string temp = folder;
  temp += "/.";
  temp += target.filename().string();
  temp += ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::strerror(errno);
  ::fchmod(fd, 0644);  // an ordinary file, not mkstemp's 0600
  // The sync runs only after a full write, so errno belongs to whichever step failed.
  int error = WriteAll(fd, data) && ::fsync(fd) == 0 ? 0 : errno;
  // Some file systems report a full disk only when the file is closed.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return std::strerror(error);
  }
  SyncFolder(folder);
  return {};
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
  error.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only `in` is checked: an empty file sets the fail bit on `text`, yet is a valid read with
  // empty content.
  if (in.bad()) {
    error = "read error";
    return false;
  }
  content = text.str();
  return true;
}

}  // namespace engine
