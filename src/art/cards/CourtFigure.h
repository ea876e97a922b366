#pragma once
// The court figures of the people designs: a jack, a queen or a king shown from
// the chest up, built from one set of shapes and dressed by a look (colours,
// outline weight, frame, close-up, chest emblem). A look whose colours are all
// white and greys draws a picture meant to be tinted.

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "art/cards/CardShapes.h"

namespace art::cards {

struct Paint {
  uint32_t rgb = 0xFFFFFF;
  double alpha = 1;
};

struct CourtColors {
  Paint skin, cheek, hair, robe, robeShade, trim, collar, accent, ink, panel, panelEdge;
};

struct CourtLook {
  CourtColors colors;
  double outline = 0;          // ink line around each part, in design units (0: none)
  bool framed = false;         // a rounded portrait panel behind the figure
  bool arched = false;         // the panel has an arched top, like a church window
  bool attributes = false;     // the king holds a sceptre, the queen a rose, the jack a sword
  double zoom = 1;             // above 1 the figure is shown closer
  int robePattern = 0;         // 0 plain, 1 stripes, 2 dots
  std::optional<Suit> emblem;  // a suit sign on the chest
  Paint emblemPaint;
};

// Draws the figure into the w × h box (a 100 × 123 design, kept in proportion).
void DrawCourtFigure(cairo_t* cr, Court court, const CourtLook& look, double w, double h);

// The design box of every face picture.
inline constexpr double kFaceDesignW = 100;
inline constexpr double kFaceDesignH = 123;

}  // namespace art::cards
