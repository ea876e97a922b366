#include "data/CurrencyData.h"

#include <limits>

// Counters also come from storage, so any value may meet any other here:
// nothing may overflow.

int64_t CurrencyData::Get() const {
  int64_t balance;
  if (!__builtin_sub_overflow(TotalCount, UsedCount, &balance)) return balance;
  return UsedCount < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void CurrencyData::Add(int64_t _add) {
  if (__builtin_add_overflow(TotalCount, _add, &TotalCount))
    TotalCount = _add > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool CurrencyData::Has(int64_t _val) const {
  int64_t needed;
  // An overflowing sum lies beyond every counter: above all when _val is positive.
  if (__builtin_add_overflow(_val, UsedCount, &needed)) return _val < 0;
  return TotalCount >= needed;
}

bool CurrencyData::Use(int64_t _use) {
  if (!Has(_use)) return false;
  if (__builtin_add_overflow(UsedCount, _use, &UsedCount))
    UsedCount = _use > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return true;
}
