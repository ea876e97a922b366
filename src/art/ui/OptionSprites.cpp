/*
 * Draws the option icons, the page dots and the guide's pictures with cairo and registers them by
 * name. Icons start with IconDisc or FitDesign and use a 100-unit box; the guide's pictures start
 * with Felt, which sets a 500 by 360 box, and then place cards, arrows and badges in it. That
 * scale stays in force for the rest of the picture, so these calls must come first. The shared
 * pieces draw in the order they are called, and colour, line width and line cap carry over from
 * one to the next unless a piece restores them.
 */
#include "art/ui/OptionSprites.h"

#include <cmath>
#include <string_view>

#include "art/Palette.h"
#include "art/Shapes.h"
#include "art/cards/CardRanks.h"
#include "art/cards/CardShapes.h"

// [SECTIONS] icons · page dots · the guide's pieces · the guide's pictures · registration

namespace art {
namespace {

constexpr double kPi = 3.14159265358979;
using cards::Suit;

// --- icons (a 100-unit box) ----------------------------------------------------------------

void IconDisc(cairo_t* cr, double w, double h, uint32_t color) {
  FitDesign(cr, w, h, 100, 100);
  EllipsePath(cr, 50, 50, 46, 46);
  SetColor(cr, color);
  cairo_fill(cr);
}

void DrawMusic(cairo_t* cr, double w, double h) {
  IconDisc(cr, w, h, palette::kSea);
  SetColor(cr, palette::kCream);
  EllipsePath(cr, 36, 68, 11, 8);
  cairo_fill(cr);
  EllipsePath(cr, 66, 62, 11, 8);
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  // The stems and the beam are one open path. It starts and ends at the height of the note heads'
  // centres, so the heads cover both ends.
  cairo_move_to(cr, 45, 68);
  cairo_line_to(cr, 45, 28);
  cairo_line_to(cr, 75, 22);
  cairo_line_to(cr, 75, 62);
  cairo_stroke(cr);
}

void DrawSound(cairo_t* cr, double w, double h) {
  IconDisc(cr, w, h, palette::kCoral);
  SetColor(cr, palette::kCream);
  cairo_move_to(cr, 24, 40);
  cairo_line_to(cr, 36, 40);
  cairo_line_to(cr, 52, 26);
  cairo_line_to(cr, 52, 74);
  cairo_line_to(cr, 36, 60);
  cairo_line_to(cr, 24, 60);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double r : {12.0, 22.0}) {
    // Starts a fresh subpath so that no line can join the arc to an earlier point. The arcs open
    // to the right, about 46 degrees to each side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 54, 50, r, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

// x and y are the card's centre, and it turns about that point; a positive angle turns clockwise
// on screen. The restore also brings back the caller's colour and line width, so neither leaks
// out.
void MiniCardShape(cairo_t* cr, double x, double y, double cw, double ch, double angle, uint32_t face) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundedRectPath(cr, -cw / 2, -ch / 2, cw, ch, cw * 0.12);
  SetColor(cr, face);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, palette::kInk, 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawCards(cairo_t* cr, double w, double h) {
  IconDisc(cr, w, h, palette::kGrass);
  MiniCardShape(cr, 40, 52, 30, 42, -0.3, 0xFFFBF3);
  MiniCardShape(cr, 60, 50, 30, 42, 0.25, 0xFFFBF3);
  // Drawn upright over the right-hand card, outside the rotation that MiniCardShape has already
  // undone.
  cards::FillSuit(cr, Suit::Heart, cards::SuitShape::Classic, 61, 50, 16, palette::kRed);
}

void DrawHint(cairo_t* cr, double w, double h) {
  IconDisc(cr, w, h, palette::kSun);
  // A light bulb.
  SetColor(cr, palette::kCream);
  EllipsePath(cr, 50, 42, 19, 19);
  cairo_fill(cr);
  cairo_rectangle(cr, 41, 56, 18, 12);
  cairo_fill(cr);
  SetColor(cr, palette::kInk, 0.55);
  cairo_rectangle(cr, 42, 70, 16, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, 44, 77, 12, 4);
  cairo_fill(cr);
}

void DrawClose(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  SoftEllipseShadow(cr, 50, 56, 42, 42, 0.25);
  EllipsePath(cr, 50, 52, 42, 42);
  SetColor(cr, Shade(palette::kCoral, 0.8));
  cairo_fill(cr);
  EllipsePath(cr, 50, 48, 42, 42);
  SetColor(cr, palette::kCoral);
  cairo_fill(cr);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::kCream);
  // The cross is centred on (50, 48), the centre of the upper disc and not of the whole sprite.
  // Moving that disc means moving these points as well.
  cairo_move_to(cr, 35, 33);
  cairo_line_to(cr, 65, 63);
  cairo_move_to(cr, 65, 33);
  cairo_line_to(cr, 35, 63);
  cairo_stroke(cr);
}

// --- page dots ---------------------------------------------------------------------------------

void DrawDotOn(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  EllipsePath(cr, 50, 50, 44, 44);
  SetColor(cr, palette::kDeepSea);
  cairo_fill(cr);
}

// Shares the box and centre of DrawDotOn, so swapping the two does not shift the dot; it is
// smaller, with radius 34 against 44, and mostly see-through.
void DrawDotOff(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 100, 100);
  EllipsePath(cr, 50, 50, 34, 34);
  SetColor(cr, palette::kDeepSea, 0.28);
  cairo_fill(cr);
}

// --- the guide's pieces ---------------------------------------------------------------------------

// The picture frame: a sunken felt panel.
void DrawHelpFrame(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.06;
  RoundedRectPath(cr, 0, 0, w, h, r);
  SetColor(cr, MixColor(palette::kSand, palette::kInk, 0.3));
  cairo_fill(cr);
}

void DrawExplainTag(cairo_t* cr, double w, double h) {
  // The body fills the lower three quarters, with a radius of half its height. With h = 40 it
  // spans y = 10 to 40, and the pointer's base at y = 12 overlaps it, so no seam shows.
  RoundedRectPath(cr, 0, h * 0.25, w, h * 0.75, h * 0.375);
  SetColor(cr, palette::kCoral);
  cairo_fill(cr);
  // The tag points up, at the empty column.
  cairo_move_to(cr, w / 2, 0);
  cairo_line_to(cr, w / 2 - h * 0.3, h * 0.3);
  cairo_line_to(cr, w / 2 + h * 0.3, h * 0.3);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// --- the guide's pictures (a 500 × 360 box) ----------------------------------------------------------

constexpr double kCardW = 78, kCardH = 110;

void Felt(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 500, 360);
  RoundedRectPath(cr, 0, 0, 500, 360, 22);
  cairo_pattern_t* g = cairo_pattern_create_radial(250, 160, 40, 250, 180, 320);
  // The outer circle of radius 320 reaches past the corners, which are about 308 from its centre,
  // so the shading runs on right to the edges.
  AddStop(g, 0, 0x49A877);
  AddStop(g, 1, 0x2F8258);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A face-up card with its rank and suit in the corner and a big suit below.
void FaceCard(cairo_t* cr, double x, double y, std::string_view rank, Suit suit) {
  SoftShadow(cr, x, y + 3, kCardW, kCardH, 8, 5, 0.25);
  RoundedRectPath(cr, x, y, kCardW, kCardH, 8);
  SetColor(cr, 0xFFFBF3);
  cairo_fill(cr);
  const uint32_t ink = cards::IsRedSuit(suit) ? palette::kRed : palette::kBlack;
  // The rank is drawn into a group and then used as a mask, so it takes the suit's ink whatever
  // colour DrawRank paints with. Popping the group also undoes the translate and restores the old
  // source, so the ink has to be set after it.
  cairo_push_group(cr);
  cairo_translate(cr, x + 6, y + 5);
  cards::DrawRank(cr, cards::RankStyle::Rounded, rank, 36, 26);
  cairo_pattern_t* glyph = cairo_pop_group(cr);
  SetColor(cr, ink);
  cairo_mask(cr, glyph);
  // The popped group belongs to this function and must be released here.
  cairo_pattern_destroy(glyph);
  // Suits are placed from the card's top left corner. For a card at (40, 40) the small one goes to
  // (102, 58) and the big one to (79, 110).
  cards::FillSuit(cr, suit, cards::SuitShape::Classic, x + kCardW - 16, y + 18, 18, ink);
  cards::FillSuit(cr, suit, cards::SuitShape::Classic, x + kCardW / 2, y + 70, 44, ink);
}

void BackCard(cairo_t* cr, double x, double y) {
  SoftShadow(cr, x, y + 3, kCardW, kCardH, 8, 5, 0.25);
  RoundedRectPath(cr, x, y, kCardW, kCardH, 8);
  SetColor(cr, 0xFFFBF3);
  cairo_fill(cr);
  RoundedRectPath(cr, x + 6, y + 6, kCardW - 12, kCardH - 12, 5);
  SetColor(cr, palette::kSea);
  cairo_fill(cr);
  SetColor(cr, 0xFFFFFF, 0.45);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) {
      // Odd rows move right by 9, half the spacing of 18, which staggers the dots. They run from x
      // + 17 to x + 62 and so stay on the blue panel.
      EllipsePath(cr, x + 21 + c * 18 + (r % 2) * 9 - 4, y + 20 + r * 18, 3.5, 3.5);
      cairo_fill(cr);
    }
}

void EmptySlot(cairo_t* cr, double x, double y) {
  RoundedRectPath(cr, x, y, kCardW, kCardH, 8);
  cairo_set_line_width(cr, 3);
  const double dash[] = {9, 6};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, 0xFFFFFF, 0.7);
  cairo_stroke(cr);
  // The dash setting stays on the context, so it is cleared here; otherwise the arrow that
  // DrawHelpStack draws next would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A curved arrow from (x0, y0) to (x1, y1), bending by `bend`.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  // A positive bend lifts the curve, since y points down. Both control points sit at this spot, so
  // the curve's middle rises by three quarters of the bend: 22.5 for a bend of 30.
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 - bend;
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::kSun);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, mx, my, mx, my, x1, y1);
  cairo_stroke(cr);
  // The curve arrives along the line from the control point to its end, so this angle lines the
  // head up with it. The tip goes 8 past the end and covers the round line cap.
  const double a = std::atan2(y1 - my, x1 - mx);
  cairo_move_to(cr, x1 + 8 * std::cos(a), y1 + 8 * std::sin(a));
  cairo_line_to(cr, x1 - 18 * std::cos(a - 0.55), y1 - 18 * std::sin(a - 0.55));
  cairo_line_to(cr, x1 - 18 * std::cos(a + 0.55), y1 - 18 * std::sin(a + 0.55));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Stacking down in alternating colours, and a king into an empty column.
void DrawHelpStack(cairo_t* cr, double w, double h) {
  Felt(cr, w, h);
  FaceCard(cr, 40, 40, "9", Suit::Spade);
  // Drawn after the nine and 40 lower, so it covers all but the nine's top strip, where rank and
  // suit show.
  FaceCard(cr, 40, 80, "8", Suit::Heart);
  FaceCard(cr, 150, 150, "7", Suit::Clover);
  Arrow(cr, 190, 150, 100, 200, 30);
  FaceCard(cr, 280, 30, "k", Suit::Diamond);
  EmptySlot(cr, 385, 140);
  Arrow(cr, 360, 90, 420, 135, 20);
}

// A tap on the stock turns its top card onto the waste.
void DrawHelpStock(cairo_t* cr, double w, double h) {
  Felt(cr, w, h);
  BackCard(cr, 70, 120);
  BackCard(cr, 64, 114);
  // The finger's tap.
  SetColor(cr, 0xFFFFFF, 0.8);
  cairo_set_line_width(cr, 4);
  // The rings centre on (104, 170), about the middle of the upper face-down card, which spans 64
  // to 142 across and 114 to 224 down.
  for (double r : {16.0, 28.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 104, 170, r, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  Arrow(cr, 170, 150, 300, 150, 40);
  FaceCard(cr, 320, 110, "5", Suit::Diamond);
  FaceCard(cr, 350, 110, "q", Suit::Clover);
}

// The three skills as round badges: undo, find a card, shuffle.
void SkillBadge(cairo_t* cr, double cx, double cy, uint32_t color) {
  // Works in the coordinates of the current picture and sets no scale, so several badges fit in
  // one scene. It changes the source colour, so callers set theirs again afterwards.
  EllipsePath(cr, cx, cy + 5, 62, 62);
  SetColor(cr, Shade(color, 0.8));
  cairo_fill(cr);
  EllipsePath(cr, cx, cy, 62, 62);
  SetColor(cr, color);
  cairo_fill(cr);
}

void DrawHelpSkills(cairo_t* cr, double w, double h) {
  Felt(cr, w, h);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SkillBadge(cr, 95, 180, palette::kSea);
  SetColor(cr, palette::kCream);
  cairo_set_line_width(cr, 11);
  cairo_new_sub_path(cr);
  // Sweeps clockwise from the upper left over the top to the lower left. The triangle drawn next
  // covers the arc's start, near (66, 171), and becomes the arrowhead.
  cairo_arc(cr, 95, 180, 30, -kPi * 0.9, kPi * 0.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 52, 150);
  cairo_line_to(cr, 80, 160);
  cairo_line_to(cr, 58, 182);
  cairo_close_path(cr);
  cairo_fill(cr);

  SkillBadge(cr, 250, 180, palette::kSun);
  MiniCardShape(cr, 240, 182, 48, 68, -0.12, 0xFFFBF3);
  cards::FillSuit(cr, Suit::Heart, cards::SuitShape::Classic, 240, 182, 26, palette::kRed);
  cairo_set_line_width(cr, 8);
  SetColor(cr, palette::kInk);
  EllipsePath(cr, 268, 164, 18, 18);
  cairo_stroke(cr);
  // The handle starts about 19 from the lens centre, within the ring's stroke, so the two join.
  cairo_move_to(cr, 281, 178);
  cairo_line_to(cr, 298, 196);
  cairo_stroke(cr);

  SkillBadge(cr, 405, 180, palette::kCoral);
  SetColor(cr, palette::kCream);
  cairo_set_line_width(cr, 9);
  cairo_move_to(cr, 370, 160);
  // This curve falls from 160 to 200 and the next one rises the same way, so they cross at (405,
  // 180). Both end at x = 440, under the arrowheads that span 432 to 448.
  cairo_curve_to(cr, 400, 160, 410, 200, 440, 200);
  cairo_move_to(cr, 370, 200);
  cairo_curve_to(cr, 400, 200, 410, 160, 440, 160);
  cairo_stroke(cr);
  for (double y : {160.0, 200.0}) {
    cairo_move_to(cr, 448, y);
    cairo_line_to(cr, 432, y - 10);
    cairo_line_to(cr, 432, y + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Draws around the body's centre, facing left, with s as a plain factor. At s = 1.3 and cx = 380
// it reaches from x = 341 to about 440, further on the tail side. The restore keeps the scale from
// affecting the next fish.
void Fish(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  EllipsePath(cr, 0, 0, 30, 17);
  SetColor(cr, palette::kSea);
  cairo_fill(cr);
  cairo_move_to(cr, 24, 0);
  cairo_line_to(cr, 46, -16);
  cairo_line_to(cr, 46, 16);
  cairo_close_path(cr);
  cairo_fill(cr);
  EllipsePath(cr, -15, -4, 4, 4);
  SetColor(cr, palette::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Points of a won hand become fish.
void DrawHelpPoints(cairo_t* cr, double w, double h) {
  Felt(cr, w, h);
  FaceCard(cr, 50, 110, "a", Suit::Heart);
  FaceCard(cr, 80, 140, "2", Suit::Heart);
  // A plus sign over the cards: every move earns points.
  SetColor(cr, palette::kSun);
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 190, 80);
  cairo_line_to(cr, 190, 120);
  cairo_move_to(cr, 170, 100);
  cairo_line_to(cr, 210, 100);
  cairo_stroke(cr);
  Arrow(cr, 200, 190, 300, 190, 30);
  Fish(cr, 380, 140, 1.3);
  Fish(cr, 360, 205, 1.1);
  Fish(cr, 410, 260, 1.0);
}

}  // namespace

// The page dots go by "bg1" for the current look of DrawDotOn and "bg3" for DrawDotOff, and the
// king's tag by "help_explain_king"; the other names follow their functions.
void RegisterOptionSprites(ArtLibrary& library) {
  library.Register("option_music", DrawMusic);
  library.Register("option_sound", DrawSound);
  library.Register("option_cards", DrawCards);
  library.Register("option_hint", DrawHint);
  library.Register("option_close", DrawClose);
  library.Register("bg1", DrawDotOn);
  library.Register("bg3", DrawDotOff);
  library.Register("help_frame", DrawHelpFrame);
  library.Register("help_explain_king", DrawExplainTag);
  library.Register("help_stack", DrawHelpStack);
  library.Register("help_stock", DrawHelpStock);
  library.Register("help_skills", DrawHelpSkills);
  library.Register("help_points", DrawHelpPoints);
}

}  // namespace art
