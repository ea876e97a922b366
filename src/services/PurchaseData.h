#pragma once
// PurchaseData: one entry of the product catalogue.

#include <cstdint>

#include "core/GameEnums.h"

struct PurchaseData {
  EProduct product = EProduct::None;
  ECurrency priceType = ECurrency::End;  // Heart or AD
  int64_t price = 0;                     // hearts; 1 (one advertisement) for AD
  int64_t reward = 0;                    // units granted per purchase
};
