/*
 * Reads a whole asset into a string, by its path under SI_ASSETS_DIR.
 */
#include "IslandTestSupport.h"

#include <fstream>
#include <sstream>

namespace islandtest {

// A file that cannot be opened yields an empty string without an error.
std::string ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(SI_ASSETS_DIR) + "/" + relative);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace islandtest
