/*
 * Paints a cat portrait for a jack, queen or king as filled and outlined cairo paths in a fixed
 * design box. The suit colour picks a fur palette, while the court picks the clothes, lashes, wink
 * and headwear. DrawCatCourt scales the context, draws the panel, clips to it, then calls the part
 * painters from back to front. Each part hides the rough ends of the one before, so the call order
 * is the depth order. The painters share the cairo context, and each begins a new path before
 * adding shapes.
 */
#include "art/cards/CatCourt.h"

#include "art/Shapes.h"
#include "art/cards/CardPalette.h"
#include "art/cards/CourtFigure.h"

namespace art::cards {
namespace {

// Layers in the 100 × 123 design box, back to front:
// panel · body and clothes · ears · head · markings · muzzle · face · headwear.

struct Fur {
  // Colours are 0xRRGGBB. FurOf fills them by position, so a change of field order must be made
  // there too.
  uint32_t coat, marking, muzzle, innerEar, panel, edge;
};

// The black-suit coat keeps a pale muzzle colour, which Head also uses for the blaze on the
// forehead.
Fur FurOf(bool red) {
  if (red) return {0xF4A259, 0xD9783A, 0xFFF3E2, 0xF7B2AE, 0xFFE6D2, kCardColors[4]};
  return {0x5A5468, 0x3E394A, 0xF6F1F4, 0xF2AFB7, 0xE7E4F1, kCardColors[11]};
}

// Measured in design units, because it is set after FitDesign has changed the scale.
constexpr double kOutline = 1.2;

// Expects a finished path and uses it up. The fill must preserve the path for the stroke, which is
// centred on the edge and so reaches 0.6 units outside the shape.
void FillLined(cairo_t* cr, uint32_t rgb) {
  SetColor(cr, rgb);
  cairo_fill_preserve(cr);
  SetColor(cr, kInk, 0.9);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
}

void Panel(cairo_t* cr, const Fur& fur) {
  cairo_new_path(cr);
  RoundedRectPath(cr, 4, 4, 92, 115, 14);
  SetColor(cr, fur.panel);
  cairo_fill_preserve(cr);
  SetColor(cr, fur.edge, 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Little paw prints wander across the top of the panel.
  cairo_new_path(cr);
  // Both paws go into one path, so a single faint fill paints them in the same tone.
  PawPath(cr, 16, 16, 7, -0.4);
  PawPath(cr, 84, 18, 7, 0.4);
  SetColor(cr, fur.edge, 0.18);
  cairo_fill(cr);
}

// The coat goes down first and the clothes cover most of it, leaving fur visible in the V of the
// neckline. Both shapes run to y = 123, below the clip that ends at 118, so their bottom outline
// is not seen.
void Body(cairo_t* cr, Court court, const Fur& fur) {
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 123);
  cairo_curve_to(cr, 16, 100, 30, 88, 50, 88);
  cairo_curve_to(cr, 70, 88, 84, 100, 86, 123);
  cairo_close_path(cr);
  FillLined(cr, fur.coat);

  const uint32_t cloth = court == Court::King ? 0xC8373A : court == Court::Queen ? 0x2A98A2 : 0x2D3F72;
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 123);
  cairo_curve_to(cr, 10, 106, 22, 96, 36, 93);
  cairo_line_to(cr, 50, 114);
  cairo_line_to(cr, 64, 93);
  cairo_curve_to(cr, 78, 96, 90, 106, 92, 123);
  cairo_close_path(cr);
  FillLined(cr, cloth);

  cairo_new_path(cr);
  if (court == Court::King) {
    // Ermine edges on the cape.
    cairo_move_to(cr, 36, 93);
    // The inner edge repeats the three neckline points of the cape, so the two must be moved
    // together.
    cairo_line_to(cr, 50, 114);
    cairo_line_to(cr, 64, 93);
    cairo_line_to(cr, 70, 96);
    cairo_line_to(cr, 50, 123);
    cairo_line_to(cr, 30, 96);
    cairo_close_path(cr);
    FillLined(cr, 0xFFFFFF);
    cairo_new_path(cr);
    for (double y : {100.0, 108.0}) {
      EllipsePath(cr, 50 - (y - 93) * 0.55 - 4, y, 1, 1.5);
      EllipsePath(cr, 50 + (y - 93) * 0.55 + 4, y, 1, 1.5);
    }
    SetColor(cr, kInk);
    cairo_fill(cr);
  } else if (court == Court::Queen) {
    // A string of pearls.
    for (int i = 0; i < 7; ++i) EllipsePath(cr, 38 + i * 4, 96 + (i < 4 ? i : 6 - i) * 1.6, 1.8, 1.8);
    // The seven pearls drop by 0, 1, 2, 3, 2, 1, 0 steps of 1.6, so the middle one hangs at y =
    // 100.8 and the ends sit at 96.
    FillLined(cr, 0xFFFDF5);
  } else {
    // A sailor collar with two white stripes.
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, 0xFFFFFF);
    // The offset moves each stripe inward from both sides: with o = 3 the lower ends are at x = 17
    // and 83, with o = 6 at 20 and 80.
    for (double o : {3.0, 6.0}) {
      cairo_move_to(cr, 14 + o, 118);
      cairo_curve_to(cr, 18 + o, 104, 26 + o, 98, 36 + o * 0.4, 95 + o);
      cairo_move_to(cr, 86 - o, 118);
      cairo_curve_to(cr, 82 - o, 104, 74 - o, 98, 64 - o * 0.4, 95 + o);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    EllipsePath(cr, 50, 110, 3.2, 3.2);
    FillLined(cr, 0xE2503E);
  }
}

// Each ear is drawn once and mirrored about x = 50, so x(24) gives 26 on the left and 74 on the
// right. The open base lies inside the head ellipse, so Head has to come afterwards to cover it.
void Ears(cairo_t* cr, const Fur& fur) {
  for (int side : {-1, 1}) {
    auto x = [side](double dx) { return 50 + side * dx; };
    cairo_new_path(cr);
    cairo_move_to(cr, x(24), 60);
    cairo_curve_to(cr, x(26), 48, x(25), 40, x(22), 33);
    cairo_curve_to(cr, x(16), 35, x(10), 40, x(5), 47);
    cairo_close_path(cr);
    FillLined(cr, fur.coat);
    cairo_new_path(cr);
    cairo_move_to(cr, x(20), 52);
    cairo_curve_to(cr, x(21), 46, x(21), 42, x(20), 39);
    cairo_curve_to(cr, x(16), 41, x(13), 44, x(10), 48);
    cairo_close_path(cr);
    SetColor(cr, fur.innerEar);
    cairo_fill(cr);
  }
}

void Head(cairo_t* cr, bool red, const Fur& fur) {
  cairo_new_path(cr);
  EllipsePath(cr, 50, 68, 27, 22.5);
  FillLined(cr, fur.coat);

  // The clip lets the markings overrun the head: the stripes start at y = 45, just above its top
  // at 45.5. A cairo clip can only shrink, so the save and restore pair is what lifts it again.
  cairo_save(cr);
  cairo_new_path(cr);
  EllipsePath(cr, 50, 68, 27, 22.5);
  cairo_clip(cr);
  cairo_new_path(cr);
  if (red) {
    // Tabby stripes on the forehead.
    for (double dx : {-8.0, 0.0, 8.0}) {
      cairo_move_to(cr, 50 + dx - 2.2, 45);
      // The outer stripes lean inward and stop at y = 53, with tips at x = 43.6 and 56.4; the
      // middle one reaches 55.
      cairo_line_to(cr, 50 + dx * 0.8, 55 - (dx == 0 ? 0 : 2));
      cairo_line_to(cr, 50 + dx + 2.2, 45);
      cairo_close_path(cr);
    }
    SetColor(cr, fur.marking);
    cairo_fill(cr);
  } else {
    // A white blaze and muzzle.
    cairo_move_to(cr, 47, 52);
    cairo_curve_to(cr, 48, 50, 52, 50, 53, 52);
    cairo_curve_to(cr, 56, 62, 66, 70, 64, 80);
    cairo_curve_to(cr, 60, 92, 40, 92, 36, 80);
    cairo_curve_to(cr, 34, 70, 44, 62, 47, 52);
    cairo_close_path(cr);
    SetColor(cr, fur.muzzle);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // Drawn for both coats. On the black-suit cat the pads merge with the blaze of the same colour.
  cairo_new_path(cr);
  EllipsePath(cr, 45, 77, 6.5, 5);
  EllipsePath(cr, 55, 77, 6.5, 5);
  SetColor(cr, fur.muzzle);
  cairo_fill(cr);
}

// A wink is a stroked arc in place of the eyeball. The glint has the same offset in both eyes, so
// the light seems to come from one side.
void Eye(cairo_t* cr, double x, double y, bool wink) {
  cairo_new_path(cr);
  if (wink) {
    cairo_move_to(cr, x - 4.5, y + 0.5);
    cairo_curve_to(cr, x - 2, y - 3, x + 2, y - 3, x + 4.5, y + 0.5);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return;
  }
  EllipsePath(cr, x, y, 4.6, 5.4);
  SetColor(cr, kInk);
  cairo_fill(cr);
  cairo_new_path(cr);
  EllipsePath(cr, x + 1.4, y - 1.8, 1.6, 1.6);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void Face(cairo_t* cr, Court court) {
  cairo_new_path(cr);
  EllipsePath(cr, 33, 76, 3.8, 2.4);
  EllipsePath(cr, 67, 76, 3.8, 2.4);
  SetColor(cr, 0xFF8A8A, 0.5);
  cairo_fill(cr);

  Eye(cr, 39, 67, court == Court::Jack);
  Eye(cr, 61, 67, false);
  // Stays in force for the later strokes until DrawCatCourt restores the context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (court == Court::Queen) {
    cairo_new_path(cr);
    for (int side : {-1, 1}) {
      // Gives 39 and 61, the eye centres passed to Eye above; move the lashes whenever the eyes
      // move.
      const double x = 50 + side * 11;
      cairo_move_to(cr, x + side * 4, 63.5);
      cairo_line_to(cr, x + side * 6.5, 61.5);
      cairo_move_to(cr, x + side * 4.6, 65.5);
      cairo_line_to(cr, x + side * 7.2, 64.5);
    }
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }

  cairo_new_path(cr);
  cairo_move_to(cr, 46.5, 72.5);
  cairo_line_to(cr, 53.5, 72.5);
  cairo_line_to(cr, 50, 76);
  cairo_close_path(cr);
  SetColor(cr, 0xE98A97);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.2);
  // Stroking the nose in its own pink with round joins softens the corners of the triangle.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);

  cairo_new_path(cr);
  cairo_move_to(cr, 50, 76);
  cairo_line_to(cr, 50, 78);
  cairo_move_to(cr, 44.5, 78.5);
  cairo_curve_to(cr, 46.5, 81, 49, 80.5, 50, 78);
  cairo_curve_to(cr, 51, 80.5, 53.5, 81, 55.5, 78.5);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  cairo_new_path(cr);
  // The whiskers run from 13 to 30 units off centre, 3 units past the side of the head.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 50 + side * 13, 75.5);
    cairo_line_to(cr, 50 + side * 30, 72);
    cairo_move_to(cr, 50 + side * 13, 78.5);
    cairo_line_to(cr, 50 + side * 30, 80);
  }
  SetColor(cr, kInk, 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void Headwear(cairo_t* cr, Court court) {
  cairo_new_path(cr);
  switch (court) {
    case Court::King:
      CrownPath(cr, 50, 50, 32, 21, 5);
      FillLined(cr, kGold);
      cairo_new_path(cr);
      for (double x : {41.0, 50.0, 59.0}) EllipsePath(cr, x, 46.5, 2, 2);
      SetColor(cr, 0xC8373A);
      cairo_fill(cr);
      break;
    case Court::Queen:
      TiaraPath(cr, 50, 49, 28, 14);
      FillLined(cr, kGold);
      // A bow on her right ear.
      cairo_new_path(cr);
      cairo_move_to(cr, 72, 44);
      cairo_line_to(cr, 64, 38);
      cairo_line_to(cr, 65, 48);
      cairo_close_path(cr);
      cairo_move_to(cr, 72, 44);
      cairo_line_to(cr, 80, 38);
      cairo_line_to(cr, 80, 49);
      cairo_close_path(cr);
      FillLined(cr, 0xE2503E);
      break;
    case Court::Jack:
      // The feather goes first so that the cap is painted over it wherever they overlap.
      FeatherPath(cr, 62, 42, 20, 0.1);
      FillLined(cr, kGold);
      cairo_new_path(cr);
      CapPath(cr, 50, 50, 38, 14);
      FillLined(cr, 0xE2503E);
      break;
  }
}

}  // namespace

void DrawCatCourt(cairo_t* cr, Court court, bool red, double w, double h) {
  const Fur fur = FurOf(red);
  cairo_save(cr);
  FitDesign(cr, w, h, kFaceDesignW, kFaceDesignH);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Panel(cr, fur);
  cairo_new_path(cr);
  // This is the inner edge of the panel's stroke: the outline at 4 with width 2 reaches 5, and the
  // size and radius shrink to match (92 to 90, 115 to 113, 14 to 13). The figure therefore cannot
  // paint over the frame.
  RoundedRectPath(cr, 5, 5, 90, 113, 13);
  cairo_clip(cr);
  Body(cr, court, fur);
  Ears(cr, fur);
  Head(cr, red, fur);
  Face(cr, court);
  Headwear(cr, court);
  cairo_restore(cr);
}

}  // namespace art::cards
