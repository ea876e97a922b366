/*
 * Works out the save and log folders from an explicit option or, without one, from the
 * environment. Resolving creates nothing; making a folder is a separate call.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
// XDG: a variable that is unset, empty or relative is ignored.
std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
  const char* v = std::getenv(variable);
  if (v && *v && fs::path(v).is_absolute()) return v;
  const char* home = std::getenv("HOME");
  const std::string base = home && *home ? home : "/tmp";
  return (fs::path(base) / fallbackUnderHome).string();
}
}  // namespace

Paths Paths::Resolve(const std::string& dataDirOption) {
  Paths p;
  if (!dataDirOption.empty()) {
    // Made absolute now, so a later change of working directory does not move the files.
    const fs::path dir = fs::absolute(dataDirOption).lexically_normal();
    p.dataDir = dir.string();
    p.logDir = (dir / "logs").string();
    return p;
  }
  p.dataDir = (fs::path(XdgDir("XDG_DATA_HOME", ".local/share")) / "solitaire-isle").string();
  p.logDir = (fs::path(XdgDir("XDG_STATE_HOME", ".local/state")) / "solitaire-isle").string();
  return p;
}

bool Paths::EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false for a folder that already exists, so success is judged
  // by the error code and the folder itself.
  return !ec && fs::is_directory(dir, ec);
}

}  // namespace engine
