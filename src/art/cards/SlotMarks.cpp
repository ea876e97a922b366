#include "art/cards/SlotMarks.h"

#include <algorithm>
#include <cmath>

#include "art/Shapes.h"
#include "art/cards/CardLayout.h"

namespace art::cards {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kLight = 0xFFFFFF;

// The slot itself: a dark see-through card shape with a light rim.
void DrawSlot(cairo_t* cr, double w, double h) {
  const double line = std::max(1.0, w * 0.03);
  RoundedRectPath(cr, line / 2, line / 2, w - line, h - line, w * kCornerRadius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.24);
  cairo_fill_preserve(cr);
  SetColor(cr, kLight, 0.32);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void StartMark(cairo_t* cr, double w) {
  SetColor(cr, kLight, 0.5);
  cairo_set_line_width(cr, std::max(1.5, w * 0.075));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void DrawFoundationSlot(cairo_t* cr, double w, double h) {
  DrawSlot(cr, w, h);
  // An "A" of strokes, a third of the card high, in the middle.
  const double cx = w / 2, cy = h / 2, half = h * 0.17, spread = w * 0.2;
  StartMark(cr, w);
  cairo_move_to(cr, cx - spread, cy + half);
  cairo_line_to(cr, cx, cy - half);
  cairo_line_to(cr, cx + spread, cy + half);
  cairo_move_to(cr, cx - spread * 0.55, cy + half * 0.3);
  cairo_line_to(cr, cx + spread * 0.55, cy + half * 0.3);
  cairo_stroke(cr);
}

void DrawStockSlot(cairo_t* cr, double w, double h) {
  DrawSlot(cr, w, h);
  // A circular arrow: most of a circle, its head at the end of the turn.
  const double cx = w / 2, cy = h / 2, r = w * 0.24;
  const double start = -kPi * 0.35, end = start + kPi * 1.6;
  StartMark(cr, w);
  cairo_arc(cr, cx, cy, r, start, end);
  cairo_stroke(cr);
  // A filled head on the arrow's end, pointing along the turn (clockwise on screen, y down).
  const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  const double dx = -std::sin(end), dy = std::cos(end);  // along the turn
  const double nx = std::cos(end), ny = std::sin(end);   // outwards
  const double head = w * 0.2;
  cairo_move_to(cr, ex + dx * head * 0.7, ey + dy * head * 0.7);
  cairo_line_to(cr, ex + nx * head * 0.55 - dx * head * 0.2, ey + ny * head * 0.55 - dy * head * 0.2);
  cairo_line_to(cr, ex - nx * head * 0.55 - dx * head * 0.2, ey - ny * head * 0.55 - dy * head * 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void RegisterSlotMarks(ArtLibrary& library) {
  library.Register("slot_foundation", DrawFoundationSlot);
  library.Register("slot_stock", DrawStockSlot);
}

}  // namespace art::cards
