#pragma once
// The twelve table backgrounds ("tablo_01" … "tablo_12"), drawn at the size of
// the screen. Each is a light grey felt texture (its own weave, grain or
// pattern, and a soft vignette); the table tints it with its tableau colour,
// so the brightest parts show exactly that colour.

#include <cairo.h>

namespace art::cards {

inline constexpr int kTableauCount = 12;

// `index` 1 … 12; false for any other.
bool DrawTableau(cairo_t* cr, int index, double w, double h);

}  // namespace art::cards
