#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTempPrefix = ".prefs-";

void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kTempPrefix, 0) == 0) fs::remove(entry.path(), ec);
  }
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// `base`, or `base`-2, -3 … when a file of that name exists (two damages in one second).
std::string FreeName(const std::string& base) {
  std::error_code ec;
  if (!fs::exists(base, ec)) return base;
  for (int i = 2;; ++i) {
    std::string name = base + "-" + std::to_string(i);
    if (!fs::exists(name, ec)) return name;
  }
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string KeyList(const nlohmann::json& members) {
  std::string names;
  for (auto& [key, value] : members.items()) names += (names.empty() ? "\"" : ", \"") + key + "\"";
  return names;
}

}  // namespace

// --- reading ---------------------------------------------------------------------------

bool PreferenceStore::Open(const std::string& folder, const std::string& fileName) {
  folder_ = folder;
  path_ = (fs::path(folder) / fileName).string();
  values_.clear();
  dirty_ = false;
  readOnly_ = false;
  problem_.clear();
  failedFlushes_ = 0;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    readOnly_ = true;
    problem_ = fmt::format("folder {} not created ({})", folder, ec.message());
    Log::Errorf("Preference folder {} not created ({}): the game plays on without saving", folder, ec.message());
    return false;
  }
  std::string text, error;
  switch (ReadFile(text, error)) {
    case ReadResult::Unreadable:
      // Not damage: the player's progress may well be in it. Touch nothing.
      readOnly_ = true;
      problem_ = fmt::format("{} cannot be read ({})", path_, error);
      Log::Errorf("Preference file {} cannot be read ({}): left as it is; the game plays on without saving", path_,
                  error);
      return false;
    case ReadResult::Missing:
      RemoveStaleTemporaries(folder);
      return true;
    case ReadResult::Read:
      break;
  }
  RemoveStaleTemporaries(folder);
  return LoadText(text);
}

PreferenceStore::ReadResult PreferenceStore::ReadFile(std::string& text, std::string& error) const {
  std::optional<std::string> read = platform::ReadWholeFile(path_, error);
  if (!read) return error.empty() ? ReadResult::Missing : ReadResult::Unreadable;
  text = std::move(*read);
  return ReadResult::Read;
}

bool PreferenceStore::LoadText(const std::string& text) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetAsideWholeFile();
    return !readOnly_;
  }
  // A member that is not text is damage of that key alone: the others stay.
  nlohmann::json damaged = nlohmann::json::object();
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else
      damaged[key] = value;
  }
  if (damaged.empty()) return true;
  const std::string aside = FreeName(path_ + ".damaged-" + Timestamp());
  std::string error;
  if (WriteNewFile(aside, damaged.dump(), error)) {
    Log::Errorf("Preference file {}: {} not text; those keys start over, their stored values kept in {}", path_,
                KeyList(damaged), aside);
    return true;
  }
  // The next flush would drop them for good: leave the file as it is instead.
  readOnly_ = true;
  problem_ = fmt::format("damaged keys of {} not kept aside ({})", path_, error);
  Log::Errorf(
      "Preference file {}: {} not text and not kept aside ({}): left as it is; the game plays on without saving", path_,
      KeyList(damaged), error);
  return false;
}

void PreferenceStore::SetAsideWholeFile() {
  values_.clear();
  const std::string aside = FreeName(path_ + ".unreadable-" + Timestamp());
  if (Rename(path_, aside) == 0) {
    Log::Errorf("Preference file {} is unreadable; kept as {} and starting fresh", path_, aside);
    return;
  }
  const std::string error = std::strerror(errno);
  readOnly_ = true;
  problem_ = fmt::format("damaged {} not kept aside ({})", path_, error);
  Log::Errorf(
      "Preference file {} is unreadable and could not be renamed to {} ({}): left as it is; the game plays on "
      "without saving",
      path_, aside, error);
}

bool PreferenceStore::KeepAside(const std::string& key, const std::string& text) {
  if (readOnly_ || path_.empty()) return false;
  nlohmann::json member = nlohmann::json::object();
  member[key] = text;
  const std::string aside = FreeName(path_ + ".damaged-" + Timestamp());
  std::string error;
  if (WriteNewFile(aside, member.dump(), error)) {
    Log::Warningf("Stored value of \"{}\" kept in {}", key, aside);
    return true;
  }
  Log::Errorf("Stored value of \"{}\" not kept aside in {} ({})", key, aside, error);
  return false;
}

// --- values ------------------------------------------------------------------------------

bool PreferenceStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

std::optional<std::string> PreferenceStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

// --- writing -------------------------------------------------------------------------------

bool PreferenceStore::WriteAll(int fd, const std::string& data) const {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = calls_.write ? calls_.write(fd, data.data() + done, data.size() - done)
                                   : ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int PreferenceStore::Rename(const std::string& from, const std::string& to) const {
  return calls_.rename ? calls_.rename(from.c_str(), to.c_str()) : std::rename(from.c_str(), to.c_str());
}

bool PreferenceStore::WriteNewFile(const std::string& path, const std::string& data, std::string& error) const {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (const int err = WriteSyncClose(fd, data)) {
    error = std::strerror(err);
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

int PreferenceStore::WriteSyncClose(int fd, const std::string& data) const {
  int err = WriteAll(fd, data) && ::fsync(fd) == 0 ? 0 : errno;
  // Some file systems report a full disk only when the file is closed.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

bool PreferenceStore::Flush(bool force) {
  if (path_.empty() || readOnly_) return false;
  if (!dirty_ && !force) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) doc[key] = value;
  const std::string data = doc.dump();

  std::string tmpl = (fs::path(folder_) / (std::string(kTempPrefix) + "XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    FlushFailed(fmt::format("no temporary file in {} ({})", folder_, std::strerror(errno)));
    return false;
  }
  if (const int err = WriteSyncClose(fd, data)) {
    ::unlink(tmpl.c_str());
    FlushFailed(fmt::format("{} not written ({})", path_, std::strerror(err)));
    return false;
  }
  if (Rename(tmpl, path_) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    FlushFailed(fmt::format("{} not replaced ({})", path_, std::strerror(err)));
    return false;
  }
  if (!SyncFolder(folder_))
    Log::Warningf("Preferences saved to {}, but its folder was not synced ({})", path_, std::strerror(errno));
  if (failedFlushes_ > 0) Log::Infof("Preferences saved to {} again after {} failed attempts", path_, failedFlushes_);
  failedFlushes_ = 0;
  problem_.clear();
  dirty_ = false;
  return true;
}

void PreferenceStore::FlushFailed(const std::string& reason) {
  // The first failure of a run of them is logged; the rest are counted until a flush succeeds.
  if (failedFlushes_++ == 0) Log::Errorf("Preferences not saved: {}", reason);
  problem_ = reason;
}

}  // namespace engine
