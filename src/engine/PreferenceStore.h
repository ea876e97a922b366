#pragma once
// The key → text preference store, kept in one JSON file. A flush replaces the
// file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash at any moment leaves the old or the new contents, never a torn file.
//
// Only content that was read and is damaged is ever set aside: a file that
// cannot be read at all is left as it is and the store runs without writing
// (the player's progress may still be in it), and a failed flush is logged
// and answered false, the file untouched.

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  // Reads `folder`/`fileName`. Stale temporary files are removed. Text that is
  // not a JSON object is renamed aside with a timestamp and the store starts
  // empty; members that are not text are dropped one by one, the rest kept,
  // and written aside (KeepAside). A file that exists but cannot be read makes
  // the store read-only. False when the store cannot be used for saving.
  bool Open(const std::string& folder, const std::string& fileName = "prefs.json");
  bool HasKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when anything changed since the last flush (or when forced).
  // False, with the file untouched, when the store is read-only or writing fails.
  bool Flush(bool force = false);
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }

  // Keeps a damaged stored value beside the store, in a new file
  // "<file>.damaged-<time>" holding {key: text}, so that nothing the player
  // had is lost without trace when the key falls back. False when it could not
  // be written (or the store is read-only: then nothing is written at all).
  bool KeepAside(const std::string& key, const std::string& text);

  // The store was opened without reading its file: nothing will be written.
  bool readOnly() const { return readOnly_; }
  // Why saving does not reach the disk (read-only, or the last flush failed);
  // empty while it does.
  const std::string& problem() const { return problem_; }

  // The system calls that can fail on a healthy machine (a full disk, a
  // folder turned read-only); empty ones are the system's own. Tests put
  // failing ones in their place.
  struct FileCalls {
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(const char* from, const char* to)> rename;
  };
  void SetFileCalls(FileCalls calls) { calls_ = std::move(calls); }

 private:
  enum class ReadResult { Missing, Read, Unreadable };
  ReadResult ReadFile(std::string& text, std::string& error) const;
  bool LoadText(const std::string& text);
  void SetAsideWholeFile();
  bool WriteAll(int fd, const std::string& data) const;
  // Writes, syncs and closes `fd`: 0, or the first error.
  int WriteSyncClose(int fd, const std::string& data) const;
  int Rename(const std::string& from, const std::string& to) const;
  bool WriteNewFile(const std::string& path, const std::string& data, std::string& error) const;
  void FlushFailed(const std::string& reason);

  std::string folder_, path_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
  bool readOnly_ = false;
  std::string problem_;
  int failedFlushes_ = 0;
  FileCalls calls_;
};

}  // namespace engine
