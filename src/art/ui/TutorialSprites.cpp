/*
 * Paints small interface pictures as cairo vector paths and registers each one under a name. The
 * portraits share one painter, which lays down robe, hood and face and then hands the mood to
 * three helpers for eyes, mouth and extras, so the faces differ only in those. Later shapes cover
 * earlier ones, which makes the order of the calls part of the picture. Portraits and hand are
 * drawn in fixed design coordinates, while the marker works in fractions of the given size.
 */
#include "art/ui/TutorialSprites.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Palette.h"
#include "art/Shapes.h"

// [SECTIONS] the priest's portraits · the hand · the marker · registration

namespace art {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr uint32_t kRobe = 0x8E6CC9;
constexpr uint32_t kHood = 0x6B4FA0;

// Normal has no case of its own: it takes the default branches and gets no extras. A new mood
// would silently look like it until it has its own cases, and it needs a row in kMoods to be
// registered.
enum class Mood { Normal, Happy, Sad, Fright, Think };

// --- the priest's portraits (a 100 x 100 design box) ------------------------------------------

void Eyes(cairo_t* cr, Mood mood) {
  SetColor(cr, palette::kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  for (double x : {40.0, 60.0}) {
    switch (mood) {
      case Mood::Happy:  // closed, smiling eyes
        cairo_new_sub_path(cr);
        // With y pointing down, angles grow clockwise, so 1.1 to 1.9 pi runs over the top: for x =
        // 40 from about (35, 53) up to (40, 50) and down again.
        cairo_arc(cr, x, 55, 5, kPi * 1.1, kPi * 1.9);
        cairo_stroke(cr);
        break;
      case Mood::Fright:  // wide open
        SetColor(cr, 0xFFFFFF);
        EllipsePath(cr, x, 53, 6, 7);
        cairo_fill(cr);
        SetColor(cr, palette::kInk);
        EllipsePath(cr, x, 53, 2.6, 2.6);
        cairo_fill(cr);
        break;
      case Mood::Think:  // looking up and aside
        EllipsePath(cr, x + 2, 51, 2.6, 3.2);
        cairo_fill(cr);
        break;
      default:
        EllipsePath(cr, x, 54, 2.8, 3.4);
        cairo_fill(cr);
        break;
    }
  }
  // Sad eyes come from the default branch above. The brows stand outside the loop because one path
  // holds both sides.
  if (mood == Mood::Sad) {  // brows raised in the middle, falling outwards
    cairo_move_to(cr, 34, 48);
    cairo_line_to(cr, 44, 44);
    cairo_move_to(cr, 66, 48);
    cairo_line_to(cr, 56, 44);
    cairo_stroke(cr);
  }
}

void Mouth(cairo_t* cr, Mood mood) {
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (mood) {
    case Mood::Happy:
      cairo_move_to(cr, 42, 64);
      cairo_curve_to(cr, 44, 73, 56, 73, 58, 64);
      // Closing the path adds the straight upper lip, and the preserving fill keeps the outline
      // for the ink stroke that follows.
      cairo_close_path(cr);
      SetColor(cr, 0xC2464E);
      cairo_fill_preserve(cr);
      SetColor(cr, palette::kInk);
      cairo_stroke(cr);
      break;
    case Mood::Sad:
      // Ends at y 70 with control points at 65 put the middle near 66, so the corners droop. The
      // default mouth bends the other way, from 64 down to about 68.
      cairo_move_to(cr, 43, 70);
      cairo_curve_to(cr, 46, 65, 54, 65, 57, 70);
      cairo_stroke(cr);
      break;
    case Mood::Fright:
      EllipsePath(cr, 50, 68, 4.5, 5.5);
      cairo_fill(cr);
      break;
    case Mood::Think:
      cairo_move_to(cr, 45, 67);
      cairo_line_to(cr, 55, 66);
      cairo_stroke(cr);
      break;
    default:
      cairo_move_to(cr, 43, 64);
      cairo_curve_to(cr, 46, 69, 54, 69, 57, 64);
      cairo_stroke(cr);
      break;
  }
}

// The extras that make a mood read at a glance: a tear, a sweat drop, a thought.
void Extras(cairo_t* cr, Mood mood) {
  if (mood == Mood::Sad) {
    SetColor(cr, palette::kSea);
    cairo_move_to(cr, 63, 58);
    cairo_curve_to(cr, 59, 64, 61, 68, 63, 68);
    cairo_curve_to(cr, 65, 68, 67, 64, 63, 58);
    cairo_fill(cr);
  } else if (mood == Mood::Fright) {
    SetColor(cr, 0xBFEFF5);
    cairo_move_to(cr, 72, 38);
    cairo_curve_to(cr, 67, 46, 69, 51, 72, 51);
    cairo_curve_to(cr, 75, 51, 77, 46, 72, 38);
    cairo_fill(cr);
  } else if (mood == Mood::Think) {
    SetColor(cr, 0xFFFFFF, 0.95);
    // The circles grow away from the head, and the last still fits the box: 92 + 6 = 98 across and
    // 7 - 6 = 1 at the top.
    for (auto [x, y, r] : {std::array{80.0, 26.0, 3.0}, std::array{86.0, 17.0, 4.5}, std::array{92.0, 7.0, 6.0}}) {
      EllipsePath(cr, x, y, r, r);
      cairo_fill(cr);
    }
  } else if (mood == Mood::Happy) {
    SetColor(cr, palette::kCoral, 0.45);
    EllipsePath(cr, 34, 63, 5, 3);
    cairo_fill(cr);
    EllipsePath(cr, 66, 63, 5, 3);
    cairo_fill(cr);
  }
}

void DrawPortrait(cairo_t* cr, double w, double h, Mood mood) {
  FitDesign(cr, w, h, 100, 100);
  // Shoulders in the robe.
  SetColor(cr, kRobe);
  cairo_move_to(cr, 14, 100);
  cairo_curve_to(cr, 16, 80, 30, 74, 50, 74);
  cairo_curve_to(cr, 70, 74, 84, 80, 86, 100);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The hood behind the face, then the face.
  SetColor(cr, kHood);
  EllipsePath(cr, 50, 54, 31, 31);
  cairo_fill(cr);
  SetColor(cr, palette::kSand);
  EllipsePath(cr, 50, 58, 22, 21);
  cairo_fill(cr);
  // The hood's rim over the brow.
  SetColor(cr, kHood);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 50, 58, 25, kPi * 1.05, kPi * 1.95);
  // The second arc runs backwards so that both arcs and the lines joining them make one closed
  // outline.
  cairo_arc_negative(cr, 50, 50, 20, kPi * 1.95, kPi * 1.05);
  cairo_close_path(cr);
  cairo_fill(cr);
  // A golden clasp.
  SetColor(cr, palette::kSun);
  EllipsePath(cr, 50, 86, 4, 4);
  cairo_fill(cr);
  Eyes(cr, mood);
  Mouth(cr, mood);
  Extras(cr, mood);
}

// --- the hand (fingertip at the top centre) ------------------------------------------------------

void DrawHand(cairo_t* cr, double w, double h) {
  FitDesign(cr, w, h, 60, 80);
  // A fill uses up the path and cairo_restore does not bring it back, so the outline is built once
  // for the shadow and again for the hand.
  auto path = [cr] {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 6);  // the index finger
    // The curve peaks at y 2.25. Less half of the 3 wide outline, the ink begins at 0.75, just
    // inside the top of the box.
    cairo_curve_to(cr, 24, 1, 36, 1, 36, 6);
    cairo_line_to(cr, 36, 34);
    cairo_curve_to(cr, 44, 30, 54, 34, 54, 42);  // the knuckles
    cairo_line_to(cr, 54, 58);
    cairo_curve_to(cr, 54, 70, 46, 76, 36, 76);
    cairo_line_to(cr, 24, 76);
    cairo_curve_to(cr, 14, 76, 6, 66, 6, 54);  // the thumb side
    cairo_line_to(cr, 10, 44);
    cairo_curve_to(cr, 14, 40, 20, 42, 24, 48);
    cairo_close_path(cr);
  };
  // The shift applies to the shadow alone. Its lowest edge, 76 + 3 = 79, stays within the 80 high
  // box.
  cairo_save(cr);
  cairo_translate(cr, 2, 3);
  path();
  SetColor(cr, palette::kInk, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  path();
  SetColor(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  for (double x : {42.0, 48.0}) {
    cairo_move_to(cr, x, 38);
    cairo_line_to(cr, x, 46);
  }
  cairo_stroke(cr);
  SetColor(cr, palette::kCoral);
  // Drawn last to hide the palm's lower outline, which runs at y 76, inside the cuff's 70 to 78.
  RoundedRectPath(cr, 20, 70, 20, 8, 3);  // the cuff
  cairo_fill(cr);
}

// --- the marker ---------------------------------------------------------------------------------

void DrawNext(cairo_t* cr, double w, double h) {
  // Width and height scale separately: at 20 by 10 the top edge runs from x 1.6 to 18.4 at y 1,
  // and the tip points down to (10, 9).
  cairo_move_to(cr, w * 0.08, h * 0.1);
  cairo_line_to(cr, w * 0.92, h * 0.1);
  cairo_line_to(cr, w * 0.5, h * 0.9);
  cairo_close_path(cr);
  SetColor(cr, palette::kCoral);
  cairo_fill(cr);
}

}  // namespace

// --- registration -------------------------------------------------------------------------------

void RegisterTutorialSprites(ArtLibrary& library) {
  constexpr struct {
    const char* name;
    Mood mood;
  } kMoods[] = {{"normal", Mood::Normal},
                {"happy", Mood::Happy},
                {"sad", Mood::Sad},
                {"fright", Mood::Fright},
                {"think", Mood::Think}};
  for (const auto& m : kMoods) {
    // The lambda takes its own copy of the mood, because kMoods is a local that ends with this
    // function.
    const Mood mood = m.mood;
    library.Register(std::string("priest_face_") + m.name,
                     [mood](cairo_t* cr, double w, double h) { DrawPortrait(cr, w, h, mood); });
  }
  library.Register("ui_hand", DrawHand);
  library.Register("ui_subtitle_next", DrawNext);
}

}  // namespace art
