#pragma once
// What the end-to-end tests read back from a run of the game: its state dumps
// (JSON) and its screenshots (PNG).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace e2e {

// A state dump; not an object when the file is missing or broken.
inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return nlohmann::json();
  return nlohmann::json::parse(in, nullptr, false);
}

// Mean brightness (0..255) of a rectangle of a PNG; -1 when it cannot be read.
inline double Brightness(const std::filesystem::path& png, int x0, int y0, int x1, int y1) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return -1;
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1 && y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = x0; x < x1 && x < argb->w; ++x, ++n)
      sum += (((row[x] >> 16) & 0xFF) + ((row[x] >> 8) & 0xFF) + (row[x] & 0xFF)) / 3.0;
  }
  SDL_FreeSurface(argb);
  return n ? sum / n : -1;
}

}  // namespace e2e
