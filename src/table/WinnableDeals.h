#pragma once
// WinnableDeals: keeps one new hand ready that the solver has proved can be
// won, so that a player who asks for winnable deals never waits for one.
//
// The candidates are dealt as every new hand is (a shuffle, then the deal
// adjustment), on the main thread with the engine's random source; a worker
// thread then tries them in turn, each within a budget, and keeps the first
// one proved won. When none is (lost, or undecided in its budget), or when
// the table needs a hand before the answer is in, the hand comes from a
// built-in pool of deals proved winnable in both draw modes.

#include <atomic>
#include <optional>
#include <vector>

#include "data/CardData.h"
#include "engine/BackgroundTask.h"
#include "solver/DealText.h"

class CardManager;

class WinnableDeals {
 public:
  // Shuffles tried for one hand before the pool is used.
  static constexpr int kAttempts = 6;
  // The solver's time for one shuffle (the setting "deals.winnableSeconds" overrides it).
  static constexpr double kSecondsPerShuffle = 0.25;
  // The solver's room for one shuffle.
  static constexpr size_t kTableBytes = size_t{16} << 20;

  WinnableDeals() = default;
  ~WinnableDeals();
  WinnableDeals(const WinnableDeals&) = delete;
  WinnableDeals& operator=(const WinnableDeals&) = delete;

  // Deals the candidates of the next hand for `draw` cards a tap and starts
  // proving them; nothing when a hand for `draw` is ready or being proved.
  void Prepare(CardManager& table, int draw);
  // The deck of a new hand for `draw` cards a tap: the proved one when it is
  // ready, else one of the pool. Never waits. The next hand is then prepared.
  std::vector<CardData> NextDeck(CardManager& table, int draw);
  // The proved hand for `draw`, taken; none while none is ready.
  std::optional<std::vector<CardData>> Take(int draw);
  // Where the last deck of NextDeck came from.
  bool LastWasProved() const { return lastProved_; }

  // Blocks until the worker is idle (tests and benchmarks, never the frame).
  void Wait() { task_.Wait(); }
  bool Busy() const { return task_.Busy(); }

  // A deal of the built-in pool, chosen with the engine's random source, as a deck.
  static std::optional<std::vector<CardData>> PoolDeck();
  // The deal line's order (columns, then the stock) and the table's deck order (stock, then columns).
  static solver::Deal ToDeal(const std::vector<CardData>& deck);
  static std::vector<CardData> ToDeck(const solver::Deal& deal);
  // The first candidate proved won within `seconds` each, or -1. Runs on any thread.
  static int FirstProvedWon(const std::vector<solver::Deal>& deals, int draw, double seconds,
                            std::stop_token stop = {});

 private:
  struct Answer {
    unsigned serial = 0;
    int won = -1;  // the index of the proved candidate, or -1
  };
  void Collect();
  static double Budget();

  engine::BackgroundTask<Answer> task_;
  std::vector<std::vector<CardData>> candidates_;
  int candidatesDraw_ = 0;
  unsigned serial_ = 0;   // the candidates being proved
  bool proving_ = false;  // an answer about them is awaited
  std::optional<std::vector<CardData>> ready_;
  int readyDraw_ = 0;
  bool lastProved_ = false;
};
