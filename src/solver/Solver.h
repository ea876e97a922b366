#pragma once
// Solver: decides a hand of this game's Klondike with every card known —
// won (with the moves that win it), lost (proved: no sequence of legal moves
// wins) or undecided within a budget of time and memory. Standard library
// only (on Linux, also a large-page hint for its table).
//
// The rules, as the table plays them:
//   - Seven columns, four foundations, one stock with its waste. Deals put
//     1 … 7 cards in the columns (the last face up) and 24 in the stock.
//   - A tap on the stock draws 1 or 3 cards (fewer when fewer are left) onto
//     the waste; a tap on an empty stock turns the whole waste over into the
//     stock, in the same order, as often as the player likes. Each tap is one
//     move. Only the top waste card can be played.
//   - Any face-up column card may be taken with every card lying on it; it
//     goes onto a column whose last card is one rank higher and of the other
//     colour, or onto an empty column when it is a king.
//   - Single cards (a column's last card, the waste top, a foundation's top)
//     go onto a foundation: an ace onto an empty one, any other card onto the
//     card of its suit one rank lower. Foundations are not tied to suits.
//   - A foundation's top card may come back onto a column (same column rule).
//   - A column's last card, when face down, turns face up as soon as it is
//     uncovered. The hand is won when all 52 cards lie on the foundations.
//
// Search: depth-first over positions after safe automatic foundation moves,
// with stock taps folded into "play the n-th reachable waste card", a
// transposition table of position hashes (bounded; once full it evicts, so a
// proof of loss stays sound but may take longer), columns hashed as a set, and
// moves that cannot matter pruned. A hand with a face-down card lying over
// everything it needs is lost before any search; one the searches could not
// decide in Budget::proofsAfter positions is narrowed to the cards around one or two columns, or to the
// cards of a few columns alone, and when no play wins the narrowed game it is lost too (the narrowed
// games of single columns are kept, to cut lost positions out of the later searches).
// A search that runs long starts over in a shaken order, keeping the dead
// ends it found, so the searches together still see every position and can
// prove a loss. A position taken for another one by its hash would cut a
// branch never seen, and could turn a won hand into a wrong "lost": the table
// tells positions apart by two independent hashes, 43 bits of the first
// beyond a key's bucket and 12 of the second when the table is full, so a
// search of ten seconds (some 2·10^7 lookups of eight entries each) meets
// such a pair about once in 2·10^8 hands, and the many short ones far less.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

// Cards in the game's own order: clubs, spades, hearts, diamonds; ace … king.
using CardId = uint8_t;
constexpr int kDeckSize = 52;
constexpr int kRanks = 13;
namespace detail {
// Looked up rather than divided: the search asks them millions of times a second.
struct CardFacts {
  std::array<uint8_t, 256> suit{}, rank{};
  constexpr CardFacts() {
    for (int c = 0; c < 256; ++c) {
      suit[static_cast<size_t>(c)] = static_cast<uint8_t>(c / kRanks);
      rank[static_cast<size_t>(c)] = static_cast<uint8_t>(c % kRanks + 1);
    }
  }
};
inline constexpr CardFacts kCardFacts{};
}  // namespace detail
constexpr int Suit(CardId c) { return detail::kCardFacts.suit[c]; }
constexpr int Rank(CardId c) { return detail::kCardFacts.rank[c]; }  // 1 (ace) … 13 (king)
constexpr bool IsRed(CardId c) { return Suit(c) >= 2; }

// "C_1" … "D_K", as the game names its cards.
std::string CardName(CardId c);
std::optional<CardId> ParseCard(std::string_view name);

// Piles a card can be played to.
enum class Pile : uint8_t { Top_1, Top_2, Top_3, Top_4, Field_1, Field_2, Field_3, Field_4, Field_5, Field_6, Field_7 };
std::string_view PileName(Pile p);
std::optional<Pile> ParsePile(std::string_view name);
constexpr Pile TopPile(int i) { return static_cast<Pile>(i); }
constexpr Pile FieldPile(int i) { return static_cast<Pile>(4 + i); }

// A hand as the table holds it. Lists run bottom card first; the stock's last
// card is the next one drawn and the waste's last card is its top.
struct Position {
  int draw = 1;  // cards per tap: 1 or 3
  std::array<std::vector<CardId>, 7> columns;
  std::array<int, 7> faceDown{};  // how many of each column's bottom cards are face down
  std::array<std::vector<CardId>, 4> foundations;
  std::vector<CardId> stock;
  std::vector<CardId> waste;
};

// A new deal from its 52 cards: Field_1 bottom to top, Field_2 … Field_7,
// then the stock with the next card drawn last.
Position DealPosition(const std::array<CardId, kDeckSize>& cards, int draw);
// Empty when the position is a hand the table could hold (each card once,
// foundations in suit order, sizes within the piles' room); else the fault.
std::string CheckPosition(const Position& p);

// One player action: a tap on the stock, or a face-up card (with what lies on
// it) taken onto a pile.
struct Move {
  bool stock = false;
  CardId card = 0;
  Pile to = Pile::Top_1;
  bool operator==(const Move&) const = default;
};
// "stock" or "CARD>PILE".
std::string MoveText(const Move& m);

enum class Outcome { Won, Lost, Undecided };
std::string_view OutcomeName(Outcome o);

struct Budget {
  double seconds = 10;
  size_t tableBytes = size_t{32} << 20;  // the transposition table's room
  uint64_t positions = UINT64_MAX;        // positions searched at most (the same answer on any machine)
  // A search that has seen this many positions undecided starts over in a shaken order, keeping the dead
  // ends it found; 0: one search in the plain order. Short searches in many orders find the ways to a win
  // of the hands that a long one misses.
  uint64_t restartAfter = 200;
  // A hand still undecided after this many positions is asked the slower loss proofs (most hands are
  // decided in far fewer); the longer two-column games come at seven and a half times as many.
  uint64_t proofsAfter = 2000;
};

struct Result {
  Outcome outcome = Outcome::Undecided;
  std::vector<Move> moves;  // for Won: every move up to all 52 cards on the foundations
  uint64_t positions = 0;   // positions searched
};

// Decides the hand. An invalid position is undecided with no moves.
Result Solve(const Position& start, const Budget& budget = {});

}  // namespace solver
