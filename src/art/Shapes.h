#pragma once
// Small Cairo drawing helpers shared by every sprite: colours, rounded shapes,
// soft shadows and fitting a fixed design box into the drawn size.

#include <cairo.h>

#include <cstdint>

namespace art {

// Sets a 0xRRGGBB colour with an alpha as the source.
void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1);
// Blends two 0xRRGGBB colours: t = 0 gives a, t = 1 gives b.
uint32_t MixColor(uint32_t a, uint32_t b, double t);
// A colour made darker (factor < 1) or lighter towards white (factor > 1).
uint32_t Shade(uint32_t rgb, double factor);
// Adds a colour stop of a 0xRRGGBB colour to a gradient.
void AddStop(cairo_pattern_t* gradient, double offset, uint32_t rgb, double alpha = 1);

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Cairo has no blur: stacked translucent rounded rectangles, growing outwards, fake one.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur, double alpha);
// Same for an elliptic shadow under a standing object.
void SoftEllipseShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Maps a design box of dw × dh units into the centre of a w × h box, scaled
// uniformly so shapes keep their proportions at any drawn size.
void FitDesign(cairo_t* cr, double w, double h, double dw, double dh);

}  // namespace art
