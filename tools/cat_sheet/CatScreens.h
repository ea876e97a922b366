#pragma once
// The real game offscreen with a full island of cats (land step 20, cats 0 … 39,
// three hearts waiting, the wall clock at 10:14), playing a script that takes screenshots.

#include <string>

int TakeCatScreens(const std::string& _folder, const std::string& _lang, const std::string& _script);
