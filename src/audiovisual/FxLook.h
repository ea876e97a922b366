#pragma once
// The shared measures and colours of the effect templates, so that every
// effect fits the visual direction and the sizes of what it plays on.
//
// Interface effects are measured in interface units (1280 high). World
// effects are measured against the size of a cat on the island, kCat world
// units, so that one number adapts them all to the island's scale.

#include "core/Palette.h"
#include "engine/Math.h"

namespace fxlook {

inline constexpr float kCat = 0.5f;         // a cat's height on the island, world units
inline constexpr int kWorldFxOrder = 5000;  // world effects draw above cats and objects
inline constexpr float kCardWidth = 96;     // a card on the table, interface units
inline constexpr float kCardHeight = 136;

using namespace palette;
inline constexpr engine::Color kLilac = engine::Color::Hex(0xB9A7FF);

}  // namespace fxlook
