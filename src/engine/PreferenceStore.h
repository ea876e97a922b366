#pragma once
// The key → text preference store, kept in one JSON file. A flush replaces the
// file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash at any moment leaves the old or the new contents, never a torn file.
//
// Only content that was read and is damaged is ever set aside: a file that
// cannot be read at all is left as it is and the store runs without writing
// (the player's progress may still be in it), and a failed flush is logged
// and answered false, the file untouched.
//
// The file image is built into a buffer the store keeps, so a warm flush
// allocates nothing. The end-of-frame flush hands the whole image to the
// store's writer thread (FlushInBackground), because the fsync takes
// milliseconds: a newer image replaces one still waiting, so the file goes
// from one complete image to a later one and never back.

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class PreferenceStore {
 public:
  // The least room each written image is given (bytes).
  static constexpr size_t kImageRoom = 64 * 1024;

  // Reads `folder`/`fileName`. Stale temporary files are removed. Text that is
  // not a JSON object is renamed aside with a timestamp and the store starts
  // empty; members that are not text are dropped one by one, the rest kept,
  // and written aside (KeepAside). A file that exists but cannot be read makes
  // the store read-only. False when the store cannot be used for saving.
  bool Open(const std::string& folder, const std::string& fileName = "prefs.json");
  bool HasKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  // Stores a copy of `value` (in the key's existing text when it has room).
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when anything changed since the last flush (or when forced),
  // on the caller's thread, after every image handed to the writer thread.
  // False, with the file untouched, when the store is read-only or writing fails.
  bool Flush(bool force = false);
  // Takes the file image now and has the writer thread write it (at once, on
  // the caller's thread, with the setting "workers.synchronous"). False when
  // the store is read-only; a failed write shows in problem() afterwards, and
  // the next flush writes again.
  bool FlushInBackground(bool force = false);
  // Blocks until every image handed to the writer thread is written or failed.
  void WaitForWrites();
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }

  PreferenceStore() = default;
  ~PreferenceStore();  // writes what the writer thread still holds
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Keeps a damaged stored value beside the store, in a new file
  // "<file>.damaged-<time>" holding {key: text}, so that nothing the player
  // had is lost without trace when the key falls back. False when it could not
  // be written (or the store is read-only: then nothing is written at all).
  bool KeepAside(const std::string& key, const std::string& text);

  // The store was opened without reading its file: nothing will be written.
  bool readOnly() const { return readOnly_; }
  // Why saving does not reach the disk (read-only, or the last flush failed);
  // empty while it does.
  const std::string& problem() {
    SettleBackgroundWrite();
    return problem_;
  }

  // The system calls that can fail on a healthy machine (a full disk, a
  // folder turned read-only); empty ones are the system's own. Tests put
  // failing ones in their place.
  struct FileCalls {
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(const char* from, const char* to)> rename;
  };
  void SetFileCalls(FileCalls calls) {
    WaitForWrites();
    calls_ = std::move(calls);
  }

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

  // How writing one image ended; `error` is errno, 0 when it is on disk.
  enum class WriteStage { Done, TemporaryFile, Write, Rename };
  struct WriteOutcome {
    WriteStage stage = WriteStage::Done;
    int error = 0;
    bool folderSynced = true;
  };
  // The JSON text of every value, into image_.
  void BuildImage();
  size_t ImageSize() const;
  void ReserveImages();
  // Writes `image` over the file through a temporary made from `temporary`'s buffer.
  WriteOutcome WriteImage(const std::string& image, std::string& temporary) const;
  // Logs and records how a write ended; true when the image is on disk.
  bool ReportOutcome(const WriteOutcome& outcome);
  // Reports what the writer thread finished since the last look.
  void SettleBackgroundWrite();
  void WriterLoop(std::stop_token stop);

  std::string folder_, path_;
  std::map<std::string, std::string, std::less<>> values_;
  bool dirty_ = false;
  bool readOnly_ = false;
  std::string problem_;
  int failedFlushes_ = 0;
  FileCalls calls_;
  // Kept buffers: the file image, the temporary file's name pattern and its filled-in copy.
  std::string image_;
  std::string temporaryPattern_;
  std::string temporary_;

  // The writer thread and what it shares with the main thread (under writerMutex_).
  std::mutex writerMutex_;
  std::condition_variable writerWake_;
  std::condition_variable writerIdle_;
  std::string pendingImage_;  // handed over, not yet taken by the writer
  bool pending_ = false;
  bool writing_ = false;
  std::optional<WriteOutcome> finished_;  // the last write's end, not yet reported
  std::string writerImage_, writerTemporary_;  // the writer's own buffers
  std::jthread writer_;
};

}  // namespace engine
