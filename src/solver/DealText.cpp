/*
 * Joins a deal's card names with single spaces, and reads such a line back word by word, giving
 * none at the first bad one.
 */
#include "solver/DealText.h"

#include <sstream>

namespace solver {

std::string DealText(const Deal& deal) {
  std::string text;
  for (CardId c : deal) {
    if (!text.empty()) text += ' ';
    text += CardName(c);
  }
  return text;
}

std::optional<Deal> ParseDeal(std::string_view line) {
  std::istringstream in{std::string(line)};
  Deal deal{};
  std::array<bool, kDeckSize> seen{};
  size_t count = 0;
  for (std::string word; in >> word;) {
    const std::optional<CardId> c = ParseCard(word);
    // The count is tested before the write, so a 53rd word cannot run past the array.
    if (!c || count == deal.size() || seen[*c]) return std::nullopt;
    seen[*c] = true;
    deal[count++] = *c;
  }
  if (count != deal.size()) return std::nullopt;
  return deal;
}

}  // namespace solver
