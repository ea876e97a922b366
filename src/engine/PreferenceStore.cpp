#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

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

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool PreferenceStore::Open(const std::string& folder, const std::string& fileName) {
  folder_ = folder;
  path_ = (fs::path(folder) / fileName).string();
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Errorf("Preference folder {} not created: {}", folder, ec.message());
    return false;
  }
  RemoveStaleTemporaries(folder);
  if (!fs::exists(path_, ec)) return true;

  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  bool valid = !doc.is_discarded() && doc.is_object();
  if (valid) {
    for (auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        valid = false;
        break;
      }
      values_[key] = value.get<std::string>();
    }
  }
  if (!valid) {
    values_.clear();
    const std::string aside = path_ + ".unreadable-" + Timestamp();
    fs::rename(path_, aside, ec);
    Log::Errorf("Preference file {} is unreadable; kept as {} and starting fresh", path_, aside);
  }
  return true;
}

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

bool PreferenceStore::Flush(bool force) {
  if (path_.empty()) return false;
  if (!dirty_ && !force) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) doc[key] = value;
  const std::string data = doc.dump();

  std::string tmpl = (fs::path(folder_) / (std::string(kTempPrefix) + "XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    Log::Errorf("Preferences not saved: no temporary file in {} ({})", folder_, std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(tmpl.c_str(), path_.c_str()) != 0) {
    Log::Errorf("Preferences not saved to {} ({})", path_, std::strerror(errno));
    ::unlink(tmpl.c_str());
    return false;
  }
  SyncFolder(folder_);
  dirty_ = false;
  return true;
}

}  // namespace engine
