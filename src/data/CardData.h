#pragma once
// CardData: a card's identity and whether it lies face up; an element of the
// saved hand's piles.

#include <array>
#include <vector>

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

// How often each of the 52 card identities occurs, indexed by ECard.
using CardCounts = std::array<int, static_cast<size_t>(ECard::End)>;
// Adds the cards of `cards` to `counts`; false when one of them is no card of the deck.
bool CountCards(const std::vector<CardData>& cards, CardCounts& counts);
// Every identity exactly once.
bool IsOneOfEach(const CardCounts& counts);
// `cards` hold each of the 52 cards exactly once.
bool IsWholeDeck(const std::vector<CardData>& cards);
