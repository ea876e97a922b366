/*
 * Stores each saved game as one file, a line of JSON metadata followed by the raw content, and
 * checks that layout on every read. Names are validated before they become paths in Read and
 * Commit; PathOf itself does not check. Prepare should run before the first Commit, since Commit
 * does not create the folder. Failures come back as a result plus an error text, and the object
 * holds no state but the folder.
 */
#include "engine/platform/LocalSavedGames.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace engine::platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".savedgame";
}

LocalSavedGames::LocalSavedGames(std::string folder) : folder_(std::move(folder)) {}

bool LocalSavedGames::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string LocalSavedGames::PathOf(std::string_view name) const {
  return (fs::path(folder_) / (std::string(name) + kExtension)).string();
}

bool LocalSavedGames::Prepare(std::string& error) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // An existing folder is no error to create_directories; the second test also refuses a path that
  // is something other than a folder.
  if (ec || !fs::is_directory(folder_, ec)) {
    error = "folder " + folder_ + " not usable (" + (ec ? ec.message() : "not a folder") + ")";
    return false;
  }
  RemoveStaleTemporaries(folder_);
  return true;
}

LocalSavedGames::ReadResult LocalSavedGames::Read(std::string_view name, std::string& content,
                                                  SavedGameMetadata& metadata, std::string& error) const {
  content.clear();
  metadata = {};
  if (!IsValidName(name)) {
    error = "invalid saved game name";
    return ReadResult::Failed;
  }
  std::optional<std::string> file = ReadWholeFile(PathOf(name), error);
  // No content and no error text means that the file does not exist.
  if (!file) return error.empty() ? ReadResult::NoData : ReadResult::Failed;
  const size_t end = file->find('\n');
  if (end == std::string::npos) {
    error = "damaged (no metadata line)";
    return ReadResult::Failed;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  const auto header = nlohmann::json::parse(std::string_view(*file).substr(0, end), nullptr, false);
  if (header.is_discarded() || !header.is_object() || !header.contains("size") ||
      !header["size"].is_number_unsigned()) {
    error = "damaged (unreadable metadata)";
    return ReadResult::Failed;
  }
  const uint64_t size = header["size"].get<uint64_t>();
  // A file that a sync tool has copied only in part is shorter than it says.
  if (size != file->size() - end - 1) {
    error = "damaged (" + std::to_string(file->size() - end - 1) + " of " + std::to_string(size) + " bytes)";
    return ReadResult::Failed;
  }
  if (header.contains("saveTime") && header["saveTime"].is_number_integer())
    metadata.saveTime = header["saveTime"].get<int64_t>();
  if (header.contains("description") && header["description"].is_string())
    metadata.description = header["description"].get<std::string>();
  content = file->substr(end + 1);
  return ReadResult::Read;
}

bool LocalSavedGames::Commit(std::string_view name, std::string_view content, const SavedGameMetadata& metadata,
                             std::string& error) const {
  if (!IsValidName(name)) {
    error = "invalid saved game name";
    return false;
  }
  nlohmann::json header = {{"name", std::string(name)},
                           {"saveTime", metadata.saveTime},
                           {"description", metadata.description},
                           {"size", content.size()}};
  // A description that is not UTF-8 is replaced, never a reason to lose the save.
  std::string file = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The compact dump has no line breaks and JSON escapes those in the description, so the first
  // newline ends the header, even if the content has more.
  file += '\n';
  file.append(content);
  return WriteFileAtomically(PathOf(name), file, error);
}

}  // namespace engine::platform
