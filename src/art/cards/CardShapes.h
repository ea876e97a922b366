#pragma once
// The shapes every card sprite is built from: the suits in their three styles,
// crowns and other headwear, stars, paws, fish and leaves. Each *Path function
// only adds to the current path; the caller fills or strokes it.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace art::cards {

enum class Suit { Clover, Heart, Diamond, Spade };
// The court ranks a face picture shows.
enum class Court { Jack, Queen, King };

// The suit of a sprite-name word ("clover", "heart", "dia", "spade").
std::optional<Suit> SuitFromWord(std::string_view word);
bool IsRedSuit(Suit suit);

enum class SuitShape {
  Classic,    // smooth curves, the familiar suits
  Geometric,  // built from circles and straight edges
};

// A suit of height `size` centred on (cx, cy); its width is at most `size`.
void SuitPath(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size);
void FillSuit(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size, uint32_t rgb,
              double alpha = 1);
// Paints, with the current source and operator, a line of width `line` just
// outside the suit's contour (one clean line, even where parts overlap).
void SuitContour(cairo_t* cr, Suit suit, SuitShape shape, double cx, double cy, double size, double line);
// A line-drawn suit: a stroke of `line` around the outside of the shape and a
// pale fill of `fillAlpha`; everything stays inside the `size` box.
void OutlineSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, double line, uint32_t rgb,
                 double fillAlpha);

// A crown standing on the line y = baseY, `points` tips, band included.
void CrownPath(cairo_t* cr, double cx, double baseY, double width, double height, int points);
// A low tiara: a band with one tall middle arch and smaller ones beside it.
void TiaraPath(cairo_t* cr, double cx, double baseY, double width, double height);
// A soft cap leaning to one side, as a jack wears it; the brim sits on baseY.
void CapPath(cairo_t* cr, double cx, double baseY, double width, double height);
// A curved feather from (x, y) sweeping up and back by `length`.
void FeatherPath(cairo_t* cr, double x, double y, double length, double lean);

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A cat's paw print: a pad and four toes, `size` wide.
void PawPath(cairo_t* cr, double cx, double cy, double size, double rotation = 0);
// A little fish facing right, `length` long.
void FishPath(cairo_t* cr, double cx, double cy, double length);
// A pointed leaf from its stalk at (x, y) along `angle` (radians).
void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle);

}  // namespace art::cards
