#pragma once
// DecoData: the card decorations the player owns (saved under "Deco"), each
// list in order of acquisition and without duplicates, and their heart prices.

#include <cstdint>
#include <vector>

#include "core/GameEnums.h"

struct DecoData {
  std::vector<ECardFront> front;
  std::vector<ECardBack> back;
  std::vector<ECardTablo> tablo;

  bool Has(ECardFront x) const;
  bool Has(ECardBack x) const;
  bool Has(ECardTablo x) const;
  // False when already owned; otherwise appended.
  bool Add(ECardFront x);
  bool Add(ECardBack x);
  bool Add(ECardTablo x);
  // Price in hearts; 0 for a value outside the price table.
  static int64_t GetPrice(ECardFront x);
  static int64_t GetPrice(ECardBack x);
  static int64_t GetPrice(ECardTablo x);

  bool operator==(const DecoData&) const = default;
};
