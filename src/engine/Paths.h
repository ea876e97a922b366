#pragma once
// Where the game keeps its files: saves and the preference store under
// $XDG_DATA_HOME/solitaire-isle, logs under $XDG_STATE_HOME/solitaire-isle,
// or both inside --data-dir (logs in its logs/).

#include <string>

namespace engine {

struct Paths {
  std::string dataDir;
  std::string logDir;

  // Relative or empty XDG variables fall back to the defaults, as the XDG rules say.
  static Paths Resolve(const std::string& dataDirOption);
  // Creates the folder and its parents; false when that fails.
  static bool EnsureDir(const std::string& dir);
};

}  // namespace engine
