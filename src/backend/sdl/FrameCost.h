#pragma once
// Where the time of one drawn frame went, for finding the frames over their
// budget: the whole drawing, and the work that only a frame showing
// something for the first time pays (sprites and labels made, copies tinted
// or turned, the layer composed, rasters of the worker uploaded). Kept only
// when asked for (SdlRenderer::SetMeasuring); plain values, no SDL.

#include <array>

namespace backend::sdl {

struct FrameCost {
  struct Work {
    int count = 0;
    double seconds = 0;
  };
  double drawSeconds = 0;     // all of the renderer's frame, presenting included
  double presentSeconds = 0;  // handing the picture to the window
  int areaW = 0, areaH = 0;   // the part of the screen drawn again (its bounds)
  int areas = 0;              // in how many rectangles
  Work sprites;               // drawn with the art on this thread
  Work labels;                // rendered with the fonts
  Work copies;                // tinted and turned copies made
  Work layer;                 // the layer composed
  Work scaledLayers;          // a layer copied scaled (the world camera moving)
  Work uploads;               // the worker's rasters made textures
  // Sprites copied to the screen: at their size, scaled, turned or flipped by SDL.
  Work plainCopies, scaledCopies, turnedCopies;
  // The sprite that took longest to draw in this frame.
  std::array<char, 40> slowestSprite{};
  double slowestSpriteSeconds = 0;
};

}  // namespace backend::sdl
