#pragma once
// DataFolderLock: one running game per data folder. An exclusive flock on a
// lock file in the folder, held while the object lives; the system lets go of
// it when the process ends, however it ends, so a crash leaves no stale lock.

#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  static constexpr const char* kFileName = ".solitaire-isle.lock";

  DataFolderLock() = default;
  ~DataFolderLock() { Release(); }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of `folder` without waiting. HeldElsewhere: another open
  // lock (another copy of the game) has it. Failed: the lock file cannot be
  // opened or locked (the reason is in error()).
  Result Acquire(const std::string& folder);
  void Release();
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace engine
