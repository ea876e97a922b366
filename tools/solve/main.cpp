// solitaire-solve: decides hands with the solver and prints one CSV line each:
//   seed,draw,result,ms,deal,moves
// Hands come from seeds (dealt as the table shuffles a new hand, before the
// deal adjustment), from a file of deals, or from a player's saved hand.

#include <CLI/CLI.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "data/DataString.h"
#include "data/LocalCardData.h"
#include "engine/PreferenceStore.h"
#include "solver/DealText.h"
#include "solver/Solver.h"
#include "solve/SeededDeal.h"

namespace {

using solver::CardId;
using solver::Deal;
using solvetool::FromDeckOrder;
using solvetool::SeededDeal;

// Keeps the pile's order, so index 0 of the result is index 0 of the saved pile. Whether a card
// lies open is dropped here, and SavedPosition recovers that for the columns separately.
std::vector<CardId> Ids(const std::vector<CardData>& pile) {
  std::vector<CardId> ids;
  for (const CardData& d : pile) ids.push_back(static_cast<CardId>(d.GetNum()));
  return ids;
}

// The saved hand of a data folder, or the reason there is none.
// `deal` becomes the hand's deal as dealt, when it is stored whole.
std::optional<solver::Position> SavedPosition(const std::string& dataDir, std::string& deal, std::string& why) {
  engine::PreferenceStore store;
  if (!store.Open(dataDir)) {
    why = "cannot open the preference store in " + dataDir;
    return std::nullopt;
  }
  const std::optional<std::string> text = store.GetString("CardData");
  // A missing entry and a text that doesn't convert both end as nullopt, so the single test below
  // covers them along with a hand that fails IsValid.
  std::optional<LocalCardData> hand = text ? GameDefine::StringToData<LocalCardData>(*text) : std::nullopt;
  if (!hand || !hand->IsValid()) {
    why = "no saved hand in " + dataDir;
    return std::nullopt;
  }
  // FromDeckOrder copies from fixed offsets and needs a full deck, hence the size test. Otherwise
  // `deal` keeps the caller's value, an empty string from main, and the CSV's deal field stays
  // empty while the hand is still solved.
  if (hand->deck.size() == solver::kDeckSize) deal = solver::DealText(FromDeckOrder(Ids(hand->deck)));
  solver::Position p;
  p.draw = hand->threeCard ? 3 : 1;
  // Pointers let the loops below walk the separately named piles by index without copying them.
  const std::array<const std::vector<CardData>*, 7> fields = {&hand->field_1, &hand->field_2, &hand->field_3,
                                                              &hand->field_4, &hand->field_5, &hand->field_6,
                                                              &hand->field_7};
  const std::array<const std::vector<CardData>*, 4> tops = {&hand->top_1, &hand->top_2, &hand->top_3, &hand->top_4};
  for (size_t i = 0; i < 7; ++i) {
    p.columns[i] = Ids(*fields[i]);
    // Counts the closed cards from the start of the column up to the first open one: closed,
    // closed, open, open gives 2. An empty column gives 0, and a fully closed one gives its size.
    int down = 0;
    while (down < static_cast<int>(fields[i]->size()) && !(*fields[i])[static_cast<size_t>(down)].IsOpen()) ++down;
    p.faceDown[i] = down;
  }
  for (size_t i = 0; i < 4; ++i) p.foundations[i] = Ids(*tops[i]);
  p.stock = Ids(hand->remain);
  p.waste = Ids(hand->open);
  // The piles come from stored data, so they are checked before the solver gets them; the fault
  // text becomes part of the reason main prints.
  if (std::string fault = solver::CheckPosition(p); !fault.empty()) {
    why = "the saved hand cannot be decided: " + fault;
    return std::nullopt;
  }
  return p;
}

void PrintLine(const std::string& seed, const solver::Position& p, const std::string& deal, double seconds) {
  solver::Budget budget;
  budget.seconds = seconds;
  // A steady clock can't jump when the system time is changed, and only the Solve call lies
  // between the two readings, so building the text isn't timed.
  const auto begin = std::chrono::steady_clock::now();
  const solver::Result r = solver::Solve(p, budget);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  std::string moves;
  for (const solver::Move& m : r.moves) {
    // Moves are joined with semicolons because a comma would start a new CSV field.
    if (!moves.empty()) moves += ';';
    moves += solver::MoveText(m);
  }
  std::printf("%s,%d,%s,%.3f,%s,%s\n", seed.c_str(), p.draw, std::string(solver::OutcomeName(r.outcome)).c_str(), ms,
              deal.c_str(), moves.c_str());
  // Each result appears as soon as its hand is decided, even through a pipe, where stdout would
  // otherwise be buffered during a long run.
  std::fflush(stdout);
}

// Accepts "7" as 7 to 7 and "3-9" as 3 to 9. Comparing `used` with the length rejects trailing
// text: in "3x-9" stoull stops after 1 character but the dash is at 2. An empty side, as in "5-",
// or a number too large makes stoull throw, which also returns false. The outputs may already be
// changed on failure.
bool ParseRange(const std::string& text, uint64_t& first, uint64_t& last) {
  const size_t dash = text.find('-');
  try {
    size_t used = 0;
    if (dash == std::string::npos) {
      first = last = std::stoull(text, &used);
      return used == text.size();
    }
    first = std::stoull(text.substr(0, dash), &used);
    if (used != dash) return false;
    const std::string tail = text.substr(dash + 1);
    last = std::stoull(tail, &used);
    return used == tail.size() && first <= last;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Decides Klondike hands of Solitaire Isle: won (with the moves), lost, or undecided."};
  int draw = 1;
  std::string seeds, dealsFile, savedDir;
  double budget = 10;
  bool csv = false;
  cli.add_option("--draw", draw, "Cards per tap on the stock")->check(CLI::IsMember({1, 3}));
  auto* seedOption = cli.add_option("--seeds", seeds, "Seeds to deal, A-B (inclusive) or one number");
  auto* dealsOption = cli.add_option("--deals", dealsFile, "A file of deals, 52 card names a line");
  auto* savedOption = cli.add_option("--saved", savedDir, "A data folder whose saved hand is decided");
  // These two calls cover all three pairs, so at most one source of hands can be given.
  seedOption->excludes(dealsOption, savedOption);
  dealsOption->excludes(savedOption);
  cli.add_option("--budget", budget, "Seconds per hand")->check(CLI::PositiveNumber);
  cli.add_flag("--csv", csv, "Print seed,draw,result,ms,deal,moves lines");
  CLI11_PARSE(cli, argc, argv);
  // Exit code 2 marks wrong usage, while 1 is returned when a deals file or saved hand can't be
  // used.
  if (!csv) {
    std::cerr << "only --csv output is offered\n";
    return 2;
  }

  if (!seeds.empty()) {
    uint64_t first = 0, last = 0;
    if (!ParseRange(seeds, first, last)) {
      std::cerr << "--seeds takes A-B with A <= B\n";
      return 2;
    }
    // The end test sits before the increment because `seed <= last` would hold forever if `last`
    // were the largest uint64_t. ParseRange guarantees first <= last, so the break is reached.
    for (uint64_t seed = first;; ++seed) {
      const Deal deal = SeededDeal(seed);
      PrintLine(std::to_string(seed), solver::DealPosition(deal, draw), solver::DealText(deal), budget);
      if (seed == last) break;
    }
    return 0;
  }
  if (!dealsFile.empty()) {
    std::ifstream in(dealsFile);
    if (!in) {
      std::cerr << "cannot read " << dealsFile << "\n";
      return 1;
    }
    std::string line;
    // Blank lines are counted too, since `continue` still runs the increment; the number in the
    // seed field and in errors is therefore the real line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      const std::optional<Deal> deal = solver::ParseDeal(line);
      // The first bad line ends the run, but results for the lines before it have already been
      // printed.
      if (!deal) {
        std::cerr << dealsFile << ":" << number << ": not 52 different card names\n";
        return 1;
      }
      PrintLine(std::to_string(number), solver::DealPosition(*deal, draw), solver::DealText(*deal), budget);
    }
    return 0;
  }
  if (!savedDir.empty()) {
    std::string deal, why;
    const std::optional<solver::Position> p = SavedPosition(savedDir, deal, why);
    if (!p) {
      std::cerr << why << "\n";
      return 1;
    }
    // The draw count comes from the saved hand, so --draw has no effect here.
    PrintLine("saved", *p, deal, budget);
    return 0;
  }
  std::cerr << "one of --seeds, --deals or --saved is needed\n";
  return 2;
}
