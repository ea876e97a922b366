#pragma once
// CurrencyData: the counters of one currency (the list is saved under
// "Currency", the record for currency c at index c). Neither counter ever
// decreases; the balance is TotalCount - UsedCount.

#include <cstdint>

struct CurrencyData {
  int64_t ID = 0;          // the ECurrency value
  int64_t UsedCount = 0;   // total ever spent
  int64_t TotalCount = 0;  // total ever received

  CurrencyData() = default;
  explicit CurrencyData(int64_t id) : ID(id) {}

  // The balance.
  int64_t Get() const;
  // No upper bound (the sum saturates rather than wrapping).
  void Add(int64_t _add);
  bool Has(int64_t _val) const;
  // False, and nothing spent, when the balance is too small.
  bool Use(int64_t _use);

  bool operator==(const CurrencyData&) const = default;
};
