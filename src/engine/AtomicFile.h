#pragma once
// Whole-file replacement that a crash cannot tear: the data goes to a
// temporary file in the same folder, is synced, renamed over the old file, and
// the folder is synced. A reader finds the old file or the new one.

#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `data`. Answers "" on success, else why it failed
// (the old file is then left as it was).
std::string ReplaceFileAtomically(const std::string& path, std::string_view data);

// The whole content of `path`; false when it cannot be read (`error` says why;
// a missing file gives false with an empty error).
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);

}  // namespace engine
