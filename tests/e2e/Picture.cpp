/*
 * Decodes an image file with SDL_image, converts it to ARGB8888 and copies it into a Picture,
 * freeing both surfaces on the way.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace e2e {

Picture LoadPng(const std::string& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return p;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return p;
  p.width = argb->w;
  p.height = argb->h;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  // Rows are copied one at a time because a surface's pitch may exceed width * 4.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.pixels[static_cast<size_t>(y) * p.width], static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(p.width) * 4);
  SDL_FreeSurface(argb);
  return p;
}

}  // namespace e2e
