#include "backend/sdl/QuitSignals.h"

#include <csignal>

namespace backend::sdl {
namespace {
// A signal handler can only touch a lock-free flag, so this one is global.
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int) {
  g_quitSignal = 1;
}
}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Received() {
  return g_quitSignal != 0;
}

}  // namespace backend::sdl
