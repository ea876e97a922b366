/*
 * Runs a callback in a forked process, kills it after a delay and gathers how it ended and its
 * last complete report.
 */
#include "support/KillChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

KilledChild RunAndKill(const std::function<void(int reportFd)>& child, useconds_t micros, int64_t none) {
  KilledChild result;
  result.lastReport = none;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or the read loop below would never meet the
  // end of the pipe.
  close(fds[1]);
  usleep(micros);
  ::kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.killed = WIFSIGNALED(status);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  for (int64_t g; read(fds[0], &g, sizeof g) == sizeof g;) result.lastReport = g;
  close(fds[0]);
  return result;
}

}  // namespace testsupport
