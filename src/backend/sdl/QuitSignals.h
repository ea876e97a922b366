#pragma once
// SIGINT and SIGTERM ask the app to quit: the handler only sets a flag, and
// the main loop, seeing it, leaves the same way as when the window closes.

namespace backend::sdl {

class QuitSignals {
 public:
  static void Install();
  static bool Received();
};

}  // namespace backend::sdl
