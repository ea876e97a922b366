// Frame cost of the interface's effects and sounds: 50 effects playing (every
// kind, interface and world, restarted as they end) and 20 sounds in use
// (restarted as they end), with heap allocations counted per frame after a
// warm-up in which the pools reach their size.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "AllocationCounter.h"
#include "audiovisual/AddCurrencyEffect.h"
#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "table/UIGamePlay.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpManager.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

namespace {

// The mix that plays at once: what a won hand on a busy island looks like.
constexpr EFx kUiEffects[] = {EFx::FireCrecker, EFx::FlyStar,          EFx::PopFish,
                              EFx::Click,       EFx::WhiteBox,         EFx::ButtomDealFine,
                              EFx::AddCurrency, EFx::GetCurrency_Fish, EFx::GetCurrency_Heart};
constexpr EFx kWorldEffects[] = {EFx::WaterBubble, EFx::FogCloud, EFx::FallingFish, EFx::PriestEffect,
                                 EFx::Dust,        EFx::BoxNote,  EFx::BoxHeart,    EFx::PopDust,
                                 EFx::FlyBalloon,  EFx::FlyHeart, EFx::BoxAnnoying, EFx::BoxExclamation};
constexpr int kEffects = 50;
constexpr int kSounds = 20;

struct Scene {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  EffectManager* fx = nullptr;

  Scene() {
    engine::Log::SetConsole(false);
    auto& e = *engine;
    e.random().Seed(7);
    RegisterUITemplates(e.templates());
    RegisterEffectTemplates(e.templates());
    RegisterSoundTemplates(e.templates());
    LanguageTables::Load(e);
    UIManager* ui = BuildInterfaceRoot(e);
    fx = e.root().AddChild<EffectManager>();
    // A play screen with its fish and heart counters, so flying currency has somewhere to go.
    auto* gamePlay = e.uiRoot().AddChild<UIGamePlay>();
    auto* menu = gamePlay->AddChild<UICurrencyTopMenu>();
    menu->fish = menu->AddChild<UICurrency>("Fish");
    menu->fish->SetLocalPosition({-150, 580, 0});
    menu->heart = menu->AddChild<UICurrency>("Heart");
    menu->heart->SetLocalPosition({150, 580, 0});
    gamePlay->currency = menu;
    ui->GamePlay = gamePlay;
    SoundManager::instance().PlayBGM(ESound_BGM::main);
  }

  // Keeps 50 effects and 20 sounds going: whatever ended is started again.
  // Slot i always plays the same kind, so each kind's pool has a fixed
  // high-water mark that the warm-up reaches.
  static EFx KindOfSlot(int i) {
    return i % 2 == 0 ? kUiEffects[static_cast<size_t>(i / 2) % std::size(kUiEffects)]
                      : kWorldEffects[static_cast<size_t>(i / 2) % std::size(kWorldEffects)];
  }
  void KeepBusy() {
    // How many of each kind still play; the rest of each kind's slots start again.
    std::array<int, 32> missing{};
    for (int i = 0; i < kEffects; ++i) ++missing[static_cast<size_t>(KindOfSlot(i))];
    for (Effect* e : fx->pool) {
      if (!e->Active()) continue;
      // Speech boxes and bubbles stay until ended: end them now and then.
      if (engine->random().Range(0, 240) == 0) e->EndEffect();
      --missing[static_cast<size_t>(e->Fx())];
    }
    for (int i = 0; i < kEffects; ++i) {
      const EFx which = KindOfSlot(i);
      int& left = missing[static_cast<size_t>(which)];
      if (left <= 0) continue;
      --left;
      if (i % 2 == 0) {
        const engine::Vec3 at{static_cast<float>(engine->random().Range(-300, 300)),
                              static_cast<float>(engine->random().Range(-500, 500)), 0};
        if (which == EFx::AddCurrency)
          fx->StartAddCurrencyFx(ECurrency::Fish, i, at);
        else
          fx->StartUIFx(which, at);
      } else {
        fx->StartFx(which, engine::Vec3{engine->random().Range(-3.0f, 3.0f), engine->random().Range(-4.0f, 4.0f), 0});
      }
    }
    SoundManager& sound = SoundManager::instance();
    int inUse = 0;
    for (const PlaySound* p : sound.AudioPool) inUse += p->IsUse() && p != sound.sound_BGM;
    for (; inUse < kSounds; ++inUse) {
      const int pick = engine->random().Range(0, 3);
      if (pick == 0)
        sound.PlaySlect();
      else if (pick == 1)
        sound.PlayCat();
      else
        sound.PlaySfx(ESound_FX::Coin_Change);
    }
  }

  // One frame; answers how many effects and sounds it started with.
  void Frame(int* effects = nullptr, int* sounds = nullptr) {
    KeepBusy();
    if (effects) *effects = EffectsPlaying();
    if (sounds) *sounds = SoundsInUse();
    engine->Step(1.0 / 60);
    engine->BuildDrawList();
  }

  int EffectsPlaying() const {
    int n = 0;
    for (const Effect* e : fx->pool) n += e->Active();
    return n;
  }
  int SoundsInUse() const {
    int n = 0;
    for (const PlaySound* p : SoundManager::instance().AudioPool) n += p->IsUse();
    return n;
  }
};

void BM_EffectsAndSoundsFrame(benchmark::State& state) {
  Scene scene;
  // Warm-up: every kind has played several times over, pools and lists are at size.
  for (int i = 0; i < 4000; ++i) scene.Frame();
  uint64_t frames = 0;
  int64_t effectsSeen = 0, soundsSeen = 0;
  const int64_t allocationsBefore = heap::Allocations();
  for (auto _ : state) {
    int effects = 0, sounds = 0;
    scene.Frame(&effects, &sounds);
    effectsSeen += effects;
    soundsSeen += sounds;
    ++frames;
  }
  const uint64_t allocations = heap::Allocations() - allocationsBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs_total"] = static_cast<double>(allocations);
  state.counters["effects_playing"] = static_cast<double>(effectsSeen) / static_cast<double>(frames);
  state.counters["sounds_in_use"] = static_cast<double>(soundsSeen) / static_cast<double>(frames);
  state.counters["effect_objects"] = static_cast<double>(scene.fx->pool.size());
  state.counters["draw_commands"] = static_cast<double>(scene.engine->lastDrawList().commands.size());
}
BENCHMARK(BM_EffectsAndSoundsFrame)->Unit(benchmark::kMicrosecond);

// Opening and closing a message box over and over: the pooled box is reused.
void BM_MessageBoxOpenClose(benchmark::State& state) {
  Scene scene;
  PopUpManager* popUps = UIManager::instance().PopUpMgr;
  const std::string text = "Leave Solitaire Isle?", yes = "Yes", no = "No";
  for (int i = 0; i < 20; ++i) {
    popUps->OpenBox(text, yes, no, nullptr);
    popUps->ClearAllPopup();
    scene.engine->Step(1.0 / 60);
  }
  uint64_t rounds = 0;
  const int64_t allocationsBefore = heap::Allocations();
  for (auto _ : state) {
    popUps->OpenBox(text, yes, no, nullptr);
    scene.engine->Step(1.0 / 60);
    popUps->ClearAllPopup();
    ++rounds;
  }
  state.counters["allocs_per_open"] =
      static_cast<double>(heap::Allocations() - allocationsBefore) / static_cast<double>(rounds);
  state.counters["boxes"] = static_cast<double>(popUps->pool.size());
}
BENCHMARK(BM_MessageBoxOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
