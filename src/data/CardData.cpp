/*
 * Answers a card's properties through GameDefine, and checks a deck by tallying the identities and
 * then requiring every tally to be 1.
 */
#include "data/CardData.h"

#include <algorithm>

#include "core/GameDefine.h"

ECardColor CardData::GetColor() const {
  return GameDefine::GetCardColor(card);
}

int32_t CardData::GetNumber() const {
  return GameDefine::GetCardNumber(card);
}

ECardSymbol CardData::GetSymbol() const {
  return GameDefine::GetCardSymbol(card);
}

bool CardData::IsLow() const {
  return GameDefine::IsLow(card);
}

bool CountCards(const std::vector<CardData>& cards, CardCounts& counts) {
  for (const CardData& c : cards) {
    const auto id = static_cast<size_t>(c.card);
    // Keeps the index inside the array; on failure the cards tallied before this one stay in
    // `counts`.
    if (id >= counts.size()) return false;
    ++counts[id];
  }
  return true;
}

bool IsOneOfEach(const CardCounts& counts) {
  return std::all_of(counts.begin(), counts.end(), [](int n) { return n == 1; });
}

bool IsWholeDeck(const std::vector<CardData>& cards) {
  CardCounts counts{};
  return CountCards(cards, counts) && IsOneOfEach(counts);
}
