#pragma once
// Search: the depth-first search behind Solve. A position is a small value
// (copied for each child, the next child made while the table looks up the
// one before); the search keeps no moves, only the candidate taken at each
// depth, and writes the moves down when it makes the winning way again. The
// stock and waste are one list, the talon, in the table's own order (stock
// first, then the waste from its top down), with the stock's size marking
// where the waste begins: drawing moves the mark, turning over resets it, and
// playing the waste top takes the card out.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "solver/Solver.h"
#include "solver/TranspositionTable.h"

namespace solver {

class DeadPosition;

class Search {
 public:
  Search(const Position& start, const Budget& budget);
  ~Search();
  // Won (with the moves in `moves`), lost, or undecided when the budget ran out.
  Outcome Run(std::vector<Move>& moves);
  uint64_t Positions() const { return positions_; }

  // A column is what it held at the start (at most 19 cards, in any order after a bottom deal) with at
  // most one run of 12 on top: the cards put onto it always fit the one below.
  static constexpr int kColumnRoom = 32;
  static constexpr int kTalonRoom = 24;

  struct State {
    std::array<std::array<CardId, kColumnRoom>, 7> col{};
    std::array<uint8_t, 7> len{};
    std::array<uint8_t, 7> down{};   // face-down cards at the bottom of each column
    std::array<uint8_t, 4> found{};  // cards on the foundation of each suit
    std::array<int8_t, 4> topOf{};   // which foundation pile holds each suit, −1 none yet
    std::array<CardId, kTalonRoom> talon{};
    uint8_t talonLen = 0;
    uint8_t stock = 0;  // talon[0 … stock) is the stock; talon[stock] the waste top
    // Each column's cards summed up for the key's two hashes, one number for each card and place,
    // kept up to date as cards come and go.
    std::array<uint64_t, 7> colSum{};
    std::array<uint32_t, 7> colCheckSum{};
    // And their parts of the two hashes, mixed from the sums when the column is looked up after a change.
    std::array<uint64_t, 7> colHash{};
    std::array<uint16_t, 7> colCheck{};
    uint8_t stale = 0x7F;  // columns changed since, one bit each
  };

  // The search's form of a hand (before any automatic move).
  static State StateOf(const Position& p);

  // A candidate move; `dst` 0 … 6 is a column, kFoundation the suit's foundation. `then`, when set,
  // is the card that must move onto `thenTo` straight after (the move this one opens).
  struct Candidate {
    enum Kind : uint8_t { ColumnToFoundation, ColumnToColumn, TalonCard, FoundationToColumn };
    Kind kind;
    uint8_t from;  // column, talon place, or suit
    uint8_t at;    // place in the column, or stock taps before the play
    uint8_t dst;
    CardId then;
    uint8_t thenTo;
    int score;
  };
  static constexpr uint8_t kFoundation = 0xFF;
  static constexpr CardId kNone = 0xFF;

  // Where the next move could take a card from.
  struct Place {
    enum Kind : uint8_t { None, Column, Talon, Foundation };
    Kind kind;
    uint8_t from;  // column, talon place, or suit
    uint8_t at;    // place in the column
  };
  // The cards the next move could take, one bit per card.
  struct Reach {
    uint64_t any;                          // face-up column cards, waste cards a few taps away, foundation tops
    uint64_t talon;                        // of them, the waste cards
    uint64_t tops;                         // the columns' last cards
    uint64_t baseKings;                    // kings at the bottom of a column with nothing face down
    std::array<uint8_t, kDeckSize> topOf;  // for a card in `tops`, its column
  };
  static constexpr int kMaxCandidates = 192;
  // The noise on a candidate's score in the shaken searches. Scores lie 5 … 200 apart: the shaken
  // orders keep a leaning toward the plain one but are mostly new, which finds a won hand's way sooner
  // than small changes to the plain order.
  static constexpr int kShake = 300;

 private:
  bool Dfs(const State& s, int depth);
  // The moves from the start to the won position the search found.
  std::vector<Move> WinningMoves();
  bool OutOfBudget();
  // A little noise on a candidate's score in the shaken searches; none in the plain ones.
  int Shake() const;
  // Brings the changed columns' parts up to date first.
  PositionKey Key(State& s) const;
  // The position the candidate leads to, after its automatic moves; false when it cannot be made.
  bool Child(const State& s, const Candidate& c, State& child);
  // Writes at most kMaxCandidates candidates, best first; returns how many.
  int Generate(const State& s, Candidate* out) const;
  // False when the move that must follow cannot be made.
  bool Apply(State& s, const Candidate& c);
  bool MoveCard(State& s, CardId card, uint8_t dst);
  void AutoMoves(State& s);
  // With these cards on the foundations (per suit).
  static bool IsSafe(const std::array<uint8_t, 4>& found, CardId c);
  Reach Locate(const State& s) const;
  // Where one card lies, as Locate would say.
  Place Find(const State& s, CardId card) const;
  // Stock taps from the current mark until the waste top is talon[place]; −1 when it never is.
  int TapsTo(const State& s, int place) const;
  uint8_t NextMark(const State& s, uint8_t mark) const;

  void Tap(State& s);
  void ToFoundation(State& s, CardId c);
  void ToColumn(State& s, int dst, const CardId* cards, int count);
  void TakeFromColumn(State& s, int col, int at);
  CardId TakeFromTalon(State& s, int place);

  int draw_;
  State start_;
  TranspositionTable table_;
  std::chrono::steady_clock::time_point deadline_;
  uint64_t maxPositions_;
  uint64_t positions_ = 0;
  bool outOfBudget_ = false;  // the budget ran out: every search is over
  bool stop_ = false;         // the current search is over (its own limit or the budget)
  bool attemptOver_ = false;  // this search ran into its own limit of positions
  bool cut_ = false;          // a path grew too long and was left unexplored
  uint64_t attemptLimit_ = UINT64_MAX;
  uint64_t restartAfter_;
  uint64_t proofsAfter_;
  uint64_t deadEnds_ = 0;  // positions whose search ran to its end without a win
  mutable uint64_t noise_ = 0;
  std::vector<Move> path_;             // the moves written down
  std::vector<Candidate> candidates_;  // the candidates of every position on the path, in [0, candidatesUsed_)
  // Each position on the path makes its children one ahead: the child being searched and the next one.
  // In a deque, so that a child stays where it is while the path grows.
  std::deque<std::array<State, 2>> children_;
  // The candidate taken at each depth of the path, and the depth of the won position once found.
  std::vector<Candidate> chosen_;
  int wonAt_ = 0;
  // The moves are written down only when the way to a win is made again.
  bool recording_ = false;
  size_t candidatesUsed_ = 0;
  // The loss proofs asked inside the search, once it ran long.
  std::unique_ptr<DeadPosition> dead_;
  bool longerPairsAsked_ = false;
};

}  // namespace solver
