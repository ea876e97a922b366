/*
 * Prepares, empties and checks the piles of a hand. The constructor reserves their room once, and
 * Clear keeps that capacity, so dealing again into the same record seldom allocates.
 */
#include "data/LocalCardData.h"

#include <array>

LocalCardData::LocalCardData() {
  open.reserve(kOpenRoom);
  remain.reserve(kRemainRoom);
  for (auto* top : {&top_1, &top_2, &top_3, &top_4}) top->reserve(kTopRoom);
  int column = 1;
  for (auto* field : {&field_1, &field_2, &field_3, &field_4, &field_5, &field_6, &field_7})
    field->reserve(FieldRoom(column++));
  deck.reserve(kDeckRoom);
}

void LocalCardData::Clear() {
  auto_ = false;
  for (auto* pile : {&open, &remain, &top_1, &top_2, &top_3, &top_4, &field_1, &field_2, &field_3, &field_4, &field_5,
                     &field_6, &field_7})
    pile->clear();
  point = 0;
}

void LocalCardData::NewDeck(const std::vector<CardData>& list) {
  deck = list;
}

bool LocalCardData::IsValid() const {
  // One tally runs through all thirteen piles, since a single pile cannot show that a card is
  // missing or lies in two places.
  CardCounts counts{};
  for (const auto* pile : {&open, &remain, &top_1, &top_2, &top_3, &top_4, &field_1, &field_2, &field_3, &field_4,
                           &field_5, &field_6, &field_7})
    if (!CountCards(*pile, counts)) return false;
  return IsOneOfEach(counts);
}
