/*
 * Tries three places in turn and tests only the one derived from the running executable; the other
 * two are returned as they stand.
 */
#include "app/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

std::string FindAssetsFolder() {
  const char* override = std::getenv("SOLITAIRE_ISLE_ASSETS");
  // A variable set to nothing counts as unset.
  if (override && *override) return override;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = (exe.parent_path() / SI_ASSETS_FROM_BIN).lexically_normal();
    if (std::filesystem::is_regular_file(installed / "settings.json", error)) return installed.string();
  }
  return SI_ASSETS_DIR;
}

}  // namespace app
