#pragma once
// The diagnostic log: console and a file, three levels, and listeners for tests.

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  // Opens the log file in `folder` (created when missing); empty keeps the console only.
  static void Open(const std::string& folder);
  static void Close();
  static void SetConsole(bool enabled);

  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Whether a message goes anywhere (the console, the file or a listener).
  static bool Enabled();

  // Formatted only when the log is on, into a buffer on the stack: a line of the
  // usual length costs no heap allocation.
  template <typename... Args>
  static void Writef(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
    if (!Enabled()) return;
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), f, std::forward<Args>(args)...);
    Write(level, std::string_view(text.data(), text.size()));
  }
  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Writef(LogLevel::Info, f, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Writef(LogLevel::Warning, f, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Writef(LogLevel::Error, f, std::forward<Args>(args)...);
  }

  using Listener = std::function<void(LogLevel, std::string_view)>;
  // Returns an id for RemoveListener. Listeners see every message (tests capture with them).
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
