#pragma once
// A PNG read back as 0xAARRGGBB pixels, for tests that look at screenshots.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Empty (0 × 0) when the file cannot be read.
Picture LoadPng(const std::string& path);

}  // namespace e2e
