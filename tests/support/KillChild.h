#pragma once
// The kill tests' child process: forked, it reports progress as int64 values
// on a pipe, and is killed with SIGKILL after a given time.

#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace testsupport {

struct KilledChild {
  bool killed = false;     // it was still running: SIGKILL ended it
  int exitStatus = 0;      // otherwise, the status it ended with
  int64_t lastReport = 0;  // the last value it reported, or the `none` given
};

// Forks; the child runs `child(reportFd)` (which must end with _exit); the
// parent waits `micros`, kills it and reads what it reported.
KilledChild RunAndKill(const std::function<void(int reportFd)>& child, useconds_t micros, int64_t none);

}  // namespace testsupport
