/*
 * Keeps a solver-proved hand in reserve and falls back to the pool when there is none. Prepare
 * shuffles candidates on the calling thread and hands copies to a background job, which answers
 * with the index of the first one proved won. Collect later turns that index into the ready deck,
 * and Take hands it out once. NextDeck ties these together and starts the next round each time.
 * Every job carries a serial number, so that an answer about replaced candidates is not applied to
 * the current ones.
 */
#include "table/WinnableDeals.h"

#include <fmt/format.h>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "table/CardDifficult.h"
#include "table/CardManager.h"
#include "table/WinnableDealPool.h"

namespace {

constexpr int kStock = 24;
// 52 - 24 = 28 cards, which is 1 + 2 + ... + 7 for the seven columns.
constexpr int kColumnCards = solver::kDeckSize - kStock;

}  // namespace

WinnableDeals::~WinnableDeals() {
  task_.Shutdown();
}

double WinnableDeals::Budget() {
  // Lets the class be used without a running engine, where there are no settings to read.
  if (!engine::Engine::Exists()) return kSecondsPerShuffle;
  return engine::Engine::Get().settings().GetNumber("deals.winnableSeconds", kSecondsPerShuffle);
}

// A deck shorter than 52 cards leaves the remaining places at card id 0, so callers should pass a
// full deck.
solver::Deal WinnableDeals::ToDeal(const std::vector<CardData>& deck) {
  solver::Deal deal{};
  for (int i = 0; i < solver::kDeckSize && i < static_cast<int>(deck.size()); ++i) {
    const auto id = static_cast<solver::CardId>(deck[static_cast<size_t>(i)].GetNum());
    // Deck places 0 to 23 are the stock and go to deal places 28 to 51; deck places 24 to 51 are
    // the columns and go to 0 to 27.
    const int at = i < kStock ? kColumnCards + i : i - kStock;
    deal[static_cast<size_t>(at)] = id;
  }
  return deal;
}

std::vector<CardData> WinnableDeals::ToDeck(const solver::Deal& deal) {
  std::vector<CardData> deck;
  deck.reserve(solver::kDeckSize);
  for (int i = 0; i < solver::kDeckSize; ++i) {
    // The same index rule as in ToDeal, read the other way, so converting a full deck there and
    // back keeps its order.
    const int at = i < kStock ? kColumnCards + i : i - kStock;
    deck.emplace_back(static_cast<ECard>(deal[static_cast<size_t>(at)]));
  }
  return deck;
}

// Tries the deals in order, so the lowest proved index wins. The time limit applies to each deal:
// six at 0.25 seconds can take about 1.5 seconds. A deal left undecided is passed over just like a
// lost one.
int WinnableDeals::FirstProvedWon(const std::vector<solver::Deal>& deals, int draw, double seconds,
                                  std::stop_token stop) {
  // No time at all proves nothing.
  if (seconds <= 0) return -1;
  solver::Budget budget;
  budget.seconds = seconds;
  budget.tableBytes = kTableBytes;
  for (size_t i = 0; i < deals.size(); ++i) {
    // Looked at between deals and not passed to Solve, so a stop request may have to wait for the
    // current deal's budget to run out.
    if (stop.stop_requested()) return -1;
    if (solver::Solve(solver::DealPosition(deals[i], draw), budget).outcome == solver::Outcome::Won)
      return static_cast<int>(i);
  }
  return -1;
}

void WinnableDeals::Prepare(CardManager& table, int draw) {
  // Takes in a finished answer first, so that the two tests below see the current state and do not
  // deal again needlessly.
  Collect();
  if (ready_ && readyDraw_ == draw) return;
  if (proving_ && candidatesDraw_ == draw) return;
  // Reached when nothing suitable is ready or under way. Candidates being proved for another draw
  // count are dropped here, and the new serial makes their late answer void.
  candidates_.clear();
  std::vector<solver::Deal> deals;
  for (int k = 0; k < kAttempts; ++k) {
    std::vector<CardData> fresh = CardManager::NewDeckData();
    std::vector<CardData> deck = table.Shuffle(fresh, 0);
    // Adjusts the deck before it is converted, so that the solver proves exactly the hand that
    // will be dealt.
    table.difficult->CheckDifficult(deck);
    // Converted before the deck is moved away on the next line. Both lists grow together because
    // the answer is an index that must mean the same hand in each.
    deals.push_back(ToDeal(deck));
    candidates_.push_back(std::move(deck));
  }
  candidatesDraw_ = draw;
  proving_ = true;
  // If job 4 is replaced by job 5, an answer marked 4 no longer matches serial_ and Collect skips
  // it.
  const unsigned serial = ++serial_;
  const double seconds = Budget();
  // The job owns its deals and takes the other values by copy. It touches no member, so
  // candidates_ can change on the main thread while it runs.
  task_.Start([deals = std::move(deals), draw, seconds, serial](std::stop_token stop) {
    return Answer{serial, FirstProvedWon(deals, draw, seconds, stop)};
  });
  // Picks up an answer that is already there when Start returns.
  Collect();
}

void WinnableDeals::Collect() {
  // Empties the queue of answers, since an outdated one may come before the current one.
  while (std::optional<Answer> answer = task_.TakeResult()) {
    if (answer->serial != serial_) continue;  // about candidates since replaced
    // Cleared on failure too; otherwise Prepare would take the round as still running and start no
    // other for this draw count.
    proving_ = false;
    if (answer->won < 0) {
      GameDefine::Log(EDebugType::Normal,
                      fmt::format("Winnable deal: no shuffle of {0} proved won; the pool stands in", kAttempts));
      continue;
    }
    // Uses the kept deck itself, so no conversion back from the solver's form is needed.
    ready_ = candidates_[static_cast<size_t>(answer->won)];
    readyDraw_ = candidatesDraw_;
  }
}

std::optional<std::vector<CardData>> WinnableDeals::Take(int draw) {
  Collect();
  // A hand proved for another draw count stays in place, because a proof for one draw mode says
  // nothing about the other.
  if (!ready_ || readyDraw_ != draw) return std::nullopt;
  std::optional<std::vector<CardData>> deck = std::move(ready_);
  // Moving out of an optional leaves it holding an emptied deck, so without the reset the next
  // Take would return that.
  ready_.reset();
  return deck;
}

// Tries the proved hand, then a pool deal, then a plain shuffle with no proof behind it, so a deck
// is returned in every case. LastWasProved is true for the first source alone, although pool deals
// are winnable too.
std::vector<CardData> WinnableDeals::NextDeck(CardManager& table, int draw) {
  std::optional<std::vector<CardData>> deck = Take(draw);
  lastProved_ = deck.has_value();
  if (!deck) deck = PoolDeck();
  if (!deck) {
    std::vector<CardData> fresh = CardManager::NewDeckData();
    deck = table.Shuffle(fresh, 0);
  }
  // Must follow Take: while the ready hand was still held, Prepare would return at once and no new
  // hand would be started.
  Prepare(table, draw);
  return std::move(*deck);
}

std::optional<std::vector<CardData>> WinnableDeals::PoolDeck() {
  const int pick = engine::Engine::Get().random().Range(0, static_cast<int>(winnablepool::kPoolSize));
  const std::optional<solver::Deal> deal = solver::ParseDeal(winnablepool::kDeals[static_cast<size_t>(pick)]);
  // A line that cannot be parsed is logged, and the empty result sends NextDeck on to its plain
  // shuffle.
  if (!deal) {
    GameDefine::Log(EDebugType::Error, fmt::format("Winnable deal pool: line {0} is not a deal", pick));
    return std::nullopt;
  }
  return ToDeck(*deal);
}
