#pragma once
// The rank signs of the card corner: A, 2 … 10, J, Q, K in three styles. They
// are drawn white on transparent so that the card tints them with its ink.

#include <cairo.h>

#include <string_view>

namespace art::cards {

enum class RankStyle {
  Rounded,  // number_1_: a heavy rounded sans
  Serif,    // number_2_: a bold serif with a classic feel
  Line,     // number_3_: even monoline strokes with round ends
};

// True for the rank words of the sprite names: "a", "2" … "10", "j", "q", "k".
bool IsRankWord(std::string_view rank);

// Draws the rank left-aligned in the w × h box, as tall as the box allows
// (every rank shares one cap height and baseline, so a column of cards lines up).
// False when `rank` is not a rank word.
bool DrawRank(cairo_t* cr, RankStyle style, std::string_view rank, double w, double h);

}  // namespace art::cards
