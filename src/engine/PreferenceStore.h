#pragma once
// The key → text preference store, kept in one JSON file. A flush replaces the
// file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash at any moment leaves the old or the new contents, never a torn file.

#include <map>
#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  // Reads `folder`/`fileName`. Stale temporary files are removed; an unreadable
  // file is renamed aside with a timestamp, logged, and the store starts empty.
  bool Open(const std::string& folder, const std::string& fileName = "prefs.json");
  bool HasKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when anything changed since the last flush (or when forced).
  bool Flush(bool force = false);
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }

 private:
  std::string folder_, path_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
};

}  // namespace engine
