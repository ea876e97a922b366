/*
 * Answers what the player owns and what each decoration costs. The overloads for fronts, backs and
 * tablos pass their own list or price table to shared templates, and the lists stay free of
 * duplicates as long as additions go through Add.
 */
#include "data/DecoData.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int64_t, 8> kFrontPrices = {0, 0, 200, 150, 400, 300, 300, 300};
constexpr std::array<int64_t, 9> kBackPrices = {200, 0, 150, 150, 300, 100, 300, 200, 150};
constexpr int64_t kTabloPrice = 100;

template <typename E>
bool Contains(const std::vector<E>& list, E x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

template <typename E>
bool AddOnce(std::vector<E>& list, E x) {
  if (Contains(list, x)) return false;
  list.push_back(x);
  return true;
}

template <size_t N, typename E>
int64_t PriceFrom(const std::array<int64_t, N>& table, E x) {
  // The enum's number is the table index: front 2 costs 200, while -1 or 8 lies outside the eight
  // entries and gives 0.
  const auto index = static_cast<int64_t>(x);
  return index >= 0 && index < static_cast<int64_t>(N) ? table[static_cast<size_t>(index)] : 0;
}

}  // namespace

bool DecoData::Has(ECardFront x) const {
  return Contains(front, x);
}
bool DecoData::Has(ECardBack x) const {
  return Contains(back, x);
}
bool DecoData::Has(ECardTablo x) const {
  return Contains(tablo, x);
}

bool DecoData::Add(ECardFront x) {
  return AddOnce(front, x);
}
bool DecoData::Add(ECardBack x) {
  return AddOnce(back, x);
}
bool DecoData::Add(ECardTablo x) {
  return AddOnce(tablo, x);
}

int64_t DecoData::GetPrice(ECardFront x) {
  return PriceFrom(kFrontPrices, x);
}
int64_t DecoData::GetPrice(ECardBack x) {
  return PriceFrom(kBackPrices, x);
}
int64_t DecoData::GetPrice(ECardTablo) {
  return kTabloPrice;
}
