// The player data's save and load: the pause save (every record serialised,
// stored and flushed to disk on the calling thread), a frame that carries out
// a requested save (its image written by the store's writer thread), the
// same without the disk, and LoadPlayerData
// from the store; with the stored size of a full player and the heap
// allocations of one save.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "AllocationCounter.h"

namespace {

// A player some weeks in: a hand in progress, a long move history, 30 cats, decorations.
void FillPlayer(PlayerData& p) {
  p.LoadPlayerData();
  p.Data.TutorialStep = 6;
  p.Data.Wins = 9;
  for (int c = 0; c < 7; ++c) p.AddCurrency(static_cast<ECurrency>(c), 1000 * (c + 1));
  LocalCardData& hand = p.CardData;
  std::vector<CardData>* piles[] = {&hand.open,    &hand.remain,  &hand.top_1,   &hand.top_2,   &hand.top_3,
                                    &hand.top_4,   &hand.field_1, &hand.field_2, &hand.field_3, &hand.field_4,
                                    &hand.field_5, &hand.field_6, &hand.field_7};
  for (int card = 0; card < 52; ++card) {
    piles[card % 13]->push_back(CardData(static_cast<ECard>(card)));
    hand.deck.push_back(CardData(static_cast<ECard>(card)));
  }
  hand.point = 240;
  hand.time = 311.5f;
  for (int i = 0; i < 120; ++i)
    p.AddHistory(CardHistory(static_cast<EField>(i % 12), i % 19, EField::Top_2, i % 13, true));
  for (int i = 0; i < 30; ++i) p.GetNormalCatData().push_back(i * 7 % 67);
  for (int f = 0; f < 5; ++f) p.AddDeco(static_cast<ECardFront>(f));
  for (int b = 0; b < 6; ++b) p.AddDeco(static_cast<ECardBack>(b));
  for (int t = 0; t < 8; ++t) p.AddDeco(static_cast<ECardTablo>(t));
  p.SetCurrentLandStep(11);
}

struct Game {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  PlayerData player;

  Game() {
    engine::Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "si-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    engine = std::make_unique<engine::Engine>();
    engine->prefs().Open(dir);
    FillPlayer(player);
    LocalDataManager::instance().SetGameHooks({.PauseSave = [this] { player.SavePlayerData(); }});
  }
  ~Game() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  size_t StoredBytes() const {
    size_t total = 0;
    for (const auto& entry : EnumEntries<LocalDataManager::Key>())
      total += LocalDataManager::instance().SaveData_Get(entry.value).size();
    return total;
  }
};

void BM_PauseSave(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.engine->NotifyPause(true);  // the save and the flush to disk
    game.engine->NotifyPause(false);
  }
  state.counters["stored_bytes"] = static_cast<double>(game.StoredBytes());
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(game.engine->prefs().path()));
}
BENCHMARK(BM_PauseSave)->Unit(benchmark::kMicrosecond);

// A frame that carries out a save the game asked for (a move, a step change,
// a grant): the full save at the end of the frame, then the flush to disk.
void BM_RequestedSaveFrame(benchmark::State& state) {
  Game game;
  const uint64_t before = heap::Allocations();
  for (auto _ : state) {
    LocalDataManager::instance().RequestSave();
    game.engine->Step(1.0 / 60);
  }
  state.counters["allocs_per_save"] =
      static_cast<double>(heap::Allocations() - before) / static_cast<double>(state.iterations());
  if (LocalDataManager::instance().IsSaveDue()) state.SkipWithError("the save was not carried out");
}
BENCHMARK(BM_RequestedSaveFrame)->Unit(benchmark::kMicrosecond);

void BM_SavePlayerDataWithoutDisk(benchmark::State& state) {
  Game game;
  const uint64_t before = heap::Allocations();
  for (auto _ : state) game.player.SavePlayerData();
  state.counters["allocs_per_save"] =
      static_cast<double>(heap::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["stored_bytes"] = static_cast<double>(game.StoredBytes());
}
BENCHMARK(BM_SavePlayerDataWithoutDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerData(benchmark::State& state) {
  Game game;
  game.player.SavePlayerData();
  PlayerData loaded;
  for (auto _ : state) {
    loaded.LoadPlayerData();
    benchmark::DoNotOptimize(loaded);
  }
  if (!(loaded.CardData == game.player.CardData)) state.SkipWithError("the loaded hand differs");
  state.counters["stored_bytes"] = static_cast<double>(game.StoredBytes());
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
