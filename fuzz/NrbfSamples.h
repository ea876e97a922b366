#pragma once
// Sample records for the fuzz seeds: every record type with lists that hold elements.

#include "data/RecordSchema.h"

namespace fuzzsamples {

inline LocalCardData Hand() {
  LocalCardData h;
  h.auto_ = true;
  for (int c = 0; c < 6; ++c) h.open.push_back(CardData(static_cast<ECard>(c)));
  h.field_3.push_back(CardData(ECard::H_Q));
  h.field_3.back().Open();
  h.deck = h.open;
  h.point = 17;
  h.time = 42.5f;
  return h;
}

inline std::vector<CardHistory> History() {
  return {CardHistory(EField::Bag, 0, EField::Field_1, 2, true),
          CardHistory(EField::Field_4, 3, EField::Top_2, 0, false)};
}

inline CatData Cats() {
  return CatData{7, {4, 8, 15, 16, 23, 42}};
}

inline DecoData Deco() {
  return DecoData{{ECardFront::card_2_, ECardFront::card_6_}, {ECardBack::card_back_02}, {ECardTablo::tablo_01}};
}

}  // namespace fuzzsamples
