// Search: depth-first, children best first, each position after its safe
// automatic moves looked up in the transposition table before it is entered.

#include "solver/Search.h"

#include <algorithm>
#include <bit>

#include "solver/Blocking.h"
#include "solver/DeadPosition.h"

namespace solver {
namespace {

// Beyond this many positions on one path a branch is left unexplored rather than
// risking the thread's stack (a frame is a few hundred bytes); a hand that needed
// it can no longer be proved lost. Won hands need a few hundred at most.
constexpr int kMaxDepth = 5000;
// Positions one narrowed game may walk: of one column (kept for the search), of two columns, and of
// two columns again later.
constexpr uint64_t kColumnPositions = 10000;
constexpr uint64_t kPairPositions = 30000;
constexpr uint64_t kLongerPairPositions = 150000;
constexpr uint64_t kFoundationSalt = 0x6A09E667F3BCC909ull;
constexpr uint64_t kTalonSalt = 0xBB67AE8584CAA73Bull;
constexpr uint64_t kCheckSalt = 0x3C6EF372FE94F82Bull;
constexpr uint64_t kDownSalt = 0x1F83D9ABFB41BD6Bull;
constexpr uint64_t kFoundationCheckSalt = 0xA54FF53A5F1D36F1ull;
constexpr uint64_t kTalonCheckSalt = 0x510E527FADE682D1ull;

constexpr uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A number for each card at each place of a column, for each of the key's two hashes.
struct PlaceNumbers {
  std::array<std::array<uint64_t, kDeckSize>, Search::kColumnRoom> home{};
  std::array<std::array<uint32_t, kDeckSize>, Search::kColumnRoom> check{};
};
constexpr PlaceNumbers MakePlaceNumbers() {
  PlaceNumbers numbers;
  uint64_t seed = 0x243F6A8885A308D3ull;
  auto next = [&seed] { return Mix(seed += 0x9E3779B97F4A7C15ull); };
  for (size_t at = 0; at < Search::kColumnRoom; ++at)
    for (size_t c = 0; c < kDeckSize; ++c) {
      numbers.home[at][c] = next();
      numbers.check[at][c] = static_cast<uint32_t>(next());
    }
  return numbers;
}
constexpr PlaceNumbers kPlaceNumbers = MakePlaceNumbers();

bool Fits(CardId host, CardId card) {
  return Rank(host) == Rank(card) + 1 && IsRed(host) != IsRed(card);
}

constexpr CardId CardOf(int suit, int rank) {
  return static_cast<CardId>(suit * kRanks + rank - 1);
}

// The suits of the other colour.
constexpr std::array<int, 2> OtherColour(int suit) {
  return suit >= 2 ? std::array<int, 2>{0, 1} : std::array<int, 2>{2, 3};
}

constexpr uint64_t Bit(CardId c) {
  return uint64_t{1} << c;
}

// For each card, as sets of cards: the two it fits on, and the two that fit on it. Aces are always
// better on their foundation: an ace has no hosts and a two no guests.
struct CardSets {
  std::array<uint64_t, kDeckSize> hosts{};
  std::array<uint64_t, kDeckSize> guests{};
};
constexpr CardSets MakeCardSets() {
  CardSets sets;
  for (int c = 0; c < kDeckSize; ++c) {
    const CardId card = static_cast<CardId>(c);
    for (int other : OtherColour(Suit(card))) {
      if (Rank(card) > 1 && Rank(card) < kRanks) sets.hosts[card] |= Bit(CardOf(other, Rank(card) + 1));
      if (Rank(card) > 2) sets.guests[card] |= Bit(CardOf(other, Rank(card) - 1));
    }
  }
  return sets;
}
constexpr CardSets kCards = MakeCardSets();
constexpr uint64_t kKings =
    Bit(CardOf(0, kRanks)) | Bit(CardOf(1, kRanks)) | Bit(CardOf(2, kRanks)) | Bit(CardOf(3, kRanks));

}  // namespace

Search::Search(const Position& start, const Budget& budget)
    : draw_(start.draw),
      table_(budget.tableBytes),
      deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(budget.seconds))),
      maxPositions_(budget.positions),
      restartAfter_(budget.restartAfter),
      proofsAfter_(budget.proofsAfter) {
  start_ = StateOf(start);
  path_.reserve(512);
  candidates_.resize(size_t{64} * kMaxCandidates);
  chosen_.reserve(512);
}

Search::~Search() = default;

Search::State Search::StateOf(const Position& p) {
  State s;
  for (size_t i = 0; i < 7; ++i) {
    s.len[i] = static_cast<uint8_t>(p.columns[i].size());
    s.down[i] = static_cast<uint8_t>(p.faceDown[i]);
    std::copy(p.columns[i].begin(), p.columns[i].end(), s.col[i].begin());
    for (size_t k = 0; k < p.columns[i].size(); ++k) {
      s.colSum[i] += kPlaceNumbers.home[k][p.columns[i][k]];
      s.colCheckSum[i] += kPlaceNumbers.check[k][p.columns[i][k]];
    }
  }
  s.topOf.fill(-1);
  for (size_t i = 0; i < 4; ++i) {
    if (p.foundations[i].empty()) continue;
    const int suit = Suit(p.foundations[i][0]);
    s.found[static_cast<size_t>(suit)] = static_cast<uint8_t>(p.foundations[i].size());
    s.topOf[static_cast<size_t>(suit)] = static_cast<int8_t>(i);
  }
  for (CardId c : p.stock) s.talon[s.talonLen++] = c;
  for (auto it = p.waste.rbegin(); it != p.waste.rend(); ++it) s.talon[s.talonLen++] = *it;
  s.stock = static_cast<uint8_t>(p.stock.size());
  return s;
}

Outcome Search::Run(std::vector<Move>& moves) {
  State s = start_;
  AutoMoves(s);
  // A card that can never move loses the hand at once. Moves only ever loosen what the check looks at (a
  // revealed card, a card put up or brought down as a free face-up one), so the start is the one place to ask.
  if (HasBlockedCard(s)) return Outcome::Lost;
  // Most hands are decided by the first search. When it runs long, a won hand has usually taken a wrong
  // turn early, so the search starts over with the order shaken, again and again. The searches share the
  // table: a position whose search ran to its end without a win stays a dead end for the next ones, while
  // the positions on the path where a search was broken off are taken out. Every way to a win from a dead
  // end runs through a position that was on that path, so a search that runs to its end still sees every
  // win, and proves a loss when it finds none.
  // A search that found no new dead end is followed by one twice as long, so that every search but a
  // few adds to them: there are only so many positions, and one search finally runs to its end.
  cut_ = false;
  uint64_t length = restartAfter_;
  for (int attempt = 0;; ++attempt) {
    noise_ = attempt == 0 ? 0 : static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull;
    attemptLimit_ = restartAfter_ == 0 ? UINT64_MAX : positions_ + length;
    const uint64_t deadEnds = deadEnds_;
    attemptOver_ = stop_ = false;
    table_.Insert(Key(s));
    if (Dfs(s, 0)) {
      moves = WinningMoves();
      return Outcome::Won;
    }
    if (outOfBudget_) return Outcome::Undecided;
    if (!attemptOver_) return cut_ ? Outcome::Undecided : Outcome::Lost;
    // A hand the first searches could not decide is worth the slower proofs: lost at once, or the
    // narrowed games kept to cut lost positions out of the searches to come.
    if (!dead_ && positions_ >= proofsAfter_) {
      dead_ = std::make_unique<DeadPosition>();
      if (dead_->Prepare(s, kColumnPositions, deadline_) || DeadPosition::PairsLost(s, kPairPositions, deadline_))
        return Outcome::Lost;
    }
    // Still undecided long after: the two-column games are given more room, once, and the column sets
    // are asked with their talon hosts.
    if (!longerPairsAsked_ && positions_ >= proofsAfter_ * 15 / 2) {
      longerPairsAsked_ = true;
      if (DeadPosition::ColumnSetsWithTalonHostsLost(s, DeadPosition::kColumnSetPositions, deadline_) ||
          DeadPosition::PairsLost(s, kLongerPairPositions, deadline_))
        return Outcome::Lost;
    }
    table_.Remove(Key(s));
    if (deadEnds_ == deadEnds) length *= 2;
  }
}

int Search::Shake() const {
  if (noise_ == 0) return 0;
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 7;
  noise_ ^= noise_ << 17;
  return static_cast<int>(noise_ % kShake);
}

bool Search::OutOfBudget() {
  return std::chrono::steady_clock::now() >= deadline_;
}

bool Search::Dfs(const State& s, int depth) {
  if ((++positions_ & 1023) == 0 && OutOfBudget()) outOfBudget_ = stop_ = true;
  if (positions_ > maxPositions_) outOfBudget_ = stop_ = true;
  // Once the table forgets dead ends, a new search would lose what this one learnt: it runs to its end.
  if (positions_ >= attemptLimit_ && !table_.Evicted()) attemptOver_ = stop_ = true;
  if (stop_) return false;
  if (s.found[0] + s.found[1] + s.found[2] + s.found[3] == kDeckSize) {
    wonAt_ = depth;
    return true;
  }
  if (depth > kMaxDepth) {
    cut_ = true;  // the rest of this branch is never seen: no proof of a loss from here on, in any search
    return false;
  }

  // The candidates live on a stack of their own, so that a deep path costs little of the thread's.
  const size_t base = candidatesUsed_;
  if (candidates_.size() < base + kMaxCandidates) candidates_.resize(2 * (base + kMaxCandidates));
  const int count = Generate(s, &candidates_[base]);
  candidatesUsed_ = base + static_cast<size_t>(count);
  if (children_.size() <= static_cast<size_t>(depth)) children_.emplace_back();
  std::array<State, 2>& children = children_[static_cast<size_t>(depth)];
  if (chosen_.size() <= static_cast<size_t>(depth)) chosen_.resize(static_cast<size_t>(depth) + 1);

  // Each child is made, and its bucket fetched, while the table looks up the one before: the lookups'
  // misses of the cache overlap the work instead of waiting for it.
  bool made = count > 0 && Child(s, candidates_[base], children[0]);
  PositionKey key = made ? Key(children[0]) : PositionKey{};
  bool won = false;
  for (int i = 0; i < count && !won && !stop_; ++i) {
    State& child = children[static_cast<size_t>(i & 1)];
    bool nextMade = false;
    PositionKey nextKey;
    if (i + 1 < count) {
      State& next = children[static_cast<size_t>((i + 1) & 1)];
      nextMade = Child(s, candidates_[base + static_cast<size_t>(i) + 1], next);
      if (nextMade) {
        nextKey = Key(next);
        table_.Prefetch(nextKey);
      }
    }
    if (made && table_.Insert(key)) {
      chosen_[static_cast<size_t>(depth)] = candidates_[base + static_cast<size_t>(i)];
      won = !(dead_ && dead_->IsDead(child)) && Dfs(child, depth + 1);
      // A search broken off below this position says nothing about it.
      if (!won && attemptOver_) {
        table_.Remove(key);
      } else if (!won) {
        table_.Unpin(key);
        ++deadEnds_;
      }
    }
    made = nextMade;
    key = nextKey;
  }
  candidatesUsed_ = base;
  return won;
}

// --- the position's key ----------------------------------------------------------------------

PositionKey Search::Key(State& s) const {
  // Columns are added as a set: two positions with the same columns in other places are one. Each
  // column's sums are mixed first, so that the cards' places within their columns count. The two
  // hashes draw on unrelated numbers and finish with unrelated salts, so that two positions whose first
  // hashes meet by chance still differ in the second one (but for 1 in 65,536).
  for (size_t i = 0; i < 7; ++i) {
    if (!(s.stale >> i & 1)) continue;
    s.colHash[i] = Mix(s.colSum[i] + s.down[i] * kDownSalt);
    s.colCheck[i] = static_cast<uint16_t>(Mix((uint64_t{s.colCheckSum[i]} << 8 | s.down[i]) ^ kCheckSalt) >> 48);
  }
  s.stale = 0;
  PositionKey key;
  unsigned check = 0;
  for (size_t i = 0; i < 7; ++i) {
    key.home += s.colHash[i];
    check += s.colCheck[i];
  }
  const uint64_t found =
      uint64_t{s.found[0]} | uint64_t{s.found[1]} << 4 | uint64_t{s.found[2]} << 8 | uint64_t{s.found[3]} << 12;
  key.home += Mix(found ^ kFoundationSalt);
  check += static_cast<unsigned>(Mix(found ^ kFoundationCheckSalt) >> 48);
  // The talon's cards follow from the rest. Drawing one card reaches every mark from every mark, so only
  // three-card play keys it: the marks the turn-over cycle passes are one mark, the others stay apart.
  if (draw_ == 3) {
    uint8_t mark = s.stock;
    if (mark == 0 || (s.talonLen - mark) % 3 == 0) mark = s.talonLen;
    key.home += Mix(mark ^ kTalonSalt);
    check += static_cast<unsigned>(Mix(mark ^ kTalonCheckSalt) >> 48);
  }
  key.check = static_cast<uint16_t>(check);
  return key;
}

std::vector<Move> Search::WinningMoves() {
  // The search keeps no moves, only the candidate taken at each depth: made again from the start, with
  // the moves written down, they lead to the won position.
  path_.clear();
  recording_ = true;
  State s = start_;
  AutoMoves(s);
  for (size_t d = 0; d < static_cast<size_t>(wonAt_); ++d) {
    Apply(s, chosen_[d]);
    AutoMoves(s);
  }
  recording_ = false;
  return path_;
}

bool Search::Child(const State& s, const Candidate& c, State& child) {
  child = s;
  if (!Apply(child, c)) return false;
  AutoMoves(child);
  return true;
}

// --- moves -------------------------------------------------------------------------------------

uint8_t Search::NextMark(const State& s, uint8_t mark) const {
  if (mark == 0) return s.talonLen;  // the turn-over
  return static_cast<uint8_t>(std::max(0, mark - draw_));
}

int Search::TapsTo(const State& s, int place) const {
  uint32_t seen = 0;
  uint8_t mark = s.stock;
  for (int taps = 0; !(seen >> mark & 1); ++taps) {
    if (mark == place && place < s.talonLen) return taps;
    seen |= uint32_t{1} << mark;
    mark = NextMark(s, mark);
  }
  return -1;
}

bool Search::IsSafe(const std::array<uint8_t, 4>& found, CardId c) {
  // A card nothing may ever need to lie on: both cards that could go on it are on the foundations, and
  // so are the cards that could go on those (the other suit of its colour two ranks down).
  const int suit = Suit(c);
  const int rank = Rank(c);
  if (found[static_cast<size_t>(suit)] != rank - 1) return false;
  if (rank <= 2) return true;
  for (int other : OtherColour(suit))
    if (found[static_cast<size_t>(other)] < rank - 1) return false;
  return found[static_cast<size_t>(suit ^ 1)] >= rank - 2;
}

Search::Reach Search::Locate(const State& s) const {
  Reach r;
  r.any = r.talon = r.tops = r.baseKings = 0;
  for (size_t i = 0; i < 7; ++i) {
    const int len = s.len[i];
    if (len == 0) continue;
    for (int k = s.down[i]; k < len; ++k) r.any |= Bit(s.col[i][static_cast<size_t>(k)]);
    const CardId top = s.col[i][static_cast<size_t>(len - 1)];
    r.tops |= Bit(top);
    r.topOf[top] = static_cast<uint8_t>(i);
    if (s.down[i] == 0 && Rank(s.col[i][0]) == kRanks) r.baseKings |= Bit(s.col[i][0]);
  }
  if (draw_ == 1) {
    for (int place = 0; place < s.talonLen; ++place) r.talon |= Bit(s.talon[static_cast<size_t>(place)]);
  } else {
    // The waste tops one turn of the stock passes through, from the current mark.
    uint32_t seen = 0;
    for (uint8_t mark = s.stock; !(seen >> mark & 1); mark = NextMark(s, mark)) {
      seen |= uint32_t{1} << mark;
      if (mark < s.talonLen) r.talon |= Bit(s.talon[mark]);
    }
  }
  r.any |= r.talon;
  for (int suit = 0; suit < 4; ++suit)
    if (s.found[static_cast<size_t>(suit)] > 0) r.any |= Bit(CardOf(suit, s.found[static_cast<size_t>(suit)]));
  return r;
}

// A move is often only worth making for the move it opens: a card put where nothing lies on it, for a
// card to come onto it; a column emptied, for a king; a run split, for the card it uncovers; a waste
// card put up, for the next card of its suit. Any other time would do as well as just before that
// move, so such a move is tried only with that move straight after it.
int Search::Generate(const State& s, Candidate* out) const {
  int n = 0;
  auto add = [&](Candidate::Kind kind, int from, int at, int dst, int score, CardId then = kNone,
                 uint8_t thenTo = kFoundation) {
    if (n < kMaxCandidates)
      out[static_cast<size_t>(n++)] = {
          kind,           static_cast<uint8_t>(from), static_cast<uint8_t>(at), static_cast<uint8_t>(dst), then, thenTo,
          score + Shake()};
  };
  const Reach reach = Locate(s);
  // The cards that may come onto `host`, in suit order (never aces: they are always better on their
  // foundation).
  auto guests = [&](CardId host, auto&& emit) {
    for (uint64_t g = kCards.guests[host] & reach.any; g; g &= g - 1) emit(static_cast<CardId>(std::countr_zero(g)));
  };
  int firstEmpty = -1;
  for (int i = 0; i < 7 && firstEmpty < 0; ++i)
    if (s.len[static_cast<size_t>(i)] == 0) firstEmpty = i;
  // Where a card (with what lies on it) may go among the columns other than `from`: the columns whose
  // last card it fits on, in column order; for a king the first empty column (every empty one is alike).
  auto toColumns = [&](CardId card, int from, auto&& emit) {
    if (Rank(card) == kRanks) {
      if (firstEmpty >= 0 && firstEmpty != from) emit(firstEmpty);
      return;
    }
    const uint64_t hosts = kCards.hosts[card] & reach.tops;  // none for an ace
    if (!hosts) return;
    std::array<int, 2> at{-1, -1};
    size_t found = 0;
    for (uint64_t h = hosts; h; h &= h - 1)
      if (const int d = reach.topOf[static_cast<size_t>(std::countr_zero(h))]; d != from) at[found++] = d;
    if (at[0] > at[1]) std::swap(at[0], at[1]);
    for (int d : at)
      if (d >= 0) emit(d);
  };

  for (int c = 0; c < 7; ++c) {
    const auto& cards = s.col[static_cast<size_t>(c)];
    const int len = s.len[static_cast<size_t>(c)];
    const int down = s.down[static_cast<size_t>(c)];
    if (len == 0) continue;
    const CardId top = cards[static_cast<size_t>(len - 1)];
    const bool reveals = len - 1 == down && down > 0;
    if (s.found[static_cast<size_t>(Suit(top))] == Rank(top) - 1)
      add(Candidate::ColumnToFoundation, c, 0, kFoundation, 60 + (reveals ? 45 + down * 5 : 0));
    for (int at = down; at < len; ++at) {
      const CardId card = cards[static_cast<size_t>(at)];
      if (at == 0 && Rank(card) == kRanks) continue;  // a king at the bottom stays
      if (at == down && down > 0) {
        toColumns(card, c, [&](int d) { add(Candidate::ColumnToColumn, c, at, d, 100 + down * 5); });
      } else if (at == 0) {
        // The column empties: for a king waiting elsewhere (not one at the bottom of its own column).
        for (uint64_t kings = kKings & reach.any & ~reach.baseKings; kings; kings &= kings - 1) {
          const CardId king = static_cast<CardId>(std::countr_zero(kings));
          toColumns(card, c,
                    [&](int d) { add(Candidate::ColumnToColumn, c, at, d, 40, king, static_cast<uint8_t>(c)); });
        }
      } else {
        const CardId uncovered = cards[static_cast<size_t>(at - 1)];
        const CardId twin = CardOf(Suit(card) ^ 1, Rank(card));
        const bool upward = s.found[static_cast<size_t>(Suit(uncovered))] == Rank(uncovered) - 1;
        const bool twinFree = reach.any >> twin & 1;
        if (!upward && !twinFree) continue;
        toColumns(card, c, [&](int d) {
          if (upward) add(Candidate::ColumnToColumn, c, at, d, 35, uncovered, kFoundation);
          if (twinFree) add(Candidate::ColumnToColumn, c, at, d, 30, twin, static_cast<uint8_t>(c));
        });
      }
    }
  }

  if (s.talonLen > 0) {
    uint32_t seen = 0;
    uint8_t mark = s.stock;
    for (int taps = 0; !(seen >> mark & 1); ++taps) {
      if (mark < s.talonLen) {
        const CardId card = s.talon[mark];
        if (s.found[static_cast<size_t>(Suit(card))] == Rank(card) - 1) {
          // Its suit's next card can follow at once: from the waste or a column's end.
          auto nextCanGoUp = [&] { return ((reach.talon | reach.tops) >> (card + 1) & 1) != 0; };
          if (draw_ != 1 || Rank(card) == kRanks || nextCanGoUp())
            add(Candidate::TalonCard, mark, taps, kFoundation, 70 - taps);
        }
        // With three a tap, taking a card also shifts the groups the later taps draw: always worth trying.
        toColumns(card, -1, [&](int d) {
          if (draw_ != 1) return add(Candidate::TalonCard, mark, taps, d, 50 - taps);
          // With one a tap the card can always wait in the talon until a card is to come onto it.
          guests(card,
                 [&](CardId g) { add(Candidate::TalonCard, mark, taps, d, 50 - taps, g, static_cast<uint8_t>(d)); });
        });
      }
      seen |= uint32_t{1} << mark;
      mark = NextMark(s, mark);
    }
  }

  for (int suit = 0; suit < 4; ++suit) {
    const int rank = s.found[static_cast<size_t>(suit)];
    if (rank < 3) continue;
    std::array<uint8_t, 4> after = s.found;
    --after[static_cast<size_t>(suit)];
    const CardId card = CardOf(suit, rank);
    if (IsSafe(after, card)) continue;  // it would go straight back up
    toColumns(card, -1, [&](int d) {
      guests(card, [&](CardId g) { add(Candidate::FoundationToColumn, suit, 0, d, 5, g, static_cast<uint8_t>(d)); });
    });
  }

  // Best first; the order among equals stays the order above.
  for (int i = 1; i < n; ++i) {
    const Candidate c = out[static_cast<size_t>(i)];
    int j = i;
    for (; j > 0 && out[static_cast<size_t>(j - 1)].score < c.score; --j)
      out[static_cast<size_t>(j)] = out[static_cast<size_t>(j - 1)];
    out[static_cast<size_t>(j)] = c;
  }
  return n;
}

bool Search::Apply(State& s, const Candidate& c) {
  switch (c.kind) {
    case Candidate::ColumnToFoundation: {
      const int len = s.len[c.from];
      const CardId card = s.col[c.from][static_cast<size_t>(len - 1)];
      TakeFromColumn(s, c.from, len - 1);
      ToFoundation(s, card);
      break;
    }
    case Candidate::ColumnToColumn: {
      ToColumn(s, c.dst, &s.col[c.from][c.at], s.len[c.from] - c.at);
      TakeFromColumn(s, c.from, c.at);
      break;
    }
    case Candidate::TalonCard: {
      for (int t = 0; t < c.at; ++t) Tap(s);
      const CardId card = TakeFromTalon(s, c.from);
      if (c.dst == kFoundation)
        ToFoundation(s, card);
      else
        ToColumn(s, c.dst, &card, 1);
      break;
    }
    case Candidate::FoundationToColumn: {
      const CardId card = CardOf(c.from, s.found[c.from]);
      --s.found[c.from];
      ToColumn(s, c.dst, &card, 1);
      break;
    }
  }
  return c.then == kNone || MoveCard(s, c.then, c.thenTo);
}

Search::Place Search::Find(const State& s, CardId card) const {
  const int suit = Suit(card);
  if (s.found[static_cast<size_t>(suit)] == Rank(card)) return {Place::Foundation, static_cast<uint8_t>(suit), 0};
  for (size_t i = 0; i < 7; ++i)
    for (int k = s.down[i]; k < s.len[i]; ++k)
      if (s.col[i][static_cast<size_t>(k)] == card)
        return {Place::Column, static_cast<uint8_t>(i), static_cast<uint8_t>(k)};
  for (int place = 0; place < s.talonLen; ++place)
    if (s.talon[static_cast<size_t>(place)] == card)
      return draw_ == 1 || TapsTo(s, place) >= 0 ? Place{Place::Talon, static_cast<uint8_t>(place), 0} : Place{};
  return {};
}

bool Search::MoveCard(State& s, CardId card, uint8_t dst) {
  const Place at = Find(s, card);
  const size_t d = dst;
  if (dst != kFoundation) {
    const bool fits = s.len[d] == 0 ? Rank(card) == kRanks : Fits(s.col[d][s.len[d] - 1u], card);
    if (!fits || (at.kind == Place::Column && at.from == dst)) return false;
  }
  switch (at.kind) {
    case Place::None:
      return false;
    case Place::Column:
      if (dst == kFoundation) {
        if (at.at + 1 != s.len[at.from]) return false;
        TakeFromColumn(s, at.from, at.at);
        ToFoundation(s, card);
      } else {
        ToColumn(s, dst, &s.col[at.from][at.at], s.len[at.from] - at.at);
        TakeFromColumn(s, at.from, at.at);
      }
      return true;
    case Place::Talon:
      for (int t = TapsTo(s, at.from); t > 0; --t) Tap(s);
      if (dst == kFoundation)
        ToFoundation(s, TakeFromTalon(s, at.from));
      else {
        const CardId taken = TakeFromTalon(s, at.from);
        ToColumn(s, dst, &taken, 1);
      }
      return true;
    case Place::Foundation:
      if (dst == kFoundation) return false;
      --s.found[at.from];
      ToColumn(s, dst, &card, 1);
      return true;
  }
  return false;
}

void Search::AutoMoves(State& s) {
  for (bool moved = true; moved;) {
    moved = false;
    // Only the next card of each suit can be safe.
    uint64_t safe = 0;
    for (int suit = 0; suit < 4; ++suit) {
      const int rank = s.found[static_cast<size_t>(suit)] + 1;
      if (rank > kRanks) continue;
      const CardId next = CardOf(suit, rank);
      if (IsSafe(s.found, next)) safe |= Bit(next);
    }
    if (!safe) return;
    for (size_t i = 0; i < 7 && !moved; ++i) {
      if (s.len[i] == 0 || !(safe >> s.col[i][s.len[i] - 1u] & 1)) continue;
      const CardId card = s.col[i][s.len[i] - 1u];
      TakeFromColumn(s, static_cast<int>(i), s.len[i] - 1);
      ToFoundation(s, card);
      moved = true;
    }
    // With one card a tap every talon card can be reached without changing the others' order, so a
    // safe one goes up from anywhere. With three, taking a card shifts the groups: left to the search.
    if (moved || draw_ != 1) continue;
    for (int place = 0; place < s.talonLen; ++place) {
      if (!(safe >> s.talon[static_cast<size_t>(place)] & 1)) continue;
      for (int t = TapsTo(s, place); t > 0; --t) Tap(s);
      ToFoundation(s, TakeFromTalon(s, place));
      moved = true;
      break;
    }
  }
}

void Search::Tap(State& s) {
  if (recording_) path_.push_back(Move{true, 0, Pile::Top_1});
  s.stock = NextMark(s, s.stock);
}

void Search::ToFoundation(State& s, CardId c) {
  const size_t suit = static_cast<size_t>(Suit(c));
  if (s.topOf[suit] < 0) {
    // An ace takes the first foundation no suit holds.
    for (int8_t pile = 0; pile < 4; ++pile)
      if (std::find(s.topOf.begin(), s.topOf.end(), pile) == s.topOf.end()) {
        s.topOf[suit] = pile;
        break;
      }
  }
  ++s.found[suit];
  if (recording_) path_.push_back(Move{false, c, TopPile(s.topOf[suit])});
}

void Search::ToColumn(State& s, int dst, const CardId* cards, int count) {
  const size_t d = static_cast<size_t>(dst);
  if (recording_) path_.push_back(Move{false, cards[0], FieldPile(dst)});
  for (int k = 0; k < count; ++k) {
    const size_t at = s.len[d]++;
    s.col[d][at] = cards[k];
    s.colSum[d] += kPlaceNumbers.home[at][cards[k]];
    s.colCheckSum[d] += kPlaceNumbers.check[at][cards[k]];
  }
  s.stale |= static_cast<uint8_t>(1u << d);
}

void Search::TakeFromColumn(State& s, int col, int at) {
  const size_t c = static_cast<size_t>(col);
  for (size_t k = static_cast<size_t>(at); k < s.len[c]; ++k) {
    s.colSum[c] -= kPlaceNumbers.home[k][s.col[c][k]];
    s.colCheckSum[c] -= kPlaceNumbers.check[k][s.col[c][k]];
  }
  s.len[c] = static_cast<uint8_t>(at);
  if (s.len[c] > 0 && s.down[c] == s.len[c]) --s.down[c];  // the uncovered card turns face up
  s.stale |= static_cast<uint8_t>(1u << c);
}

CardId Search::TakeFromTalon(State& s, int place) {
  const CardId card = s.talon[static_cast<size_t>(place)];
  std::copy(s.talon.begin() + place + 1, s.talon.begin() + s.talonLen, s.talon.begin() + place);
  --s.talonLen;
  s.stock = static_cast<uint8_t>(place);
  return card;
}

}  // namespace solver
