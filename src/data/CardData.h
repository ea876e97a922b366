#pragma once
// CardData: a card's identity and whether it lies face up; an element of the
// saved hand's piles.

#include "core/GameEnums.h"

struct CardData {
  ECard card = ECard::C_1;
  bool open = false;

  CardData() = default;
  // Face down.
  explicit CardData(ECard _card) : card(_card) {}

  ECard GetNum() const { return card; }
  void ChangeCard(ECard _card) { card = _card; }
  bool IsOpen() const { return open; }
  void Open() { open = true; }
  void Close() { open = false; }
  ECardColor GetColor() const;
  int32_t GetNumber() const;
  ECardSymbol GetSymbol() const;
  bool IsLow() const;

  bool operator==(const CardData&) const = default;
};
