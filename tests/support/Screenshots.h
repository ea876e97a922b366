#pragma once
// Helpers of the screenshot tests: the offscreen SDL drivers, and the mean
// brightness of a band of a written picture.

#include <string>

namespace testsupport {

// The offscreen video driver, the dummy audio and the software renderer.
void UseOffscreenVideo();
// The mean of R + G + B over the rows from `fromPercent` to `toPercent` of the
// picture's height (every second column); 0 when it cannot be read.
double MeanBrightness(const std::string& file, int fromPercent, int toPercent);

}  // namespace testsupport
