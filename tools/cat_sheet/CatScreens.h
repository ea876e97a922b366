#pragma once
// The real game offscreen with a full island of cats (cats 0 … 39 saved, three hearts
// waiting, fish for a development, the wall clock at 10:14), playing a script that takes screenshots.

#include <string>

int TakeCatScreens(const std::string& _folder, const std::string& _lang, const std::string& _script, int _landStep);
