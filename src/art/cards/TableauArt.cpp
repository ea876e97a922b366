/*
 * Paints one table background in two passes: a per-pixel grey texture with a vignette, then, for
 * some designs, a motif of translucent black shapes on top. DrawTableau checks the index, lets
 * PaintTexture fill the pixels, then scales cairo so that Motif can work in units of a 1280-high
 * screen. The texture has to come first, because it is opaque and would cover the shapes.
 * Randomness comes from hashing coordinates with a seed, so nothing is stored and the same index
 * and size give the same picture.
 */
#include "art/cards/TableauArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Shapes.h"
#include "art/cards/CardShapes.h"

namespace art::cards {
namespace {

// Textures are laid out in screen units (the screen is 1280 units high), so a
// table looks the same at every resolution. Each texture darkens a white
// ground a little; the vignette darkens the edges.

constexpr double kScreenUnits = 1280;

// Mixes a lattice point and a seed into 32 scattered bits. Unsigned products wrap on overflow by
// definition, and a negative coordinate wraps in the cast, so the whole int32 range is valid
// input.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Divides the low 24 bits by 2^24, so the result starts at 0 and stays below 1.
double Random01(int32_t x, int32_t y, uint32_t seed) {
  return (Hash(x, y, seed) & 0xFFFFFF) / double(0x1000000);
}

// Has zero slope at both ends, which keeps the lattice cells of ValueNoise from showing as
// creases; 0.25 gives 0.0625 × 2.5, about 0.156.
double Smooth(double t) {
  return t * t * (3 - 2 * t);
}

// Smooth value noise in 0…1 with features about one unit apart.
double ValueNoise(double x, double y, uint32_t seed) {
  // Floor, not a plain cast, so a negative coordinate still leaves a fraction in 0…1: -0.25 gives
  // cell -1 and fraction 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const double tx = Smooth(x - fx), ty = Smooth(y - fy);
  const double a = Random01(ix, iy, seed), b = Random01(ix + 1, iy, seed);
  const double c = Random01(ix, iy + 1, seed), d = Random01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The two edges must differ, since their distance is the divisor.
double SmoothStep(double e0, double e1, double x) {
  return Smooth(std::clamp((x - e0) / (e1 - e0), 0.0, 1.0));
}

// The phase counts whole turns: 0 gives 0.5, 0.25 gives 1 and 0.75 gives 0, so dividing a
// coordinate by n repeats the wave every n units.
double Wave(double phase) {
  return 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
}

// How much the texture darkens the ground at (x, y) in screen units; `grain`
// is a fresh random value per pixel.
double Texture(int index, double x, double y, double grain) {
  const uint32_t seed = static_cast<uint32_t>(index);
  switch (index) {
    case 1:  // felt: fine fibres and soft mottling
      return 0.05 * grain + 0.05 * ValueNoise(x / 40, y / 40, seed);
    case 2:  // twill weave
      return 0.04 * grain + 0.035 * Wave((x + y) / 7) + 0.02 * ValueNoise(x / 60, y / 60, seed);
    case 3:  // gentle swell
      return 0.04 * grain + 0.045 * Wave(y / 46 + 0.35 * std::sin(x / 70));
    case 4:  // linen: uneven threads both ways
      // The truncated index stays the same for 2.5 units, which makes a thread of one shade across
      // the whole table.
      return 0.035 * grain + 0.03 * Random01(0, static_cast<int32_t>(y / 2.5), seed) +
             0.03 * Random01(static_cast<int32_t>(x / 2.5), 0, seed + 7);
    case 5: {  // diamond quilting
      const double a = (x + y) / 64, b = (x - y) / 64;
      // The distance to the nearest quilting line, 0 on a line and at most 0.5 between two. The
      // full 0.06 holds up to 0.01 and has faded out by 0.045.
      const double d = std::min({a - std::floor(a), std::ceil(a) - a, b - std::floor(b), std::ceil(b) - b});
      return 0.04 * grain + 0.06 * (1 - SmoothStep(0.01, 0.045, d)) + 0.02 * ValueNoise(x / 50, y / 50, seed);
    }
    case 6: {  // a fine dot grid
      // Offsets from the nearest grid point, in -0.5…0.5 of a 28-unit cell; the dot is solid to a
      // radius of 0.08 × 28 = 2.24 units.
      const double gx = x / 28 - std::round(x / 28), gy = y / 28 - std::round(y / 28);
      return 0.04 * grain + 0.055 * (1 - SmoothStep(0.08, 0.13, std::hypot(gx, gy)));
    }
    case 10: {  // wood grain along vertical planks
      // Shifts the 9-unit grain lines by up to six whole periods, slowly along y, so they wander
      // instead of running straight.
      const double warp = 6 * ValueNoise(x / 90, y / 240, seed);
      return 0.035 * grain + 0.06 * Wave(x / 9 + warp) * (0.5 + 0.5 * ValueNoise(x / 30, y / 30, seed + 3));
    }
    case 11:  // slate: large stony patches
      return 0.04 * grain + 0.06 * ValueNoise(x / 120, y / 120, seed) + 0.04 * ValueNoise(x / 25, y / 25, seed + 5);
    case 12: {  // ripples spreading from two points
      const double r1 = std::hypot(x - 160, y - 300), r2 = std::hypot(x - 560, y - 1000);
      return 0.04 * grain + 0.02 * Wave(r1 / 40) + 0.02 * Wave(r2 / 52);
    }
    default:  // 7, 8, 9 get their motif as shapes on top of a plain felt
      return 0.05 * grain + 0.04 * ValueNoise(x / 45, y / 45, seed);
  }
}

void PaintTexture(cairo_t* cr, int index, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double unit = kScreenUnits / h;
  for (int py = 0; py < h; ++py) {
    // The stride is in bytes and may exceed w × 4, so each row is found from it rather than from
    // the width.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
    for (int px = 0; px < w; ++px) {
      const double x = px * unit, y = py * unit;
      const double nx = (px - w / 2.0) / (w / 2.0), ny = (py - h / 2.0) / (h / 2.0);
      // A corner lies at hypot(1, 0.85), about 1.31, past the upper edge of 1.3, so it gets the
      // full 0.15; within 0.35 of the centre there is none.
      const double vignette = 0.15 * SmoothStep(0.35, 1.3, std::hypot(nx, ny * 0.85));
      const double v = 1 - Texture(index, x, y, Random01(px, py, 99)) - vignette;
      const uint32_t g = static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
      row[px] = 0xFF000000u | (g << 16) | (g << 8) | g;
    }
  }
  // The pixels were written behind cairo's back, so it must be told before the surface is used as
  // a source.
  cairo_surface_mark_dirty(surface);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(surface);
}

// --- the motifs drawn as shapes, in screen units ---------------------------------------

void Darken(cairo_t* cr, double alpha) {
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
}

void SuitDamask(cairo_t* cr, double w) {
  const double step = 120;
  int row = 0;
  // Rows are 90 units apart and odd ones shift by 60, half a step. Both loops run past the far
  // edges so that suits cut by the border still show.
  for (double y = 40; y < kScreenUnits + step; y += step * 0.75, ++row) {
    const double shift = row % 2 == 0 ? 0 : step / 2;
    for (double x = shift; x < w + step; x += step) {
      const Suit suit = static_cast<Suit>((row + static_cast<int>(x / step)) % 4);
      cairo_new_path(cr);
      SuitPath(cr, suit, SuitShape::Classic, x, y, 34);
      Darken(cr, 0.035);
      cairo_fill(cr);
    }
  }
}

void Tiles(cairo_t* cr, double w) {
  const double step = 96;
  for (double y = 0; y < kScreenUnits; y += step) {
    for (double x = 0; x < w; x += step) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x, y, step, step);
      // Hashing the tile's corner gives it a fixed shade between 0 and 0.03.
      Darken(cr, 0.03 * Random01(static_cast<int32_t>(x), static_cast<int32_t>(y), 8));
      cairo_fill(cr);
    }
  }
  // All joints go into one path with one stroke, so crossings are not darkened twice.
  cairo_new_path(cr);
  for (double x = 0; x < w; x += step) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kScreenUnits);
  }
  for (double y = 0; y < kScreenUnits; y += step) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_set_line_width(cr, 2.5);
  Darken(cr, 0.06);
  cairo_stroke(cr);
}

void SunRays(cairo_t* cr, double w) {
  const double cx = w / 2, cy = -120;
  const double reach = kScreenUnits * 1.6;
  cairo_new_path(cr);
  constexpr int kRays = 28;
  for (int i = 0; i < kRays; ++i) {
    // A ray fills the first half of its slot of π / 28 and leaves the rest as a gap. With y
    // pointing down, angles 0…π fan out below the centre.
    const double a0 = M_PI * i / kRays, a1 = a0 + M_PI / kRays / 2;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
    cairo_line_to(cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
    cairo_close_path(cr);
  }
  Darken(cr, 0.03);
  cairo_fill(cr);
}

void Planks(cairo_t* cr, double w) {
  cairo_new_path(cr);
  for (double x = 0; x < w; x += 128) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kScreenUnits);
  }
  cairo_set_line_width(cr, 3);
  Darken(cr, 0.08);
  cairo_stroke(cr);
}

void Motif(cairo_t* cr, int index, double w) {
  switch (index) {
    case 7:
      SuitDamask(cr, w);
      break;
    case 8:
      Tiles(cr, w);
      break;
    case 9:
      SunRays(cr, w);
      break;
    case 10:
      Planks(cr, w);
      break;
    default:
      break;
  }
}

}  // namespace

bool DrawTableau(cairo_t* cr, int index, double w, double h) {
  if (index < 1 || index > kTableauCount) return false;
  // Rounded up so that a fractional last row or column is covered: 719.2 becomes 720.
  const int pw = std::max(1, static_cast<int>(std::ceil(w))), ph = std::max(1, static_cast<int>(std::ceil(h)));
  PaintTexture(cr, index, pw, ph);
  cairo_save(cr);
  // A 1080 × 1920 target gives a scale of 1.5 and a motif width of 720 units.
  const double scale = h / kScreenUnits;
  cairo_scale(cr, scale, scale);
  Motif(cr, index, w / scale);
  cairo_restore(cr);
  return true;
}

}  // namespace art::cards
