/*
 * Turns packed 0xRRGGBB colours into Cairo sources and gradient stops, and builds the paths and
 * stacked shadows the sprites use. Channel unpacks one byte to 0..1 and Pack reverses it, so
 * blending and shading work in fractions. The path builders only append to the current path and
 * leave colour and painting to the caller, while the two shadow functions paint at once.
 */
#include "art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {
double Channel(uint32_t rgb, int shift) {
  return ((rgb >> shift) & 0xFF) / 255.0;
}
uint32_t Pack(double r, double g, double b) {
  auto to8 = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (to8(r) << 16) | (to8(g) << 8) | to8(b);
}
}  // namespace

void SetColor(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), alpha);
}

uint32_t MixColor(uint32_t a, uint32_t b, double t) {
  auto mix = [&](int shift) { return Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t; };
  return Pack(mix(16), mix(8), mix(0));
}

uint32_t Shade(uint32_t rgb, double factor) {
  // The excess over 1 is the share of white: 1.25 mixes in 25%, and 2 or more gives plain white.
  if (factor >= 1) return MixColor(rgb, 0xFFFFFF, std::min(factor - 1, 1.0));
  return Pack(Channel(rgb, 16) * factor, Channel(rgb, 8) * factor, Channel(rgb, 0) * factor);
}

void AddStop(cairo_pattern_t* gradient, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(gradient, offset, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), alpha);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capped at half the shorter side so the corners can't overlap: a 100 × 40 box asked for 30 gets
  // 20.
  const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state, so a flat ellipse adds nothing to the
  // path.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore, so a later stroke has an even pen width instead of a stretched
  // one.
  cairo_restore(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur, double alpha) {
  constexpr int kLayers = 8;
  for (int i = 0; i < kLayers; ++i) {
    const double grow = blur * (1.0 - static_cast<double>(i) / kLayers);
    RoundedRectPath(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
    cairo_set_source_rgba(cr, 0.09, 0.08, 0.14, alpha / kLayers);
    cairo_fill(cr);
  }
}

void SoftEllipseShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  constexpr int kLayers = 6;
  for (int i = 0; i < kLayers; ++i) {
    const double k = 1.0 - 0.5 * static_cast<double>(i) / kLayers;
    EllipsePath(cr, cx, cy, rx * k, ry * k);
    cairo_set_source_rgba(cr, 0.05, 0.2, 0.25, alpha / kLayers);
    cairo_fill(cr);
  }
}

void FitDesign(cairo_t* cr, double w, double h, double dw, double dh) {
  const double s = std::min(w / dw, h / dh);
  // Moves before scaling because the offset is in output units. The transform stays in force for
  // the caller.
  cairo_translate(cr, (w - dw * s) / 2, (h - dh * s) / 2);
  cairo_scale(cr, s, s);
}

}  // namespace art
