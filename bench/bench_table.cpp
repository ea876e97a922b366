// Frame cost of the card table's logic alone (no drawing, no sound, no
// effects): during an auto-complete and during a deal, with heap allocations
// counted per frame once the pools are warm.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardTablo.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The table's logic only: no sound, effect or pop-up is played.
class QuietServices : public TableServices {
 public:
  UIGamePlay* gamePlay = nullptr;
  void PlaySfx(ESound_FX) override {}
  void PlaySlect() override {}
  void StartFx(EFx, engine::SceneObject*) override {}
  void StartUIFx(EFx, engine::Vec3) override {}
  void GameCompleteEffect() override {}
  void OpenBox(const std::string&, const std::string&, const std::string&, std::function<void(bool)>) override {}
  void OpenShop(EShopTab) override {}
  void OpenGameOption() override {}
  void PopNoti(const std::string&) override {}
  engine::Color GetCardNumColor(ECardFront, ECard) override { return engine::Color::Black(); }
  engine::Color GetSimbolBColor(ECardFront, ECard) override { return engine::Color::Black(); }
  UIGamePlay* GamePlay() override { return gamePlay; }
};

// The play screen that the game manager hands a finished hand to: the benchmark deals the next one itself.
class BenchPlayScreen : public UIGamePlay {
 public:
  engine::Routine EndPlay() override { co_return; }
};

struct TableScene {
  std::unique_ptr<engine::Engine> engine;
  QuietServices services;
  CardManager* table = nullptr;
  UIGamePlay* gamePlay = nullptr;

  TableScene() {
    engine::Log::SetConsole(false);
    engine = std::make_unique<engine::Engine>();
    engine->SetScreenSize({1080, 1920});
    engine->random().Seed(11);
    RegisterCardTemplate(engine->templates());
    RegisterTabloTemplates(engine->templates());
    GameManager::instance().playerData.InitCurrency();
    GameManager::instance().playerData.SetTutorialStep(3);
    gamePlay = engine->uiRoot().AddChild<BenchPlayScreen>();
    gamePlay->step = EGameStep::Play;
    engine->uiRoot().AddChild<UIManager>()->GamePlay = gamePlay;  // where the game manager finds it
    services.gamePlay = gamePlay;
    table = engine->uiRoot().AddChild<CardManager>();
    table->SetServices(&services);
    table->Build(engine->interfaceCamera().logicalWidth());
    table->Init();
    table->SetActive(true);
  }

  // Every suit to its nine on the foundations, the rest face up in the
  // columns, two cards in the stock: auto-complete has 16 cards to move.
  void LayOutEndGame() {
    LocalCardData& hand = GameManager::instance().playerData.GetPlayCardData();
    hand.Clear();
    std::vector<CardData>* tops[4] = {&hand.top_1, &hand.top_2, &hand.top_3, &hand.top_4};
    std::vector<CardData>* fields[7] = {&hand.field_1, &hand.field_2, &hand.field_3, &hand.field_4,
                                        &hand.field_5, &hand.field_6, &hand.field_7};
    int column = 0;
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 0; rank < 13; ++rank) {
        CardData d(static_cast<ECard>(suit * 13 + rank));
        d.Open();
        if (rank < 9) {
          tops[suit]->push_back(d);
        } else if (suit == 3 && rank >= 11) {
          d.Close();
          hand.remain.push_back(d);
        } else {
          fields[column++ % 7]->push_back(d);
        }
      }
    }
    table->LoadPlayData();
    table->EndCardDrag();
  }
};

void BM_TableAutoComplete(benchmark::State& state) {
  TableScene scene;
  engine::Engine& e = *scene.engine;
  auto start = [&] {
    scene.LayOutEndGame();
    scene.table->AutoComplete();
  };
  // Warm-up: one whole auto-complete and its celebration fill every pool.
  start();
  for (int i = 0; i < 300; ++i) e.Step(kFrame);

  start();
  uint64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    if (!scene.table->IsRoutineRunning()) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    const int64_t before = heap::Allocations();
    e.Step(kFrame);
    allocations += heap::Allocations() - before;
    ++frames;
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_TableAutoComplete)->Unit(benchmark::kMicrosecond);

void BM_TableDeal(benchmark::State& state) {
  TableScene scene;
  engine::Engine& e = *scene.engine;
  scene.table->NewGame();
  for (int i = 0; i < 300; ++i) e.Step(kFrame);

  uint64_t frames = 0, allocations = 0, deals = 0, startAllocations = 0;
  heap::TraceBegin();
  for (auto _ : state) {
    if (!scene.table->IsRoutineRunning()) {
      // A new deal: what starting it costs is counted apart from the frames.
      state.PauseTiming();
      heap::TracePause();
      const int64_t before = heap::Allocations();
      scene.table->ClearAllObject();
      scene.table->NewGame();
      startAllocations += heap::Allocations() - before;
      ++deals;
      heap::TraceResume();
      state.ResumeTiming();
    }
    const int64_t before = heap::Allocations();
    e.Step(kFrame);
    allocations += heap::Allocations() - before;
    ++frames;
  }
  heap::TraceEnd("table deal frames");
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs_per_deal_start"] =
      deals ? static_cast<double>(startAllocations) / static_cast<double>(deals) : 0;
}
BENCHMARK(BM_TableDeal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
