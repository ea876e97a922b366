#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/BackgroundTask.h"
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

// Appends `text` as a JSON string the way the JSON library dumps it: quotes,
// backslashes and the usual control characters as two-character escapes,
// other control characters as \u00xx, everything else (UTF-8 included) as it
// is. False, with `out` as it was, when the text is not well-formed UTF-8.
bool AppendJsonString(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
          if (c <= 0x1F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // A multi-byte sequence: its length and the range of its second byte
    // (which rules out overlong forms, surrogates and code points past U+10FFFF).
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    }
    if (!valid) {
      out.resize(start);
      return false;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  out += '"';
  return true;
}

// A text that is not UTF-8 could not be read back from the file (and would
// make the whole file unreadable): its broken bytes go as replacement characters.
void AppendRepairedJsonString(std::string& out, std::string_view text) {
  out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string KeyList(const nlohmann::json& members) {
  std::string names;
  for (auto& [key, value] : members.items()) names += (names.empty() ? "\"" : ", \"") + key + "\"";
  return names;
}

}  // namespace

// --- reading ---------------------------------------------------------------------------

PreferenceStore::~PreferenceStore() {
  if (writer_.joinable()) {
    {
      // Under the lock, so the writer cannot miss the wake-up between its check and its wait.
      std::lock_guard lock(writerMutex_);
      writer_.request_stop();
    }
    writerWake_.notify_all();
    writer_.join();  // the writer first writes an image still waiting
  }
}

bool PreferenceStore::Open(const std::string& folder, const std::string& fileName) {
  WaitForWrites();
  SettleBackgroundWrite();
  folder_ = folder;
  path_ = (fs::path(folder) / fileName).string();
  temporaryPattern_ = (fs::path(folder_) / (std::string(kTempPrefix) + "XXXXXX")).string();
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
      ReserveImages();
      return true;
    case ReadResult::Read:
      break;
  }
  RemoveStaleTemporaries(folder);
  const bool usable = LoadText(text);
  ReserveImages();
  return usable;
}

void PreferenceStore::ReserveImages() {
  // The buffers that take turns hold the stored file's size (and at least
  // kImageRoom) from the start, so that the first saves do not grow them either.
  const size_t room = std::max(kImageRoom, std::bit_ceil(ImageSize() + ImageSize() / 8));
  image_.reserve(room);
  std::lock_guard lock(writerMutex_);  // the writer is idle: Open waited for it
  pendingImage_.reserve(room);
  writerImage_.reserve(room);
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

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    if (it->second == value) return;
    it->second.assign(value);
  }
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

size_t PreferenceStore::ImageSize() const {
  // The unescaped size: quotes, colon and comma around each member, and the braces.
  size_t size = 2;
  for (const auto& [key, value] : values_) size += key.size() + value.size() + 6;
  return size;
}

void PreferenceStore::BuildImage() {
  // The JSON library's dump of the object: members in key order, no spaces.
  // Room for it at once, rounded up to a power of two with some to spare: the
  // three buffers that take turns (built, waiting, being written) then grow
  // only when the store crosses a power of two, and not at all below kImageRoom
  // (a whole island's store fits: a save while it develops costs no allocation).
  image_.clear();
  image_.reserve(std::max(kImageRoom, std::bit_ceil(ImageSize() + ImageSize() / 8)));
  image_ += '{';
  bool first = true;
  for (const auto& [key, value] : values_) {
    if (!first) image_ += ',';
    first = false;
    if (!AppendJsonString(image_, key)) {
      Log::Errorf("Preference key \"{}\" is not UTF-8: written with replacement characters", key);
      AppendRepairedJsonString(image_, key);
    }
    image_ += ':';
    if (!AppendJsonString(image_, value)) {
      Log::Errorf("Stored value of \"{}\" is not UTF-8: written with replacement characters", key);
      AppendRepairedJsonString(image_, value);
    }
  }
  image_ += '}';
}

PreferenceStore::WriteOutcome PreferenceStore::WriteImage(const std::string& image, std::string& temporary) const {
  WriteOutcome outcome;
  temporary.assign(temporaryPattern_);
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return {WriteStage::TemporaryFile, errno, true};
  if (const int err = WriteSyncClose(fd, image)) {
    ::unlink(temporary.c_str());
    return {WriteStage::Write, err, true};
  }
  if (Rename(temporary, path_) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    return {WriteStage::Rename, err, true};
  }
  outcome.folderSynced = SyncFolder(folder_);
  if (!outcome.folderSynced) outcome.error = errno;
  return outcome;
}

bool PreferenceStore::ReportOutcome(const WriteOutcome& outcome) {
  switch (outcome.stage) {
    case WriteStage::TemporaryFile:
      FlushFailed(fmt::format("no temporary file in {} ({})", folder_, std::strerror(outcome.error)));
      return false;
    case WriteStage::Write:
      FlushFailed(fmt::format("{} not written ({})", path_, std::strerror(outcome.error)));
      return false;
    case WriteStage::Rename:
      FlushFailed(fmt::format("{} not replaced ({})", path_, std::strerror(outcome.error)));
      return false;
    case WriteStage::Done:
      break;
  }
  if (!outcome.folderSynced)
    Log::Warningf("Preferences saved to {}, but its folder was not synced ({})", path_, std::strerror(outcome.error));
  if (failedFlushes_ > 0) Log::Infof("Preferences saved to {} again after {} failed attempts", path_, failedFlushes_);
  failedFlushes_ = 0;
  problem_.clear();
  return true;
}

bool PreferenceStore::Flush(bool force) {
  if (path_.empty() || readOnly_) return false;
  // An image still with the writer is older than this one: it goes first.
  WaitForWrites();
  SettleBackgroundWrite();
  if (!dirty_ && !force) return true;
  BuildImage();
  if (!ReportOutcome(WriteImage(image_, temporary_))) return false;
  dirty_ = false;
  return true;
}

bool PreferenceStore::FlushInBackground(bool force) {
  if (path_.empty() || readOnly_) return false;
  if (WorkersSynchronous()) return Flush(force);
  SettleBackgroundWrite();
  if (!dirty_ && !force) return true;
  BuildImage();
  {
    std::lock_guard lock(writerMutex_);
    // A newer whole image replaces one the writer has not taken yet.
    std::swap(image_, pendingImage_);
    pending_ = true;
    if (!writer_.joinable()) writer_ = std::jthread([this](std::stop_token stop) { WriterLoop(stop); });
  }
  writerWake_.notify_all();
  dirty_ = false;
  return true;
}

void PreferenceStore::WriterLoop(std::stop_token stop) {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    writerWake_.wait(lock, [&] { return pending_ || stop.stop_requested(); });
    if (!pending_) break;  // asked to stop with nothing left to write
    std::swap(pendingImage_, writerImage_);
    pending_ = false;
    writing_ = true;
    lock.unlock();
    const WriteOutcome outcome = WriteImage(writerImage_, writerTemporary_);
    lock.lock();
    writing_ = false;
    finished_ = outcome;
    writerIdle_.notify_all();
  }
}

void PreferenceStore::WaitForWrites() {
  std::unique_lock lock(writerMutex_);
  writerIdle_.wait(lock, [this] { return !pending_ && !writing_; });
}

void PreferenceStore::SettleBackgroundWrite() {
  std::optional<WriteOutcome> outcome;
  {
    std::lock_guard lock(writerMutex_);
    outcome = finished_;
    finished_.reset();
  }
  // A failed image is written again by the next flush, forced or not.
  if (outcome && !ReportOutcome(*outcome)) dirty_ = true;
}

void PreferenceStore::FlushFailed(const std::string& reason) {
  // The first failure of a run of them is logged; the rest are counted until a flush succeeds.
  if (failedFlushes_++ == 0) Log::Errorf("Preferences not saved: {}", reason);
  problem_ = reason;
}

}  // namespace engine
