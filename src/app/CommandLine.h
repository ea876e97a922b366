#pragma once
// The checks of the command line's values, with messages a person can read:
// every number is read exactly (no sign where none belongs, no rounding, no
// wrap-around), and a refusal says which values are allowed.

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// The exit statuses of the program.
enum ExitStatus : int {
  kExitOk = 0,
  kExitRunFailed = 1,  // start-up failed, a script stopped on an error, the state dump was not written
  kExitBadCommandLine = 2,
  kExitAlreadyRunning = 3,  // another copy holds the data folder
};

inline constexpr int64_t kMaxFrames = 1'000'000'000;

// Each answers an empty string when `text` is allowed, else what is wrong with it.
std::string CheckSeed(std::string_view text);      // 0 … 18446744073709551615
std::string CheckFrames(std::string_view text);    // 1 … kMaxFrames
std::string CheckFixedDt(std::string_view text);   // 0 < S ≤ 1
std::string CheckNotEmpty(std::string_view text);  // folders and files

// The values of texts the checks above allowed.
uint64_t ParseSeed(std::string_view text);
int64_t ParseFrames(std::string_view text);
double ParseFixedDt(std::string_view text);

}  // namespace app
