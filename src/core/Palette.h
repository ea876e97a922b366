#pragma once
// The palette of the game's visual direction, shared by the interface and the effects.

#include "engine/Math.h"

namespace palette {

inline constexpr engine::Color kSea = engine::Color::Hex(0x2BB5C4);
inline constexpr engine::Color kDeepSea = engine::Color::Hex(0x15657A);
inline constexpr engine::Color kSand = engine::Color::Hex(0xF3DDB0);
inline constexpr engine::Color kGrass = engine::Color::Hex(0x7CC46B);
inline constexpr engine::Color kCoral = engine::Color::Hex(0xFF7A6B);
inline constexpr engine::Color kSun = engine::Color::Hex(0xFFC94D);
inline constexpr engine::Color kInk = engine::Color::Hex(0x2F2A3A);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF7E8);

}  // namespace palette
