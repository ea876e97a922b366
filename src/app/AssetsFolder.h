#pragma once
// Where the game's assets are: the SOLITAIRE_ISLE_ASSETS folder when set;
// else, for an installed game, <prefix>/share/solitaire-isle/assets beside
// the executable's <prefix>/bin; else the source tree's assets (a build run
// where it was built).

#include <string>

namespace app {

std::string FindAssetsFolder();

}  // namespace app
