#pragma once
// The art paints with the game's palette as 0xRRGGBB values.

#include "core/Palette.h"

namespace art {
namespace palette = ::palette::hex;
}  // namespace art
