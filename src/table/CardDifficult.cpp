/*
 * Pins pairs of neighbouring deck positions in the columns, where the later card is one rank
 * higher and of the other colour. For each column a random pass runs first, and the four longest
 * get a forced pass when it made too few pairs. A pair is made by swapping a suitable card into
 * the later position. Both positions then go into CheckedIndex, which keeps later searches from
 * taking those cards away.
 */
#include "table/CardDifficult.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameDefine.h"
#include "engine/Engine.h"

namespace {
int Draw(int end) {
  return engine::Engine::Get().random().Range(0, end);
}
}  // namespace

void CardDifficult::CheckDifficult(std::vector<CardData>& _deck) {
  CheckedIndex.clear();
  // Field_7, Field_6: at least two pairs; Field_5, Field_4: at least one.
  if (CheckDifficult(_deck, 45, 51) <= 1) CheckDifficult(_deck, 45, 51, 2);
  // The end index is excluded, yet each place i also uses i + 1. The range 39 to 44 therefore
  // tries places 39 to 43 and touches positions 39 to 44, which is exactly Field_6 in the deal.
  if (CheckDifficult(_deck, 39, 44) <= 1) CheckDifficult(_deck, 39, 44, 2);
  if (CheckDifficult(_deck, 34, 38) == 0) CheckDifficult(_deck, 34, 38, 1);
  if (CheckDifficult(_deck, 30, 33) == 0) CheckDifficult(_deck, 30, 33, 1);
  CheckDifficult(_deck, 27, 29);
  CheckDifficult(_deck, 25, 26);
}

int CardDifficult::CheckDifficult(std::vector<CardData>& _deck, int _start, int _end) {
  int count = 0;
  for (int i = _start; i < _end; ++i) {
    if (Draw(5) > 2) continue;  // three chances in five
    const int j = FindStackableCardIndex(_deck, i);
    if (j == -1) continue;
    Pair(_deck, i, j);
    ++count;
  }
  return count;
}

// Places whose two positions are both pinned are already paired and are left out.
int CardDifficult::CheckDifficult(std::vector<CardData>& _deck, int _start, int _end, int _forceCount) {
  candidates_.clear();
  for (int i = _start; i < _end; ++i)
    if (!(IsSkipIndex(i) && IsSkipIndex(i + 1))) candidates_.push_back(i);
  int count = 0;
  for (int attempt = 0; attempt < _forceCount && !candidates_.empty(); ++attempt) {
    const int pick = Draw(static_cast<int>(candidates_.size()));
    const int i = candidates_[static_cast<size_t>(pick)];
    const int j = FindStackableCardIndex(_deck, i);
    if (j == -1) continue;  // the attempt is used up; the place stays a candidate
    Pair(_deck, i, j);
    candidates_.erase(candidates_.begin() + pick);
    ++count;
  }
  return count;
}

void CardDifficult::Pair(std::vector<CardData>& _deck, int i, int j) {
  if (j != i + 1) Swap(_deck, i + 1, j);
  AddCheckIndex(i);
  AddCheckIndex(i + 1);
}

// A king has no higher card, so it gives -1. A neighbour that already fits is preferred, which
// needs no swap; otherwise the scan starts at index 0 and so tries the stock first. For a red 6 it
// looks for a black 7.
int CardDifficult::FindStackableCardIndex(const std::vector<CardData>& _deck, int _cardIndex) const {
  const int size = static_cast<int>(_deck.size());
  if (_cardIndex < 0 || _cardIndex + 1 >= size) {
    GameDefine::Log(EDebugType::Error, "FindStackableCardIndex index error");
    return -1;
  }
  const ECard card = _deck[static_cast<size_t>(_cardIndex)].GetNum();
  if (GameDefine::IsK(card)) return -1;
  if (IsStackable(_deck[static_cast<size_t>(_cardIndex) + 1].GetNum(), card)) return _cardIndex + 1;
  for (int j = 0; j < size; ++j)
    if (!IsSkipIndex(j) && IsStackable(_deck[static_cast<size_t>(j)].GetNum(), card)) return j;
  return -1;
}

bool CardDifficult::IsStackable(ECard _a, ECard _b) {
  return GameDefine::GetCardNumber(_a) == GameDefine::GetCardNumber(_b) + 1 &&
         GameDefine::GetCardColor(_a) != GameDefine::GetCardColor(_b);
}

void CardDifficult::Swap(std::vector<CardData>& _deck, int _a, int _b) {
  const int size = static_cast<int>(_deck.size());
  if (_a < 0 || _b < 0 || _a >= size || _b >= size) {
    GameDefine::Log(EDebugType::Error, fmt::format("Swap index Error {0} amd {1}", _a, _b));
    return;
  }
  const ECard a = _deck[static_cast<size_t>(_a)].GetNum();
  _deck[static_cast<size_t>(_a)].ChangeCard(_deck[static_cast<size_t>(_b)].GetNum());
  _deck[static_cast<size_t>(_b)].ChangeCard(a);
}

// Neighbouring pairs share a position, so it may already be listed.
void CardDifficult::AddCheckIndex(int _i) {
  if (!IsSkipIndex(_i)) CheckedIndex.push_back(_i);
}

bool CardDifficult::IsSkipIndex(int _skip) const {
  return std::find(CheckedIndex.begin(), CheckedIndex.end(), _skip) != CheckedIndex.end();
}
