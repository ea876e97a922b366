// CoreGame: a position is, for each core card, where it lies — on which core
// card, at the bottom of a column, in the talon or up — so columns come out
// as a set and loose columns need no room of their own. The walk takes the
// positions in the order they are found; each is kept whole in the seen set
// (no hash alone says a position was seen: a collision could hide a win).

#include "solver/CoreGame.h"

#include <algorithm>

namespace solver {
namespace {

constexpr uint8_t kPlace = static_cast<uint8_t>(~CoreGame::kFaceDown);

bool InColumn(uint8_t place) {
  return (place & kPlace) <= CoreGame::kOnFreeHost;
}

}  // namespace

CoreGame::CoreGame(const Search::State& s, uint64_t core) {
  index_.fill(kNo);
  for (int c = 0; c < kDeckSize; ++c)
    if (core >> c & 1) {
      index_[static_cast<size_t>(c)] = static_cast<int8_t>(count_);
      card_[static_cast<size_t>(count_++)] = static_cast<CardId>(c);
    }
  for (int i = 0; i < count_; ++i) {
    const CardId c = card_[static_cast<size_t>(i)];
    const int suit = Suit(c), rank = Rank(c);
    int8_t& low = lower_[static_cast<size_t>(i)];
    int8_t& high = higher_[static_cast<size_t>(i)];
    low = high = kNo;
    for (int r = rank - 1; r >= 1 && low == kNo; --r) low = index_[static_cast<size_t>(suit * kRanks + r - 1)];
    for (int r = rank + 1; r <= kRanks && high == kNo; ++r) high = index_[static_cast<size_t>(suit * kRanks + r - 1)];
    hosts_[static_cast<size_t>(i)] = {kNo, kNo};
    twin_[static_cast<size_t>(i)] = index_[static_cast<size_t>((suit ^ 1) * kRanks + rank - 1)];
    if (rank == kRanks) continue;  // a king lies on an empty column only
    const int first = suit >= 2 ? 0 : 2;
    for (size_t k = 0; k < 2; ++k) {
      const int8_t h = index_[static_cast<size_t>((first + static_cast<int>(k)) * kRanks + rank)];
      hosts_[static_cast<size_t>(i)][k] = h;
      freeHosts_[static_cast<size_t>(i)] += h == kNo;
    }
  }
  start_ = Narrow(s);
}

CoreGame::Places CoreGame::Narrow(const Search::State& s) const {
  Places at{};
  // The columns with their free cards taken out: core cards over a free one start a loose column.
  for (size_t c = 0; c < 7; ++c) {
    uint8_t below = kOnBase;
    for (int k = 0; k < s.len[c]; ++k) {
      const CardId card = s.col[c][static_cast<size_t>(k)];
      const int8_t i = index_[card];
      if (i == kNo) {
        if (below < kOnBase) at[below] &= kPlace;  // no core card lies on it any more
        below = kOnFree;
        continue;
      }
      // On a free card it could lie on, it holds that card: counted against the free hosts.
      const CardId under = k > 0 ? s.col[c][static_cast<size_t>(k - 1)] : CardId{0};
      const bool onHost = below == kOnFree && Rank(under) == Rank(card) + 1 && IsRed(under) != IsRed(card);
      at[static_cast<size_t>(i)] =
          static_cast<uint8_t>((onHost ? FreeHostPlace(i) : below) | (k < s.down[c] ? kFaceDown : 0));
      below = static_cast<uint8_t>(i);
    }
    if (below < kOnBase) at[below] &= kPlace;
  }
  for (int k = 0; k < s.talonLen; ++k) {
    const int8_t i = index_[s.talon[static_cast<size_t>(k)]];
    if (i != kNo) at[static_cast<size_t>(i)] = freeHosts_[static_cast<size_t>(i)] > 0 ? kOnFree : kTalon;
  }
  for (int suit = 0; suit < 4; ++suit)
    for (int r = 1; r <= s.found[static_cast<size_t>(suit)]; ++r)
      if (const int8_t i = index_[static_cast<size_t>(suit * kRanks + r - 1)]; i != kNo)
        at[static_cast<size_t>(i)] = kFoundation;
  return at;
}

template <typename Visit>
void CoreGame::ForEachChild(const Places& at, Visit&& visit) const {
  // What lies on each core card, and how many of the seven columns are empty.
  std::array<int8_t, kDeckSize> above{};
  above.fill(kNo);
  int emptyColumns = 7;
  for (int i = 0; i < count_; ++i) {
    const uint8_t place = at[static_cast<size_t>(i)] & kPlace;
    if (place < kOnBase) above[place] = static_cast<int8_t>(i);
    if (place == kOnBase) --emptyColumns;
  }
  auto isLast = [&](int i) { return InColumn(at[static_cast<size_t>(i)]) && above[static_cast<size_t>(i)] == kNo; };
  // Card i (with what lies on it) to a new place; the card it leaves is last now, so face up.
  auto moveTo = [&](int i, uint8_t place) {
    Places child = at;
    const uint8_t from = at[static_cast<size_t>(i)];
    if (from < kOnBase) child[from] &= kPlace;
    child[static_cast<size_t>(i)] = place;
    visit(child);
  };
  // The top of the column card i lies in.
  auto topOver = [&](int i) {
    while (above[static_cast<size_t>(i)] != kNo) i = above[static_cast<size_t>(i)];
    return i;
  };

  for (int i = 0; i < count_; ++i) {
    const uint8_t place = at[static_cast<size_t>(i)];
    if (place & kFaceDown) continue;
    const int8_t low = lower_[static_cast<size_t>(i)], high = higher_[static_cast<size_t>(i)];
    if (place == kFoundation) {
      if (high != kNo && at[static_cast<size_t>(high)] == kFoundation) continue;  // not its suit's top
    } else if ((place == kTalon || isLast(i)) && (low == kNo || at[static_cast<size_t>(low)] == kFoundation)) {
      moveTo(i, kFoundation);
    }
    const int top = InColumn(place) ? topOver(i) : i;
    for (int8_t h : hosts_[static_cast<size_t>(i)])
      if (h != kNo && h != top && isLast(h)) moveTo(i, static_cast<uint8_t>(h));
    if (place != kOnFree && place != kOnFreeHost && HasFreeHost(at, i)) moveTo(i, FreeHostPlace(i));
    if (Rank(card_[static_cast<size_t>(i)]) == kRanks && place != kOnBase && emptyColumns > 0) moveTo(i, kOnBase);
  }
}

bool CoreGame::SharesOneFreeHost(int i) const {
  return freeHosts_[static_cast<size_t>(i)] == 1 && twin_[static_cast<size_t>(i)] != kNo;
}

uint8_t CoreGame::FreeHostPlace(int i) const {
  // Where no other core card could want the host, holding it changes nothing: one place, not two.
  return SharesOneFreeHost(i) ? kOnFreeHost : kOnFree;
}

bool CoreGame::HasFreeHost(const Places& at, int i) const {
  // A free card holds one card: with one free host for two core cards, one of them at a time.
  if (freeHosts_[static_cast<size_t>(i)] == 0) return false;
  return !SharesOneFreeHost(i) || (at[static_cast<size_t>(twin_[static_cast<size_t>(i)])] & kPlace) != kOnFreeHost;
}

bool CoreGame::AllUp(const Places& at) const {
  return std::all_of(at.begin(), at.begin() + count_, [](uint8_t place) { return place == kFoundation; });
}

uint64_t CoreGame::HashOf(const Places& at) const {
  uint64_t h = 0xCBF29CE484222325ull;
  for (int i = 0; i < count_; ++i) h = (h ^ at[static_cast<size_t>(i)]) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

uint32_t CoreGame::Find(const Places& at, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const size_t n = static_cast<size_t>(count_);
  for (size_t k = hash & mask; slots_[k] != 0; k = (k + 1) & mask) {
    const uint32_t e = slots_[k] - 1;
    if (hashes_[e] == hash && std::equal(at.begin(), at.begin() + count_, entries_.begin() + e * n)) return e;
  }
  return kMissing;
}

uint32_t CoreGame::Add(const Places& at, bool& added) {
  const uint64_t hash = HashOf(at);
  added = false;
  if (const uint32_t e = Find(at, hash); e != kMissing) return e;
  if (hashes_.size() * 2 >= slots_.size()) {
    std::vector<uint32_t> grown(slots_.size() * 2, 0);
    for (uint32_t e = 0; e < hashes_.size(); ++e) {
      size_t k = hashes_[e] & (grown.size() - 1);
      while (grown[k] != 0) k = (k + 1) & (grown.size() - 1);
      grown[k] = e + 1;
    }
    slots_.swap(grown);
  }
  size_t k = hash & (slots_.size() - 1);
  while (slots_[k] != 0) k = (k + 1) & (slots_.size() - 1);
  const uint32_t e = static_cast<uint32_t>(hashes_.size());
  slots_[k] = e + 1;
  hashes_.push_back(hash);
  entries_.insert(entries_.end(), at.begin(), at.begin() + count_);
  added = true;
  return e;
}

void CoreGame::Clear() {
  entries_.clear();
  hashes_.clear();
  slots_.assign(1024, 0);
  dead_.clear();
  deadCount_ = 0;
  walked_ = false;
  positions_ = 0;
}

bool CoreGame::Lost(uint64_t maxPositions) {
  Clear();
  bool added = false;
  // Depth first, a card put up taken first: most narrowed games are won, and soon found so.
  std::vector<uint32_t> todo{Add(start_, added)};
  std::vector<uint32_t> up;
  const size_t n = static_cast<size_t>(count_);
  Places at{};
  while (!todo.empty()) {
    if (hashes_.size() > maxPositions) return false;
    const size_t e = todo.back();
    todo.pop_back();
    std::copy(entries_.begin() + e * n, entries_.begin() + (e + 1) * n, at.begin());
    if (AllUp(at)) return false;
    up.clear();
    int ups = 0;
    for (int i = 0; i < count_; ++i) ups += at[static_cast<size_t>(i)] == kFoundation;
    ForEachChild(at, [&](const Places& child) {
      const uint32_t c = Add(child, added);
      if (!added) return;
      int childUps = 0;
      for (int i = 0; i < count_; ++i) childUps += child[static_cast<size_t>(i)] == kFoundation;
      (childUps > ups ? up : todo).push_back(c);
    });
    todo.insert(todo.end(), up.begin(), up.end());
    positions_ = hashes_.size();
  }
  return true;
}

bool CoreGame::WalkAll(uint64_t maxPositions) {
  Clear();
  bool added = false;
  Add(start_, added);
  const size_t n = static_cast<size_t>(count_);
  // Each position's children, then the positions a win is reached from, backwards from the wins.
  std::vector<uint32_t> edges, firstEdge{0};
  std::vector<uint32_t> alive;
  Places at{};
  for (size_t e = 0; e < hashes_.size(); ++e) {
    if (hashes_.size() > maxPositions) {
      Clear();
      return false;
    }
    std::copy(entries_.begin() + e * n, entries_.begin() + (e + 1) * n, at.begin());
    if (AllUp(at)) alive.push_back(static_cast<uint32_t>(e));
    ForEachChild(at, [&](const Places& child) { edges.push_back(Add(child, added)); });
    firstEdge.push_back(static_cast<uint32_t>(edges.size()));
  }
  positions_ = hashes_.size();
  const size_t count = hashes_.size();
  std::vector<uint32_t> firstParent(count + 1, 0), parents(edges.size());
  for (uint32_t child : edges) ++firstParent[child + 1];
  for (size_t e = 0; e < count; ++e) firstParent[e + 1] += firstParent[e];
  std::vector<uint32_t> fill(firstParent.begin(), firstParent.end() - 1);
  for (size_t e = 0; e < count; ++e)
    for (uint32_t k = firstEdge[e]; k < firstEdge[e + 1]; ++k) parents[fill[edges[k]]++] = static_cast<uint32_t>(e);
  dead_.assign(count, true);
  for (uint32_t e : alive) dead_[e] = false;
  for (size_t next = 0; next < alive.size(); ++next) {
    const uint32_t e = alive[next];
    for (uint32_t k = firstParent[e]; k < firstParent[e + 1]; ++k)
      if (dead_[parents[k]]) {
        dead_[parents[k]] = false;
        alive.push_back(parents[k]);
      }
  }
  deadCount_ = count - alive.size();
  walked_ = true;
  return true;
}

bool CoreGame::IsDead(const Search::State& s) const {
  if (!walked_ || deadCount_ == 0) return false;
  const Places at = Narrow(s);
  const uint32_t e = Find(at, HashOf(at));
  return e != kMissing && dead_[e];
}

bool CoreGame::StartDead() const {
  return walked_ && !dead_.empty() && dead_[0];
}

}  // namespace solver
