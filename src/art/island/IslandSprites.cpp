/*
 * Draws the island's land, shore, ponds, fog and clouds, and registers them in the art library
 * along with the objects and props. Ground and shore carry their whole shape in the sprite name:
 * the registered function cuts off the prefix, ParseCircles turns the text into circles and
 * Mapping places them in pixels. FillUnion then paints the same circles several times, grown or
 * shrunk, as layers of one coast. A shape that does not parse returns false before anything is
 * painted.
 */
#include "art/island/IslandSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Palette.h"
#include "art/Shapes.h"
#include "art/island/IslandObjects.h"
#include "art/island/IslandPropSprites.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Circle {
  double x, y, r;
};

// "<w>:<h>:<x>,<y>,<r>;…" (world units, circles about the centre, y up).
struct CircleShape {
  double w = 0, h = 0;
  std::vector<Circle> circles;
};

// Reads one number up to the next separator and drops both from s. The three separators count as
// equal here. An empty field or text left over after the number fails, and s then stays where it
// was.
bool ParseNumber(std::string_view& s, double& out) {
  size_t end = 0;
  while (end < s.size() && s[end] != ':' && s[end] != ',' && s[end] != ';') ++end;
  // strtod needs a terminating zero, which a view into a longer name does not promise.
  const std::string text(s.substr(0, end));
  char* stop = nullptr;
  out = std::strtod(text.c_str(), &stop);
  if (text.empty() || stop != text.c_str() + text.size()) return false;
  s.remove_prefix(end < s.size() ? end + 1 : end);
  return true;
}

// "4:3:0,0,1;" gives w 4, h 3 and one circle of radius 1 at the centre; the last ';' may be left
// out. Sizes of zero or less fail because the callers divide by them. A text without circles
// passes. After a failure, shape may be partly filled.
bool ParseCircles(std::string_view s, CircleShape& shape) {
  if (!ParseNumber(s, shape.w) || !ParseNumber(s, shape.h) || shape.w <= 0 || shape.h <= 0) return false;
  while (!s.empty()) {
    Circle c{};
    if (!ParseNumber(s, c.x) || !ParseNumber(s, c.y) || !ParseNumber(s, c.r)) return false;
    shape.circles.push_back(c);
  }
  return true;
}

// Maps the shape's world units onto the w × h pixel box.
struct Mapping {
  double sx, sy, w, h;
  // For a 4 × 2 shape in 200 × 100 pixels both scales are 50: x 1 goes to 150 and y 0.5 to 25,
  // since pixel y points down.
  double X(double x) const { return w / 2 + x * sx; }
  double Y(double y) const { return h / 2 - y * sy; }
};

void UnionPath(cairo_t* cr, const CircleShape& shape, const Mapping& m, double grow, double dy = 0) {
  cairo_new_path(cr);
  for (const Circle& c : shape.circles) {
    // Only the horizontal scale is used, so circles stay round when the two scales differ.
    // Shrinking past zero stops at 0, not at a negative radius.
    const double r = std::max(0.0, (c.r + grow) * m.sx);
    cairo_new_sub_path(cr);
    cairo_arc(cr, m.X(c.x), m.Y(c.y) + dy * m.sy, r, 0, 2 * kPi);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Fills the circles grown by `grow` and the necks between touching ones, so a
// chain of nodes reads as one stretch of ground; `dy` shifts it (world units, down).
void FillUnion(cairo_t* cr, const CircleShape& shape, const Mapping& m, double grow, double dy, uint32_t rgb,
               double alpha = 1) {
  // The parts go opaque into a group that is painted once with alpha at the end; painted directly,
  // overlapping circles and necks would show as denser patches. The group also keeps the fill
  // rule, line cap and line width from leaking to the caller.
  cairo_push_group(cr);
  SetColor(cr, rgb);
  UnionPath(cr, shape, m, grow, dy);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (size_t i = 0; i < shape.circles.size(); ++i) {
    for (size_t k = i + 1; k < shape.circles.size(); ++k) {
      const Circle& a = shape.circles[i];
      const Circle& b = shape.circles[k];
      if (std::hypot(a.x - b.x, a.y - b.y) > a.r + b.r + 0.05) continue;
      // 80% of the smaller circle's diameter after growing: radii 1 and 0.6 with grow −0.1 at 50
      // pixels per unit give 2 × 0.5 × 0.8 × 50 = 40 pixels.
      const double width = 2 * (std::min(a.r, b.r) + grow) * 0.8 * m.sx;
      if (width <= 0) continue;
      cairo_set_line_width(cr, width);
      cairo_move_to(cr, m.X(a.x), m.Y(a.y) + dy * m.sy);
      cairo_line_to(cr, m.X(b.x), m.Y(b.y) + dy * m.sy);
      cairo_stroke(cr);
    }
  }
  // Close the little lakes of sea between three nodes that (nearly) touch in a ring.
  auto near = [&](const Circle& a, const Circle& b, double slack) {
    return std::hypot(a.x - b.x, a.y - b.y) <= a.r + b.r + slack;
  };
  const size_t n = shape.circles.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        const Circle &a = shape.circles[i], &b = shape.circles[j], &c = shape.circles[k];
        const int touching = near(a, b, 0.05) + near(b, c, 0.05) + near(a, c, 0.05);
        // Two pairs must touch, and the third may be up to 0.35 apart. Three circles of radius 1
        // at distances 2, 2 and 2.3 are closed; with 2.4 the gap stays open.
        if (touching < 2 || !near(a, b, 0.35) || !near(b, c, 0.35) || !near(a, c, 0.35)) continue;
        cairo_move_to(cr, m.X(a.x), m.Y(a.y) + dy * m.sy);
        cairo_line_to(cr, m.X(b.x), m.Y(b.y) + dy * m.sy);
        cairo_line_to(cr, m.X(c.x), m.Y(c.y) + dy * m.sy);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

bool DrawGround(cairo_t* cr, std::string_view rest, double w, double h) {
  // The first colon splits off the kind and the shape keeps its own colons. Kinds other than
  // "grass" are drawn as sand.
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = rest.substr(0, colon);
  CircleShape shape;
  if (!ParseCircles(rest.substr(colon + 1), shape)) return false;
  const Mapping m{w / shape.w, h / shape.h, w, h};
  const bool grass = kind == "grass";
  // A shadow towards the sea, then wet sand, the dry body, the lighter rim on top.
  FillUnion(cr, shape, m, -0.02, 0.09, palette::kDeepSea, 0.35);
  FillUnion(cr, shape, m, 0, 0, Shade(palette::kSand, 0.86));
  // Shrunk by 0.06 and raised by 0.03, the dry sand leaves 0.03 of wet sand at the top and 0.09 at
  // the bottom.
  FillUnion(cr, shape, m, -0.06, -0.03, palette::kSand);
  if (grass) {
    FillUnion(cr, shape, m, -0.14, -0.01, Shade(palette::kGrass, 0.85));
    FillUnion(cr, shape, m, -0.18, -0.04, palette::kGrass);
  }
  // Soft shading: light from above, a little darker towards the bottom.
  UnionPath(cr, shape, m, 0);
  // The path is not part of the saved state, so the clip still finds it. The clip holds the
  // shading and the tufts to the circles until the restore.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, 0xFFFFFF, 0.14);
  AddStop(g, 0.55, 0xFFFFFF, 0);
  AddStop(g, 1, palette::kInk, 0.08);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (grass) {
    // A few tufts so the grass reads as grass at any zoom.
    SetColor(cr, Shade(palette::kGrass, 1.25), 0.8);
    for (const Circle& c : shape.circles) {
      for (int k = 0; k < 3; ++k) {
        // The angle comes from the circle's position, so a shape gets its tufts at the same spots
        // on each drawing. Steps of 2.1 radians spread the three almost evenly around the circle.
        const double a = (k * 2.1 + c.x * 3.7 + c.y * 1.3);
        const double d = c.r * 0.45;
        const double x = m.X(c.x + std::cos(a) * d), y = m.Y(c.y + std::sin(a) * d);
        const double s = 0.06 * m.sx;
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.3, y - s * 1.6);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + s * 0.4, y - s * 1.8);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
    }
  }
  cairo_restore(cr);
  return true;
}

// The four rings reach 0.45, 0.35, 0.25 and 0.15 beyond the land, and each is a full area. Near
// the shore they lie on each other, for an opacity of 1 − 0.78 × 0.78 × 0.78 × 0.78, about 0.63,
// against 0.22 at the outer edge.
bool DrawShore(cairo_t* cr, std::string_view rest, double w, double h) {
  CircleShape shape;
  if (!ParseCircles(rest, shape)) return false;
  const Mapping m{w / shape.w, h / shape.h, w, h};
  // Light water fading out from the shore: stacked rings, brightest near the sand.
  for (int i = 0; i < 4; ++i)
    FillUnion(cr, shape, m, 0.45 - 0.1 * i, 0, MixColor(palette::kSea, 0xFFFFFF, 0.25 + 0.08 * i), 0.22);
  // The foam line at the shore.
  FillUnion(cr, shape, m, 0.12, 0, 0xFFFFFF, 0.7);
  return true;
}

bool DrawPond(cairo_t* cr, std::string_view rest, double w, double h) {
  (void)rest;
  EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
  SetColor(cr, Shade(palette::kSand, 0.8));
  cairo_fill(cr);
  // Moved down by 2%, the water leaves 8% of the height as sand at the top and 4% at the bottom.
  EllipsePath(cr, w / 2, h / 2 + h * 0.02, w * 0.46, h * 0.44);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  AddStop(g, 0, MixColor(palette::kSea, 0xFFFFFF, 0.3));
  AddStop(g, 1, palette::kSea);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, 0xFFFFFF, 0.5);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  cairo_arc(cr, w * 0.38, h * 0.42, w * 0.16, kPi * 1.1, kPi * 1.5);
  cairo_stroke(cr);
  return true;
}

void DrawDeck(cairo_t* cr, double w, double h) {
  EllipsePath(cr, w / 2, h / 2 + h * 0.06, w * 0.46, h * 0.44);
  SetColor(cr, palette::kDeepSea, 0.3);
  cairo_fill(cr);
  RoundedRectPath(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.72, w * 0.12);
  SetColor(cr, 0xC9935B);
  cairo_fill_preserve(cr);
  SetColor(cr, 0x8A5A34);
  cairo_set_line_width(cr, std::max(1.0, w * 0.03));
  cairo_stroke(cr);
  for (int i = 1; i < 4; ++i) {
    const double y = h * 0.12 + h * 0.72 * i / 4;
    cairo_move_to(cr, w * 0.1, y);
    cairo_line_to(cr, w * 0.9, y);
  }
  cairo_set_line_width(cr, std::max(1.0, w * 0.02));
  cairo_stroke(cr);
}

void DrawWave(cairo_t* cr, double w, double h) {
  SetColor(cr, 0xFFFFFF, 0.9);
  cairo_set_line_width(cr, std::max(1.0, h * 0.22));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.08, h * 0.65);
  cairo_curve_to(cr, w * 0.3, h * 0.15, w * 0.45, h * 0.15, w * 0.55, h * 0.6);
  cairo_curve_to(cr, w * 0.65, h * 0.25, w * 0.8, h * 0.25, w * 0.92, h * 0.55);
  cairo_stroke(cr);
}

void DrawFog(cairo_t* cr, double w, double h) {
  const double cx[] = {0.3, 0.55, 0.72, 0.45, 0.5};
  const double cy[] = {0.55, 0.45, 0.58, 0.65, 0.5};
  const double r[] = {0.26, 0.3, 0.22, 0.24, 0.34};
  for (int i = 0; i < 5; ++i) {
    // Each puff needs a gradient around its own centre, so it is filled alone. The last stop is
    // transparent, which hides the circle's edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * cx[i], h * cy[i], 0, w * cx[i], h * cy[i], w * r[i]);
    AddStop(g, 0, 0xFFFFFF, 0.85);
    AddStop(g, 0.7, 0xF4F6F8, 0.55);
    AddStop(g, 1, 0xFFFFFF, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, w * cx[i], h * cy[i], w * r[i], 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void DrawCloud(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 200, 100);
  const double cx[] = {60, 100, 140, 85, 120};
  const double cy[] = {62, 45, 62, 70, 70};
  const double r[] = {30, 38, 28, 26, 26};
  SetColor(cr, palette::kInk, 0.08);
  for (int i = 0; i < 5; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx[i], cy[i] + 8, r[i], 0, 2 * kPi);
  }
  cairo_fill(cr);
  SetColor(cr, 0xFFFFFF, 0.95);
  for (int i = 0; i < 5; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx[i], cy[i], r[i], 0, 2 * kPi);
  }
  cairo_fill(cr);
}

}  // namespace

void RegisterIslandSprites(ArtLibrary& library) {
  // The name arrives with its prefix, and the number cut off is the prefix's length, here 14;
  // renaming a prefix means changing its number too.
  library.RegisterFamily("island_ground:", [](cairo_t* cr, std::string_view name, double w, double h) {
    return DrawGround(cr, name.substr(14), w, h);
  });
  library.RegisterFamily("island_shore:", [](cairo_t* cr, std::string_view name, double w, double h) {
    return DrawShore(cr, name.substr(13), w, h);
  });
  library.RegisterFamily("island_pond:", [](cairo_t* cr, std::string_view name, double w, double h) {
    return DrawPond(cr, name.substr(12), w, h);
  });
  library.RegisterFamily("island_obj_", [](cairo_t* cr, std::string_view name, double w, double h) {
    return DrawIslandObject(cr, name.substr(11), w, h);
  });
  library.Register("island_deck", DrawDeck);
  library.Register("island_wave", DrawWave);
  library.Register("island_fog", DrawFog);
  library.Register("island_cloud", DrawCloud);
  library.Register("island_altar", [](cairo_t* cr, double w, double h) { DrawIslandObject(cr, "altar", w, h); });
  library.Register("island_portal", [](cairo_t* cr, double w, double h) { DrawIslandObject(cr, "portal", w, h); });
  RegisterIslandPropSprites(library);
}

}  // namespace art
