/*
 * Builds a human court figure from fixed shapes, taking its colours, line weight and options from
 * a CourtLook. DrawCourtFigure sets up a separate cairo layer, the scale, an optional frame, a
 * clip and the zoom, then paints the parts from back to front and lays the result on the card in
 * one step. Most parts build a path and hand it to FillPart, which may erase what lies beneath
 * before filling. That makes both the separate layer and the order of the calls essential. Small
 * details such as eyes and cheeks skip FillPart, so they blend with the skin below.
 */
#include "art/cards/CourtFigure.h"

#include <cmath>

#include "art/Shapes.h"

namespace art::cards {
namespace {

// Layers of the figure in the 100 × 123 design box, back to front:
// panel · long hair · robe · collar · neck · head · hair · beard · face ·
// headwear · emblem · held attribute.

void Use(cairo_t* cr, const Paint& p) {
  // Sets the source only and leaves the path alone, so it can be called between building a path
  // and filling it.
  SetColor(cr, p.rgb, p.alpha);
}

// Fills the current path and, when the look has an outline, strokes it in ink.
// A see-through fill first clears what lies below, so a pale face shows the
// card rather than the hair behind it.
void FillPart(cairo_t* cr, const Paint& fill, const CourtLook& look) {
  // Clearing punches a hole in the current target, which is why the figure must be drawn inside
  // the group opened by DrawCourtFigure. An opaque fill covers what is below anyway and skips this
  // step. The operator has to go back to OVER before the real fill.
  if (fill.alpha < 1) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  Use(cr, fill);
  // Both branches use up the path, so callers must start a new one for the next part.
  if (look.outline <= 0) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  Use(cr, look.colors.ink);
  cairo_set_line_width(cr, look.outline);
  cairo_stroke(cr);
}

// The panel outline `inset` units inside the design box.
void PanelPath(cairo_t* cr, const CourtLook& look, double inset) {
  // The extra 4 units keep a strip free at the bottom: inset 4 spans y = 4 to 115, inset 8 spans 8
  // to 111. The corner radius shrinks along with the inset, from 10 to 6, so nested outlines stay
  // parallel; the inset has to stay below 14.
  const double x0 = inset, x1 = kFaceDesignW - inset, y0 = inset, y1 = kFaceDesignH - 4 - inset;
  if (!look.arched) {
    RoundedRectPath(cr, x0, y0, x1 - x0, y1 - y0, 14 - inset);
    return;
  }
  const double r = 8;
  cairo_new_sub_path(cr);
  // Two curves rise from y = 42 on each side and meet at the top centre. The straight right side
  // and the bottom need no calls of their own, as cairo_arc joins the current point to the start
  // of its arc; closing the path adds the left side.
  cairo_move_to(cr, x0, 42);
  cairo_curve_to(cr, x0, y0 + 12, 26, y0, 50, y0);
  cairo_curve_to(cr, 74, y0, x1, y0 + 12, x1, 42);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_close_path(cr);
}

void Panel(cairo_t* cr, const CourtLook& look) {
  cairo_new_path(cr);
  PanelPath(cr, look, 4);
  Use(cr, look.colors.panel);
  cairo_fill_preserve(cr);
  Use(cr, look.colors.panelEdge);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The thin inner line reuses the edge colour still set as the source. Its path is also the clip
  // for the figure in DrawCourtFigure, so the two insets of 8 belong together.
  PanelPath(cr, look, 8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

// Must be drawn before Robe and Head, which cover its middle and lower parts and leave the hair
// showing beside the face and neck.
void LongHair(cairo_t* cr, const CourtLook& look) {
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 56);
  cairo_curve_to(cr, 26, 70, 25, 90, 20, 104);
  cairo_curve_to(cr, 32, 109, 40, 102, 42, 92);
  cairo_line_to(cr, 58, 92);
  cairo_curve_to(cr, 60, 102, 68, 109, 80, 104);
  cairo_curve_to(cr, 75, 90, 74, 70, 68, 56);
  cairo_curve_to(cr, 66, 44, 58, 38, 50, 38);
  cairo_curve_to(cr, 42, 38, 34, 44, 32, 56);
  cairo_close_path(cr);
  FillPart(cr, look.colors.hair, look);
}

// Adds to the current path without starting a new one. Robe fills this shape and RobePattern clips
// to it, so the pattern follows any change to the outline.
void RobePath(cairo_t* cr) {
  cairo_move_to(cr, 3, 123);
  cairo_line_to(cr, 6, 108);
  cairo_curve_to(cr, 8, 95, 25, 87, 40, 85);
  cairo_line_to(cr, 60, 85);
  cairo_curve_to(cr, 75, 87, 92, 95, 94, 108);
  cairo_line_to(cr, 97, 123);
  cairo_close_path(cr);
}

void RobePattern(cairo_t* cr, const CourtLook& look) {
  if (look.robePattern == 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  RobePath(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  Use(cr, look.colors.robeShade);
  if (look.robePattern == 1) {
    // Bands 5 wide repeat every 11 units and lean 40 across over a height of 40. The first one
    // starts far to the left, at x = -30, because its top end is already at x = 10, above the left
    // shoulder.
    for (double x = -30; x < 130; x += 11) {
      cairo_move_to(cr, x, 123);
      cairo_line_to(cr, x + 40, 83);
      cairo_line_to(cr, x + 45, 83);
      cairo_line_to(cr, x + 5, 123);
      cairo_close_path(cr);
    }
  } else {
    // The start of each row alternates to stagger the dots by half their spacing: y = 90 gives 4 +
    // 10 / 2 = 9, y = 98 gives 4 + 2 / 2 = 5, and y = 106 gives 9 again.
    for (double y = 90; y < 125; y += 8)
      for (double x = 4 + std::fmod(y, 16) / 2; x < 100; x += 8) EllipsePath(cr, x, y, 1.5, 1.5);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Pattern, folds and trim are laid over the base in that order, so the trim stays free of stripes
// and dots.
void Robe(cairo_t* cr, Court court, const CourtLook& look) {
  cairo_new_path(cr);
  RobePath(cr);
  FillPart(cr, look.colors.robe, look);
  RobePattern(cr, look);

  // A shaded fold down each side gives the shoulders some depth.
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 108);
  cairo_curve_to(cr, 9, 97, 18, 92, 24, 90);
  cairo_curve_to(cr, 20, 100, 20, 112, 22, 123);
  cairo_line_to(cr, 3, 123);
  cairo_close_path(cr);
  // The right fold mirrors the left one about x = 50: each pair of x values adds up to 100.
  cairo_move_to(cr, 94, 108);
  cairo_curve_to(cr, 91, 97, 82, 92, 76, 90);
  cairo_curve_to(cr, 80, 100, 80, 112, 78, 123);
  cairo_line_to(cr, 97, 123);
  cairo_close_path(cr);
  // A plain fill without FillPart, since an outline or a cleared area would cut the fold out of
  // the robe.
  Use(cr, look.colors.robeShade);
  cairo_fill(cr);

  // The trim down the front: a broad band for the king, a sash for the queen,
  // a row of buttons for the jack.
  cairo_new_path(cr);
  if (court == Court::King) {
    cairo_rectangle(cr, 43, 88, 14, 35);
    FillPart(cr, look.colors.trim, look);
  } else if (court == Court::Queen) {
    cairo_move_to(cr, 22, 92);
    cairo_line_to(cr, 32, 88);
    cairo_line_to(cr, 84, 123);
    cairo_line_to(cr, 70, 123);
    cairo_close_path(cr);
    FillPart(cr, look.colors.trim, look);
  } else {
    for (double y : {97.0, 106.0, 115.0}) EllipsePath(cr, 50, y, 2.6, 2.6);
    FillPart(cr, look.colors.trim, look);
  }
}

// Comes after the robe and before Head, so the neck is painted over the part of the collar it
// meets.
void Collar(cairo_t* cr, Court court, const CourtLook& look) {
  cairo_new_path(cr);
  if (court == Court::King) {
    // An ermine collar across the shoulders.
    cairo_move_to(cr, 20, 92);
    cairo_curve_to(cr, 30, 84, 70, 84, 80, 92);
    cairo_curve_to(cr, 72, 99, 28, 99, 20, 92);
    cairo_close_path(cr);
    FillPart(cr, look.colors.collar, look);
    cairo_new_path(cr);
    // The middle is left without a spot because the king's beard later hangs there, down to y =
    // 96.
    for (double x : {30.0, 42.0, 58.0, 70.0}) EllipsePath(cr, x, 92, 1.3, 1.8);
    Use(cr, look.colors.ink);
    cairo_fill(cr);
  } else if (court == Court::Queen) {
    // A necklace on a round neckline.
    cairo_move_to(cr, 38, 86);
    cairo_curve_to(cr, 42, 96, 58, 96, 62, 86);
    cairo_set_line_width(cr, 1.6);
    Use(cr, look.colors.accent);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The necklace curve is lowest at y = 93.5 and the pendant's top is at 91.8, so the two
    // overlap and look joined.
    EllipsePath(cr, 50, 95, 2.6, 3.2);
    Use(cr, look.colors.accent);
    cairo_fill(cr);
  } else {
    // A pointed collar.
    cairo_move_to(cr, 38, 85);
    cairo_line_to(cr, 50, 96);
    cairo_line_to(cr, 62, 85);
    cairo_line_to(cr, 58, 94);
    cairo_line_to(cr, 50, 100);
    cairo_line_to(cr, 42, 94);
    cairo_close_path(cr);
    FillPart(cr, look.colors.collar, look);
  }
}

// The neck has no outline, which avoids a line across the throat. The face comes last and covers
// the top of the neck and the inner halves of the ears. With see-through skin, FillPart clears
// those overlaps first, so they don't turn out darker or denser than the rest.
void Head(cairo_t* cr, const CourtLook& look) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 44, 72, 12, 15);
  Use(cr, look.colors.skin);
  cairo_fill(cr);
  cairo_new_path(cr);
  EllipsePath(cr, 34.5, 62, 3.4, 5);
  EllipsePath(cr, 65.5, 62, 3.4, 5);
  FillPart(cr, look.colors.skin, look);
  cairo_new_path(cr);
  EllipsePath(cr, 50, 60, 16, 18.5);
  FillPart(cr, look.colors.skin, look);
}

// Each case traces the outer curve over the skull and returns along the hairline, ending where it
// began. It needs the head in place, because the hair covers the top of the face.
void FrontHair(cairo_t* cr, Court court, const CourtLook& look) {
  cairo_new_path(cr);
  switch (court) {
    case Court::King:
      cairo_move_to(cr, 34, 60);
      cairo_curve_to(cr, 33, 45, 42, 41, 50, 41);
      cairo_curve_to(cr, 58, 41, 67, 45, 66, 60);
      cairo_curve_to(cr, 62, 52, 57, 49, 50, 49);
      cairo_curve_to(cr, 43, 49, 38, 52, 34, 60);
      break;
    case Court::Queen:
      cairo_move_to(cr, 34, 62);
      cairo_curve_to(cr, 33, 45, 42, 40, 50, 41);
      cairo_curve_to(cr, 58, 40, 67, 45, 66, 62);
      cairo_curve_to(cr, 63, 53, 57, 48, 51, 47);
      cairo_curve_to(cr, 46, 50, 40, 54, 34, 62);
      break;
    case Court::Jack:
      cairo_move_to(cr, 33, 68);
      cairo_curve_to(cr, 29, 50, 38, 41, 50, 41);
      cairo_curve_to(cr, 62, 41, 71, 50, 67, 68);
      cairo_curve_to(cr, 64, 62, 64, 55, 61, 52);
      cairo_curve_to(cr, 55, 54, 45, 54, 39, 52);
      cairo_curve_to(cr, 36, 55, 36, 62, 33, 68);
      break;
  }
  cairo_close_path(cr);
  FillPart(cr, look.colors.hair, look);
}

// Starts at y = 62 on both edges of the face, just below the ends of the king's front hair at 60,
// so hair and beard read as one frame. The moustache is a second part on top, set apart by its own
// outline when the look has one.
void Beard(cairo_t* cr, const CourtLook& look) {
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 62);
  cairo_curve_to(cr, 34, 84, 42, 95, 50, 96);
  cairo_curve_to(cr, 58, 95, 66, 84, 66, 62);
  cairo_curve_to(cr, 62, 71, 57, 75, 50, 75);
  cairo_curve_to(cr, 43, 75, 38, 71, 34, 62);
  cairo_close_path(cr);
  FillPart(cr, look.colors.hair, look);
  // The moustache.
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 70);
  cairo_curve_to(cr, 46, 66, 40, 67, 38, 72);
  cairo_curve_to(cr, 42, 70, 46, 72, 50, 73);
  cairo_curve_to(cr, 54, 72, 58, 70, 62, 72);
  cairo_curve_to(cr, 60, 67, 54, 66, 50, 70);
  cairo_close_path(cr);
  FillPart(cr, look.colors.hair, look);
}

void Features(cairo_t* cr, Court court, const CourtLook& look) {
  const CourtColors& c = look.colors;
  cairo_new_path(cr);
  EllipsePath(cr, 40.5, 68, 3.4, 2.6);
  EllipsePath(cr, 59.5, 68, 3.4, 2.6);
  // The cheeks may be translucent and are meant to tint the skin, so they are filled without
  // clearing it.
  Use(cr, c.cheek);
  cairo_fill(cr);

  cairo_new_path(cr);
  EllipsePath(cr, 44, 61, 1.9, 2.4);
  EllipsePath(cr, 56, 61, 1.9, 2.4);
  Use(cr, c.ink);
  cairo_fill(cr);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.2);
  cairo_new_path(cr);
  // Brows, lifted a little for the jack's cheeky look.
  const double lift = court == Court::Jack ? 1.2 : 0;
  // The inner ends stay at y = 56 while the rest rises: the jack's outer ends go from 56.5 to
  // 55.3. The strokes use the ink still set for the eyes.
  cairo_move_to(cr, 40.5, 56.5 - lift);
  cairo_curve_to(cr, 42, 55 - lift, 45, 55 - lift, 46.5, 56);
  cairo_move_to(cr, 53.5, 56);
  cairo_curve_to(cr, 55, 55 - lift, 58, 55 - lift, 59.5, 56.5 - lift);
  cairo_stroke(cr);

  if (court == Court::King) return;  // the moustache hides his mouth
  cairo_new_path(cr);
  if (court == Court::Queen) {
    cairo_move_to(cr, 46.5, 70.5);
    cairo_curve_to(cr, 48.5, 73.5, 51.5, 73.5, 53.5, 70.5);
    cairo_curve_to(cr, 51.5, 71.3, 48.5, 71.3, 46.5, 70.5);
    cairo_close_path(cr);
    Use(cr, c.accent);
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, 45.5, 70);
    cairo_curve_to(cr, 48, 73.5, 52, 73.5, 54.5, 70);
    // The line width is still the 1.2 set for the brows.
    Use(cr, c.ink);
    cairo_stroke(cr);
  }
}

void Headwear(cairo_t* cr, Court court, const CourtLook& look) {
  cairo_new_path(cr);
  switch (court) {
    case Court::King:
      CrownPath(cr, 50, 47, 36, 22, 5);
      FillPart(cr, look.colors.trim, look);
      cairo_new_path(cr);
      for (double x : {39.0, 50.0, 61.0}) EllipsePath(cr, x, 43.5, 2.2, 2.2);
      Use(cr, look.colors.accent);
      cairo_fill(cr);
      break;
    case Court::Queen:
      TiaraPath(cr, 50, 45, 30, 15);
      FillPart(cr, look.colors.trim, look);
      cairo_new_path(cr);
      EllipsePath(cr, 50, 38, 2.2, 2.6);
      Use(cr, look.colors.accent);
      cairo_fill(cr);
      break;
    case Court::Jack:
      // The feather is painted before the cap, so the cap hides whatever part of it they share.
      FeatherPath(cr, 60, 40, 22, 0.15);
      FillPart(cr, look.colors.trim, look);
      cairo_new_path(cr);
      CapPath(cr, 48, 46, 42, 15);
      FillPart(cr, look.colors.accent, look);
      break;
  }
}

void Emblem(cairo_t* cr, const CourtLook& look) {
  // The emblem is optional; without this test the dereference below would have no value to read.
  if (!look.emblem) return;
  // A round medallion keeps the suit readable on any robe or trim.
  cairo_new_path(cr);
  EllipsePath(cr, 50, 108, 9, 9);
  FillPart(cr, look.colors.collar, look);
  FillSuit(cr, *look.emblem, SuitShape::Classic, 50, 108, 11, look.emblemPaint.rgb, look.emblemPaint.alpha);
}

// Called after the held object is drawn, at a point on its shaft, so the hand covers the shaft and
// seems to grip it.
void Hand(cairo_t* cr, double x, double y, const CourtLook& look) {
  cairo_new_path(cr);
  EllipsePath(cr, x, y, 4.6, 4);
  FillPart(cr, look.colors.skin, look);
}

// What the figure holds, at the side of the chest where it leaves the face clear.
void Attribute(cairo_t* cr, Court court, const CourtLook& look) {
  const CourtColors& c = look.colors;
  cairo_new_path(cr);
  switch (court) {
    case Court::King:  // a sceptre crowned with an orb
      // The shaft is centred on x = 81.5, and the orb, the cross and the hand use the same centre.
      // The orb reaches down to 68.6 and so overlaps the shaft's top at 68.
      cairo_rectangle(cr, 80, 68, 3, 56);
      FillPart(cr, c.trim, look);
      cairo_new_path(cr);
      EllipsePath(cr, 81.5, 64, 4.6, 4.6);
      FillPart(cr, c.trim, look);
      cairo_new_path(cr);
      cairo_rectangle(cr, 80.6, 54, 1.8, 6);
      cairo_rectangle(cr, 78.5, 55.8, 6, 1.8);
      FillPart(cr, c.trim, look);
      Hand(cr, 81.5, 104, look);
      break;
    case Court::Queen:  // a rose
      cairo_move_to(cr, 22, 123);
      cairo_curve_to(cr, 21, 112, 24, 102, 24, 96);
      Use(cr, c.ink);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      cairo_new_path(cr);
      LeafPath(cr, 22.5, 110, 8, 4, -2.4);
      FillPart(cr, c.accent, look);
      cairo_new_path(cr);
      EllipsePath(cr, 24, 92, 5.5, 5);
      // The bloom and the sword's blade have fixed colours of their own, which do not follow the
      // look's palette.
      FillPart(cr, {0xC8373A}, look);
      cairo_new_path(cr);
      // An open arc of 4.7 radians, about three quarters of a circle, suggests the curled petals.
      cairo_arc(cr, 24, 92, 2.4, 0.5, 5.2);
      Use(cr, c.ink);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      Hand(cr, 23, 108, look);
      break;
    case Court::Jack:  // a sword held upright
      cairo_move_to(cr, 80, 100);
      cairo_line_to(cr, 80, 58);
      cairo_line_to(cr, 82, 53);
      cairo_line_to(cr, 84, 58);
      cairo_line_to(cr, 84, 100);
      cairo_close_path(cr);
      FillPart(cr, {0xE4E7EC}, look);
      cairo_new_path(cr);
      // The guard starts at y = 99 and covers the blade's lower end at 100. Blade, guard, grip and
      // hand share the centre line x = 82.
      cairo_rectangle(cr, 75, 99, 14, 3);
      cairo_rectangle(cr, 80.8, 102, 2.4, 14);
      FillPart(cr, c.trim, look);
      Hand(cr, 82, 108, look);
      break;
  }
}

}  // namespace

void DrawCourtFigure(cairo_t* cr, Court court, const CourtLook& look, double w, double h) {
  cairo_save(cr);
  // The figure is composed on its own layer: see-through parts clear what lies
  // below them within the figure only.
  cairo_push_group(cr);
  FitDesign(cr, w, h, kFaceDesignW, kFaceDesignH);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (look.framed) {
    Panel(cr, look);
    cairo_new_path(cr);
    // The clip is set before the zoom, so the frame keeps its size while an enlarged figure is cut
    // off at it.
    PanelPath(cr, look, 8);
    cairo_clip(cr);
  } else {
    cairo_rectangle(cr, 0, 0, kFaceDesignW, kFaceDesignH);
    cairo_clip(cr);
  }
  // A close-up grows the figure about the middle of the face, keeping the chest in view.
  cairo_translate(cr, 50, 70);
  // Points move away from (50, 70), which itself stays put. At zoom 1.22 a point at y = 45 goes to
  // 39.5 and one at y = 95 to 100.5. Line widths grow by the same factor.
  cairo_scale(cr, look.zoom, look.zoom);
  cairo_translate(cr, -50, -70);

  if (court == Court::Queen) LongHair(cr, look);
  Robe(cr, court, look);
  Collar(cr, court, look);
  Head(cr, look);
  FrontHair(cr, court, look);
  // Has to precede Features, which leaves out the king's mouth because the moustache covers that
  // spot.
  if (court == Court::King) Beard(cr, look);
  Features(cr, court, look);
  Headwear(cr, court, look);
  Emblem(cr, look);
  // Last of the parts, so the held object lies in front of the robe and its trim.
  if (look.attributes) Attribute(cr, court, look);
  cairo_pop_group_to_source(cr);  // also restores the transform and clip of the push
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace art::cards
