#pragma once
// Pictures of the whole island at some land steps, drawn by the game's own
// renderer in an offscreen window of 540×960.

#include <cstdint>
#include <string>
#include <vector>

// Writes <folder>/island_<step>.png for each step; the process exit code.
int TakeIslandPictures(const std::string& _folder, const std::vector<int>& _steps);

// Boots the real game for a returning player whose land stands at `_step`, in
// `_lang`, and writes main_<lang>_<step>.png (the main screen) and
// play_<lang>_<step>.png (a hand in play) into the folder; the exit code.
int TakeGameScreens(const std::string& _folder, const std::string& _lang, int _step);

// The same game with `_fish` fish, playing one scene: "develop" (the button before and
// after a press, and the flight), "rain" (fish falling on the altar), "present" (the
// present balloon falling and landed), anything else the main screen;
// <scene>_<lang>_<step>_<moment>.png in the folder; the exit code.
int TakeDevelopScreens(const std::string& _folder, const std::string& _lang, int _step, int64_t _fish,
                       const std::string& _scene);
