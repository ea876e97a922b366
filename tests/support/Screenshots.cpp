/*
 * Lets SDL run without a window or sound device, and measures how bright a horizontal band of a
 * saved picture is, so a test can judge a drawn frame by a number.
 */
#include "support/Screenshots.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

void UseOffscreenVideo() {
  // The last argument, 1, replaces a value already in the environment. SDL reads these variables
  // when it starts up, so they must be set before that.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

double MeanBrightness(const std::string& file, int fromPercent, int toPercent) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  EXPECT_NE(loaded, nullptr) << file;
  if (!loaded) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  double sum = 0;
  int n = 0;
  // Integer arithmetic: at a height of 1280, 25 to 50 covers rows 320 to 639.
  for (int y = rgba->h * fromPercent / 100; y < rgba->h * toPercent / 100; ++y)
    for (int x = 0; x < rgba->w; x += 2) {
      const auto* px = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
      sum += px[0] + px[1] + px[2];
      ++n;
    }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return n ? sum / n : 0;
}

}  // namespace testsupport
