#pragma once
// Pictures of the whole island at some land steps, drawn by the game's own
// renderer in an offscreen window of 540×960.

#include <string>
#include <vector>

// Writes <folder>/island_<step>.png for each step; the process exit code.
int TakeIslandPictures(const std::string& _folder, const std::vector<int>& _steps);
