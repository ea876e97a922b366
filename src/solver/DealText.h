#pragma once
// DealText: a deal as one line of 52 card names separated by spaces, in the
// order DealPosition takes them (Field_1 bottom to top, Field_2 … Field_7,
// then the stock with the next card drawn last).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "solver/Solver.h"

namespace solver {

using Deal = std::array<CardId, kDeckSize>;

std::string DealText(const Deal& deal);
// None unless the line holds exactly 52 different card names.
std::optional<Deal> ParseDeal(std::string_view line);

}  // namespace solver
