#pragma once
// LocalCardData: the hand in progress (saved under "CardData"): the thirteen
// piles, the deal as dealt, the draw mode, the card points and the play time.

#include <cstdint>
#include <vector>

#include "data/CardData.h"

struct LocalCardData {
  bool auto_ = false;            // the auto-complete button was showing; stored as "auto"
  std::vector<CardData> open;    // the waste
  std::vector<CardData> remain;  // the stock
  std::vector<CardData> top_1, top_2, top_3, top_4;
  std::vector<CardData> field_1, field_2, field_3, field_4, field_5, field_6, field_7;
  std::vector<CardData> deck;  // the whole deal as dealt, for a replay
  bool threeCard = false;
  int64_t point = 0;
  float time = 0;  // seconds played

  // The room each pile starts with; an initial capacity, never a limit.
  static constexpr int32_t kOpenRoom = 24, kRemainRoom = 24, kTopRoom = 13, kDeckRoom = 52;
  static constexpr int32_t FieldRoom(int column) { return 12 + column; }  // 13 … 19 for columns 1 … 7

  LocalCardData();

  // Empties the piles, clears `auto_` and `point`; keeps `deck`, `threeCard` and `time`.
  void Clear();
  // `deck` becomes a list of the same records in the same order.
  void NewDeck(const std::vector<CardData>& list);
  void AddTime(float _time) { time += _time; }
  // The thirteen piles (not `deck`) hold exactly the 52 cards, each once.
  bool IsValid() const;

  bool operator==(const LocalCardData&) const = default;
};
