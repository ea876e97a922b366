#include "data/CurrencyData.h"

#include <limits>

namespace {

// Counters come from storage too; an absurd stored value must not overflow.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void CurrencyData::Add(int64_t _add) {
  TotalCount = SaturatingAdd(TotalCount, _add);
}

bool CurrencyData::Has(int64_t _val) const {
  return TotalCount >= SaturatingAdd(_val, UsedCount);
}

bool CurrencyData::Use(int64_t _use) {
  if (TotalCount < SaturatingAdd(_use, UsedCount)) return false;
  UsedCount = SaturatingAdd(UsedCount, _use);
  return true;
}
