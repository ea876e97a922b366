/*
 * Sends each message to the console, the log file and the registered listeners, whichever of them
 * are present. One process-wide state holds the three outputs, and the public calls read or change
 * it. The state has no lock of its own, so changes to it and writes must not overlap between
 * threads.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  struct Entry {
    int id;
    Log::Listener listener;
  };
  std::vector<Entry> listeners;
  int nextId = 1;
};

LogState& State() {
  // Built on the first call, so logging also works during static initialisation.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Open(const std::string& folder) {
  auto& s = State();
  s.file.reset();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  try {
    s.file = std::make_shared<spdlog::logger>(
        "file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(folder + "/solitaire-isle.log", false));
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Warnings and errors reach the disk at once; info lines may wait in the buffer until one of
    // those or Close.
    s.file->flush_on(spdlog::level::warn);
  } catch (const spdlog::spdlog_ex& e) {
    // Cleared before Write, so the warning goes to the console and listeners only.
    s.file.reset();
    Write(LogLevel::Warning, fmt::format("Log file not opened in {}: {}", folder, e.what()));
  }
}

void Log::Close() {
  auto& s = State();
  if (s.file) s.file->flush();
  s.file.reset();
}

void Log::SetConsole(bool enabled) {
  State().consoleEnabled = enabled;
}

bool Log::Enabled() {
  const auto& s = State();
  return s.consoleEnabled || s.file || !s.listeners.empty();
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (s.consoleEnabled) {
    // Made once and kept, because spdlog throws when a registered logger name is created again.
    if (!s.console) {
      s.console = spdlog::stderr_color_mt("solitaire-isle");
      s.console->set_pattern("%H:%M:%S.%e [%^%l%$] %v");
    }
    // Passed as an argument, so braces inside the text are not read as format fields.
    s.console->log(ToSpd(level), "{}", text);
  }
  if (s.file) s.file->log(ToSpd(level), "{}", text);
  // Listeners may remove themselves while called.
  for (size_t i = 0; i < s.listeners.size(); ++i) {
    // A copy, because the call may erase or move the stored entry while the function is still
    // running.
    auto listener = s.listeners[i].listener;
    listener(level, text);
  }
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  int id = s.nextId++;
  s.listeners.push_back({id, std::move(listener)});
  return id;
}

void Log::RemoveListener(int id) {
  auto& l = State().listeners;
  std::erase_if(l, [id](const LogState::Entry& e) { return e.id == id; });
}

}  // namespace engine
