#pragma once
// Whole-file reads and atomic replacements (the platform services, the state dump).
// A replacement goes through a temporary file in the same folder (written,
// fsynced, renamed over the old one, the folder fsynced), so a crash at any
// moment leaves the old or the new file, never a torn one. Stale temporaries
// of an earlier crash carry the prefix and are removed by RemoveStaleTemporaries.

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

inline constexpr const char* kAtomicTempPrefix = ".atomic-";

// The file's bytes; none when it does not exist. `error` is set (and none
// answered) when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);
// The same into `text`, whose room is kept for the next read (a writer thread
// that reads the same small file again and again allocates nothing): false
// when the file does not exist (error empty) or cannot be read (error set).
bool ReadWholeFileInto(const std::string& path, std::string& text, std::string& error);

// Replaces `path` with `data`; false, with `error` set and the old file
// untouched, when any step fails. The folder must exist. It allocates nothing
// on success (the temporary's name is made on the stack).
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error);

// Removes the temporaries that a killed write left in `folder`.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace engine::platform
