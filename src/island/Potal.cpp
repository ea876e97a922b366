#include "island/Potal.h"

#include <algorithm>
#include <cmath>

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "island/WorldCamera.h"
#include "ui/TutorialManager.h"

// --- the balloon ---------------------------------------------------------------------------------

Balloon::Balloon() : engine::SceneObject("Balloon") {
  // Its sway is scenery, drawn at the ambient rate like the sea.
  SetAmbient(true);
  body = AddChild<engine::SceneObject>("body");
  auto* sprite = body->AddChild<engine::WorldSprite>("img", "island_balloon");
  sprite->SetSize({0.7f, 0.9f});
  sprite->SetSortingOrder(IslandArt::kFogOrder - 10);
  img.push_back(sprite);
}

void Balloon::Init() {
  ImgAlpha(0);
  body->SetLocalPosition(DefaultPos);
  anim.clear();
  fxLoop = false;
  SetActive(false);
}

void Balloon::ImgAlpha(float _alpha) {
  for (engine::WorldSprite* s : img) s->SetAlpha(_alpha);
}

void Balloon::Update() {
  // It sways while it hangs: down from the sky on "Come", up and away on "Out".
  clock_ += engine().time().deltaTime();
  engine::Vec3 p = DefaultPos;
  p.y += 0.05f * std::sin(clock_ * 1.5f);
  p.x += 0.03f * std::sin(clock_ * 0.7f);
  body->SetLocalPosition(p);
}

engine::Routine Balloon::ProcessFade(float _from, float _to, float _duration) {
  if (img.empty()) co_return;
  float elapsed = 0;
  while (elapsed < _duration) {
    elapsed += engine().time().deltaTime();
    ImgAlpha(_from + (_to - _from) * std::min(1.f, elapsed / _duration));
    co_await engine::NextFrame();
  }
  ImgAlpha(_to);
}

engine::Routine Balloon::ProcessBalloonMove(bool _come) {
  if (_come) {
    body->SetLocalPosition(DefaultPos);
    anim = "Come";
    co_await ProcessFade(0, 1, kFadeSeconds);
    fxLoop = true;
    co_await GameDefine::WaitForRoughTime(kHangSeconds);
    fxLoop = false;
  } else {
    anim = "Out";
    fxLoop = true;
    co_await GameDefine::WaitForRoughTime(kHangSeconds);
    fxLoop = false;
    co_await ProcessFade(1, 0, kFadeSeconds);
    body->SetLocalPosition(DefaultPos);
  }
}

// --- the portal ----------------------------------------------------------------------------------

Potal::Potal() : engine::SceneObject("Potal") {
  balloon = AddChild<Balloon>();
  balloon->SetActive(false);
}

void Potal::Init() {
  balloon->Init();
}

CharacterManager* Potal::Characters() const {
  if (characters) return characters;
  return GameManager::IsValid() ? GameManager::instance().CharMgr : nullptr;
}

MapManager* Potal::Map() const {
  if (map) return map;
  return GameManager::IsValid() ? GameManager::instance().MapMgr : nullptr;
}

PlayerData* Potal::Player() const {
  if (player) return player;
  return GameManager::IsValid() ? &GameManager::instance().playerData : nullptr;
}

void Potal::StartPotalReady() {
  StopAllRoutines();
  balloon->StopAllRoutines();
  if (doing) balloon->Init();
  doing = false;
  // The portal's and the cat's tutorial scenes wait for a visit: one comes at once.
  if (const PlayerData* p = Player(); p && (p->TutorialStep() == 4 || p->TutorialStep() == 5)) ForceMode = true;
  StartRoutine(ProcessPotalReady(), "ProcessPotalReady");
}

bool Potal::IsUsable() const {
  const PlayerData* p = Player();
  return p && p->TutorialStep() > 3;
}

bool Potal::IsPotalTime() {
  const int64_t now = engine().localClock().NowTicks();
  if (engine::ticks::ToDateTime(now).minute % 15 != 0) return false;
  // The quarter hour itself is remembered: the same minute an hour later is a new slot.
  const int64_t slot = now / (15 * engine::ticks::kPerMinute);
  if (slot == potalTime) return false;
  potalTime = slot;
  return true;
}

bool Potal::StillArriving(const NormalCat* _cat) {
  return _cat->Active() && (_cat->state == EState::Moving || _cat->state == EState::None);
}

NormalCat* Potal::TutorialCatOf(const std::vector<NormalCat*>& _arrivals) {
  if (!_arrivals.empty()) {
    for (NormalCat* cat : _arrivals)
      if (cat->Active() && !StillArriving(cat)) return cat;
    return nullptr;
  }
  // A full island with nobody leaving brings no newcomer: a cat already there takes the part.
  CharacterManager* cats = Characters();
  if (!cats) return nullptr;
  for (NormalCat* cat : cats->normalPool)
    if (cat->Active() && (cat->state == EState::Normal || cat->state == EState::Moving) &&
        std::find(departing_.begin(), departing_.end(), cat) == departing_.end())
      return cat;
  return nullptr;
}

int Potal::DepartureCount(int _saved) {
  return std::clamp(_saved / 10, 1, 10);
}

engine::Routine Potal::ProcessPotalReady() {
  while (true) {
    if (IsUsable() && (ForceMode || IsPotalTime())) {
      // The visit takes the request when it starts, so one made during it brings the next.
      if (!doing) co_await ProcessPotal();
    }
    co_await engine::WaitSeconds(kCheckSeconds);
  }
}

void Potal::ReserveForVisit(int _saved, int _limit) {
  // Cats for the limit (it grows with the island) are pooled before the balloon comes.
  if (CharacterManager* cats = Characters()) cats->ReservePoolFor(_limit);
  // The walkers' effects wait ready too: dust for all, a mark over each leaver, a note over each newcomer.
  const int leavers = DepartureCount(_saved);
  const int newcomers = std::max(0, leavers + _limit - _saved);
  if (GameManager::IsValid() && GameManager::instance().EffectMgr) {
    EffectManager& fx = *GameManager::instance().EffectMgr;
    fx.ReserveIdle(EFx::Dust, leavers + newcomers);
    fx.ReserveIdle(EFx::BoxExclamation, leavers);
    fx.ReserveIdle(EFx::BoxNote, newcomers);
  }
  departing_.reserve(static_cast<size_t>(leavers));
  arriving_.reserve(static_cast<size_t>(newcomers));
  if (MapManager* m = Map()) m->OpenNodeList(true, targets_);
}

engine::Routine Potal::ProcessPotal() {
  CharacterManager* cats = Characters();
  MapManager* m = Map();
  PlayerData* p = Player();
  if (!cats || !m || !p) co_return;
  const int saved = static_cast<int>(cats->SavedCats().size());
  const int limit = m->GetMaxCatCount();
  // A request made from here on asks for another visit after this one.
  ForceMode = false;
  if (limit == 0) co_return;
  ReserveForVisit(saved, limit);
  doing = true;
  ++visits;
  balloon->SetActive(true);
  co_await engine::NextFrame();
  co_await balloon->StartRoutine(balloon->ProcessBalloonMove(true), "ProcessBalloonMove");
  GameManager* game = GameManager::IsValid() ? &GameManager::instance() : nullptr;
  TutorialManager* tutorial =
      game && game->TutorialMgr && game->TutorialMgr->activeInHierarchy() ? game->TutorialMgr : nullptr;
  if (tutorial && p->TutorialStep() == 4) {
    if (game->WorldCam) game->WorldCam->CameraAniMove(balloon->position(), kTutorialZoom, kTutorialCameraTime);
    co_await tutorial->StartRoutine(tutorial->ProcessTutorial_Potal(), "ProcessTutorial_Potal");
  }

  // Only cats that can walk away now: a held, falling or arriving cat would never reach the portal.
  const int n = DepartureCount(saved);
  const std::vector<NormalCat*>& drawn = cats->GetRandomDepartableCats(n);
  departing_.assign(drawn.begin(), drawn.end());
  // Newcomers make up the limit for the cats that actually leave.
  const int newcomers = static_cast<int>(departing_.size()) + limit - saved;
  arriving_.clear();
  for (int i = 0; i < newcomers; ++i) {
    NormalCat* cat = cats->NewNormalCat();
    if (!cat) break;
    cat->PlaceAt(Node ? Node->position() : position());
    cat->state = EState::None;
    cat->ChangeAnimState(EAnimation::Normal);
    arriving_.push_back(cat);
  }
  for (NormalCat* cat : departing_) std::erase(cats->SavedCats(), static_cast<int32_t>(cat->GetID()));
  cats->AddFindCatId(departing_);
  if (game) game->SaveIslandRecords();

  for (NormalCat* cat : departing_) {
    if (game && game->InputMgr && game->InputMgr->touchCat == cat) game->InputMgr->touchCat = nullptr;
    cat->DepartAction();
    co_await GameDefine::WaitForRoughTime(engine().random().Range(0.2f, 1.0f));
  }
  m->OpenNodeList(true, targets_);
  for (NormalCat* cat : arriving_) {
    SoundManager::instance().PlayCat();
    if (!targets_.empty())
      cat->ArriveAction(targets_[static_cast<size_t>(engine().random().Range(0, static_cast<int>(targets_.size())))]);
    co_await GameDefine::WaitForRoughTime(0.5f);
  }
  if (tutorial && p->TutorialStep() == 5) {
    // The heart goes to the newcomer that comes to a stop first, in view of the portal where the
    // camera is, not to the first out of it, which may be walking on to the far end of the island.
    // A newcomer that cannot walk (no target) does not hold the scene back.
    co_await engine::WaitUntil([this] {
      return TutorialCatOf(arriving_) || std::none_of(arriving_.begin(), arriving_.end(), [](NormalCat* cat) {
               return StillArriving(cat) && cat->state == EState::Moving;
             });
    });
    if (NormalCat* cat = TutorialCatOf(arriving_))
      co_await tutorial->StartRoutine(tutorial->ProcessTutorial_Cat(cat), "ProcessTutorial_Cat");
    else
      GameDefine::Log(EDebugType::Warning, "Potal: no cat for the heart tutorial in this visit");
  }
  lastDeparted = static_cast<int32_t>(departing_.size());
  lastArrived = static_cast<int32_t>(arriving_.size());

  while (true) {
    bool all = true;
    for (NormalCat* cat : departing_) all = all && cat->state == EState::None;
    co_await GameDefine::WaitForRoughTime(1);
    if (all) break;
  }
  cats->RemoveNormalCats(departing_);
  departing_.clear();

  co_await balloon->StartRoutine(balloon->ProcessBalloonMove(false), "ProcessBalloonMove");
  balloon->SetActive(false);
  co_await engine::NextFrame();
  doing = false;
}
