#pragma once
// The shared measures and colours of the effect templates, so that every
// effect fits the visual direction and the sizes of what it plays on.
//
// Interface effects are measured in interface units (1280 high). World
// effects are measured against the size of a cat on the island, kCat world
// units, so that one number adapts them all to the island's scale.

#include "engine/Math.h"

namespace fxlook {

inline constexpr float kCat = 0.5f;         // a cat's height on the island, world units
inline constexpr int kWorldFxOrder = 5000;  // world effects draw above cats and objects
inline constexpr float kCardWidth = 96;     // a card on the table, interface units
inline constexpr float kCardHeight = 136;

inline constexpr engine::Color kSea = engine::Color::Hex(0x2BB5C4);
inline constexpr engine::Color kDeepSea = engine::Color::Hex(0x15657A);
inline constexpr engine::Color kSand = engine::Color::Hex(0xF3DDB0);
inline constexpr engine::Color kGrass = engine::Color::Hex(0x7CC46B);
inline constexpr engine::Color kCoral = engine::Color::Hex(0xFF7A6B);
inline constexpr engine::Color kSun = engine::Color::Hex(0xFFC94D);
inline constexpr engine::Color kInk = engine::Color::Hex(0x2F2A3A);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF7E8);
inline constexpr engine::Color kLilac = engine::Color::Hex(0xB9A7FF);

}  // namespace fxlook
