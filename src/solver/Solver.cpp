// Solver: card and pile names, hands from deals, their check, and the entry
// point of the search.

#include "solver/Solver.h"

#include <algorithm>

#include "solver/Search.h"

namespace solver {
namespace {

// Turns cards, piles, moves and outcomes into text, parses card and pile names back, and guards
// the way into the search. The name tables carry the numbering: an entry's index is the suit, the
// rank less one or the Pile value, so reordering a table changes what names mean in both
// directions. Solve passes a hand through CheckPosition first and builds a Search only when no
// fault comes back.
constexpr std::array<char, 4> kSuitLetters = {'C', 'S', 'H', 'D'};
constexpr std::array<std::string_view, kRanks> kRankNames = {"1", "2", "3",  "4", "5", "6", "7",
                                                             "8", "9", "10", "J", "Q", "K"};
constexpr std::array<std::string_view, 11> kPileNames = {"Top_1",   "Top_2",   "Top_3",   "Top_4",
                                                         "Field_1", "Field_2", "Field_3", "Field_4",
                                                         "Field_5", "Field_6", "Field_7"};
constexpr std::array<int, 7> kDealtRoom = {1, 2, 3, 4, 5, 6, 7};

}  // namespace

std::string CardName(CardId c) {
  // Ids from 52 up must stop here: Suit(52) is 4, one past the last suit letter.
  if (c >= kDeckSize) return "End";
  std::string name(1, kSuitLetters[static_cast<size_t>(Suit(c))]);
  name += '_';
  name += kRankNames[static_cast<size_t>(Rank(c) - 1)];
  return name;
}

// Matching is exact, upper case included. "H_10" gives suit index 2 and rank index 9, so 2 * 13 +
// 9 = 35, which CardName turns back into "H_10". "End" is refused, as its second character is no
// underscore.
std::optional<CardId> ParseCard(std::string_view name) {
  if (name.size() < 3 || name[1] != '_') return std::nullopt;
  const auto suit = std::find(kSuitLetters.begin(), kSuitLetters.end(), name[0]);
  const auto rank = std::find(kRankNames.begin(), kRankNames.end(), name.substr(2));
  if (suit == kSuitLetters.end() || rank == kRankNames.end()) return std::nullopt;
  return static_cast<CardId>((suit - kSuitLetters.begin()) * kRanks + (rank - kRankNames.begin()));
}

std::string_view PileName(Pile p) {
  return kPileNames[static_cast<size_t>(p)];
}

std::optional<Pile> ParsePile(std::string_view name) {
  const auto it = std::find(kPileNames.begin(), kPileNames.end(), name);
  if (it == kPileNames.end()) return std::nullopt;
  return static_cast<Pile>(it - kPileNames.begin());
}

std::string MoveText(const Move& m) {
  // Tested first because a tap's card and pile mean nothing.
  if (m.stock) return "stock";
  return CardName(m.card) + ">" + std::string(PileName(m.to));
}

std::string_view OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Undecided:
      break;
  }
  return "undecided";
}

Position DealPosition(const std::array<CardId, kDeckSize>& cards, int draw) {
  Position p;
  p.draw = draw;
  size_t next = 0;
  for (size_t col = 0; col < 7; ++col) {
    for (int k = 0; k < kDealtRoom[col]; ++k) p.columns[col].push_back(cards[next++]);
    p.faceDown[col] = kDealtRoom[col] - 1;
  }
  // The columns have used 1 + 2 + … + 7 = 28 cards by now, which leaves 24. The draw count is
  // taken as given; CheckPosition is what limits it to 1 or 3.
  p.stock.assign(cards.begin() + static_cast<std::ptrdiff_t>(next), cards.end());
  return p;
}

std::string CheckPosition(const Position& p) {
  if (p.draw != 1 && p.draw != 3) return "draw must be 1 or 3";
  std::array<int, kDeckSize> seen{};
  auto count = [&seen](const std::vector<CardId>& pile) {
    for (CardId c : pile)
      if (c < kDeckSize) ++seen[c];
  };
  for (const auto& col : p.columns) count(col);
  for (const auto& top : p.foundations) count(top);
  count(p.stock);
  count(p.waste);
  for (int c = 0; c < kDeckSize; ++c)
    if (seen[static_cast<size_t>(c)] != 1) return "card " + CardName(static_cast<CardId>(c)) + " is not there once";
  for (size_t i = 0; i < 7; ++i) {
    const int size = static_cast<int>(p.columns[i].size());
    // Room grows by one per column, from 13 cards in the first to 19 in the seventh, well inside
    // Search::kColumnRoom.
    if (size > 12 + static_cast<int>(i) + 1) return "a column holds more cards than it has room for";
    // A column with cards must have at least one face up, and an empty one must count none face
    // down.
    if (p.faceDown[i] < 0 || p.faceDown[i] > 6 || (size > 0 && p.faceDown[i] >= size) || (size == 0 && p.faceDown[i]))
      return "a column's face-down count does not fit it";
  }
  std::array<bool, 4> suitUsed{};
  for (const auto& top : p.foundations) {
    // Rank has to equal height, so a pile's size alone tells its top card.
    for (size_t k = 0; k < top.size(); ++k)
      if (Suit(top[k]) != Suit(top[0]) || Rank(top[k]) != static_cast<int>(k) + 1)
        return "a foundation is not ace upwards in one suit";
    if (!top.empty()) {
      if (suitUsed[static_cast<size_t>(Suit(top[0]))]) return "two foundations hold one suit";
      suitUsed[static_cast<size_t>(Suit(top[0]))] = true;
    }
  }
  // The same limit as Search::kTalonRoom, the fixed array that holds both piles.
  if (p.stock.size() + p.waste.size() > 24) return "stock and waste hold more than 24 cards";
  return {};
}

Result Solve(const Position& start, const Budget& budget) {
  Result result;
  // Must come before the Search is built, since its state uses fixed-size arrays. The untouched
  // result already reads undecided, with no moves.
  if (!CheckPosition(start).empty()) return result;
  Search search(start, budget);
  result.outcome = search.Run(result.moves);
  result.positions = search.Positions();
  if (result.outcome != Outcome::Won) result.moves.clear();
  return result;
}

}  // namespace solver
