#pragma once
// The table's piles by kind: the stock (Bag), the four foundations and the seven
// columns, as EField values. Every part of the game that walks the piles uses these.

#include <array>
#include <cstddef>

#include "core/GameEnums.h"

namespace piles {

inline constexpr std::size_t kCount = static_cast<std::size_t>(EField::End);  // Bag … Field_7

inline constexpr std::array<EField, 4> kTops = {EField::Top_1, EField::Top_2, EField::Top_3, EField::Top_4};
inline constexpr std::array<EField, 7> kColumns = {EField::Field_1, EField::Field_2, EField::Field_3, EField::Field_4,
                                                   EField::Field_5, EField::Field_6, EField::Field_7};
// Every pile, Bag first, in EField order.
inline constexpr std::array<EField, kCount> kAll = {EField::Bag,     EField::Top_1,   EField::Top_2,   EField::Top_3,
                                                    EField::Top_4,   EField::Field_1, EField::Field_2, EField::Field_3,
                                                    EField::Field_4, EField::Field_5, EField::Field_6, EField::Field_7};

constexpr bool IsPile(EField f) {
  return f >= EField::Bag && f <= EField::Field_7;
}
constexpr bool IsTop(EField f) {
  return f >= EField::Top_1 && f <= EField::Top_4;
}
constexpr bool IsColumn(EField f) {
  return f >= EField::Field_1 && f <= EField::Field_7;
}
// The pile's place in an array indexed by EField.
constexpr std::size_t Index(EField f) {
  return static_cast<std::size_t>(f);
}

}  // namespace piles
