#pragma once
// LocalSavedGames: the saved games of the local game services, one file per
// saved game in a folder. The folder may be one that a sync tool shares
// between machines, so a file may have been written by another machine, by
// another version of the game, or be half-copied: every read checks it.
//
// A file is one line of JSON metadata ({"name", "saveTime", "description",
// "size"}) followed by exactly `size` bytes of content. A commit replaces the
// file atomically (AtomicFile), so a crash leaves the old or the new one.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::platform {

struct SavedGameMetadata {
  int64_t saveTime = 0;  // local tick count of the commit; 0 when unknown
  std::string description;
};

class LocalSavedGames {
 public:
  enum class ReadResult { NoData, Read, Failed };

  explicit LocalSavedGames(std::string folder);
  const std::string& folder() const { return folder_; }

  // Letters, digits, '_' and '-' only: a name never leaves the folder.
  static bool IsValidName(std::string_view name);
  std::string PathOf(std::string_view name) const;

  // Makes the folder ready (created when missing, stale temporaries removed).
  bool Prepare(std::string& error);
  // NoData when the saved game does not exist; Failed (with `error`) when it
  // cannot be read or is damaged; otherwise its content and metadata.
  ReadResult Read(std::string_view name, std::string& content, SavedGameMetadata& metadata, std::string& error) const;
  // Replaces the saved game; false with `error`, the old file untouched.
  bool Commit(std::string_view name, std::string_view content, const SavedGameMetadata& metadata,
              std::string& error) const;

 private:
  std::string folder_;
};

}  // namespace engine::platform
