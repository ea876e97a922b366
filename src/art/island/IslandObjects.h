#pragma once
// The drawings of the island's objects ("island_obj_<kind>"), the altar and
// the portal, each in a 100 × 100 design box fitted to the drawn size, seen
// from slightly above with a soft shadow underneath.

#include <cairo.h>

#include <string_view>

namespace art {

// False when `kind` is not one of them.
bool DrawIslandObject(cairo_t* cr, std::string_view kind, double w, double h);

}  // namespace art
