/*
 * Loads the island, shows what the land step allows and plays the effects when parts of it open. A
 * registered builder joins a step table and a graph file into a land; LoadLand hangs an instance
 * under the map and gives it a way to ask for the step; Init then sets up fog, camera bounds and
 * present box. Questions about the island go to the land and get an empty or zero answer without
 * one. Opening effects are routines holding handles, looked up again after a wait, so an element
 * destroyed meanwhile ends its own fade.
 */
#include "island/MapManager.h"

#include <algorithm>

#include "audiovisual/Effect.h"
#include "audiovisual/EffectManager.h"
#include "characters/CharacterManager.h"
#include "characters/Priest.h"
#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "core/ResourcesManager.h"
#include "data/DataBaseManager.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/Altar.h"
#include "island/IslandArt.h"
#include "island/Navi.h"
#include "island/NaviGraphFile.h"
#include "island/NaviLand.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"
#include "island/PresentBalloon.h"
#include "island/PresentBox.h"
#include "island/WorldCamera.h"

namespace {

constexpr const char* kLandFolder = "Prefabs/Land";
constexpr float kOpeningFogTime = 1;
constexpr float kOpeningFadeTime = 0.5f;

// Both sources must load, or the reason is logged and the result is null. The step table comes
// first because its length limits the steps the graph may use.
std::unique_ptr<engine::SceneObject> BuildLand(ELand which) {
  const std::string name(EnumName(which));
  std::optional<DataBase_Step> steps = DataBaseManager::LoadStep(which);
  if (!steps || steps->Count() == 0) {
    GameDefine::Log(EDebugType::Error, "Island " + name + ": no step table, no island");
    return nullptr;
  }
  std::optional<std::string> text = engine::Engine::Get().templates().ReadDataFile("Land/" + name);
  if (!text) {
    GameDefine::Log(EDebugType::Error, "Island " + name + ": no graph file Land/" + name);
    return nullptr;
  }
  std::string error;
  // Steps count from 0, so a table of 13 rows gives a highest step of 12, and an element with step
  // 13 makes the read fail.
  std::unique_ptr<NaviLand> land = NaviGraphFile::Read(*text, steps->Count() - 1, error);
  if (!land) {
    GameDefine::Log(EDebugType::Error, "Island " + name + ": " + error);
    return nullptr;
  }
  land->land = which;
  land->StepData = std::move(*steps);
  return land;
}

}  // namespace

void RegisterLandTemplates(engine::TemplateRegistry& registry) {
  RegisterAltarTemplates(registry);
  registry.Register(std::string(kLandFolder) + "/Land1", [] { return BuildLand(ELand::Land1); });
}

int32_t MapManager::LandStep() const {
  // A set source wins over the player's records. With neither, step 0 still opens the elements
  // whose step is 0.
  if (landStepSource) return landStepSource();
  return GameManager::IsValid() ? GameManager::instance().playerData.CurrentLandStep() : 0;
}

MapManager::MapManager() : engine::SceneObject("MapManager") {
  presentBox = AddChild<PresentBox>();
}

void MapManager::Init() {
  const ELand which = GameManager::IsValid() ? GameManager::instance().playerData.Land() : ELand::Land1;
  LoadLand(which);
  // ShowFogs uses the land without a test, so nothing below may run when loading failed.
  if (!land) return;
  land->Init();
  ShowFogs();
  RefreshCameraRect();
  presentBox->Init();
}

void MapManager::LoadLand(ELand _curLand) {
  // The old land goes first, so a land that cannot be found leaves none rather than the former
  // one.
  Clear();
  Template<NaviLand> found = ResourcesManager::instance().LoadObject<NaviLand>(kLandFolder, EnumName(_curLand));
  if (!found) return;
  land = found.Instantiate(this);  // the map lives under the world, so the land is drawn
  if (!land) return;
  land->map = this;
  // The step is fetched at the time of the call, so the land need not be told when it changes.
  land->landStepSource = [this] { return LandStep(); };
  openRegions_.reserve(land->regions.size());
  if (GameManager::IsValid()) GameManager::instance().LandPotal = land->potal;
}

void MapManager::Clear() {
  // Running effects are stopped before the land they work on is destroyed.
  StopAllRoutines();
  presentBox->balloon->Close();  // its landing point belongs to the land
  if (land) {
    // The game's portal pointer is cleared only while it still names this land's portal; a
    // different one stays.
    if (GameManager::IsValid() && GameManager::instance().LandPotal == land->potal)
      GameManager::instance().LandPotal = nullptr;
    land->Destroy();
  }
  land = nullptr;
}

std::vector<NaviRegion*> MapManager::OpenRegionList() const {
  return land ? land->OpenRegionList() : std::vector<NaviRegion*>{};
}
std::vector<NaviNode*> MapManager::OpenNodeList(bool _bWithBridge) const {
  return land ? land->OpenNodeList(_bWithBridge) : std::vector<NaviNode*>{};
}
void MapManager::OpenRegionList(std::vector<NaviRegion*>& _list) const {
  _list.clear();
  if (land) land->OpenRegionList(_list);
}
void MapManager::OpenNodeList(bool _bWithBridge, std::vector<NaviNode*>& _list) const {
  _list.clear();
  if (land) land->OpenNodeList(_bWithBridge, _list);
}
std::vector<NaviNode*> MapManager::FirstRegionNodeList(bool _bWithBridge) const {
  return land ? land->FirstRegionNodeList(_bWithBridge) : std::vector<NaviNode*>{};
}
// The portal reserves for the limit of the current LandStep, not of `_step`, and does so even when
// no region opened.
NaviRegion* MapManager::Open(int _step) {
  NaviRegion* opened = land ? land->Open(_step) : nullptr;
  // The next visit's cats and effects are made in the frame the island grows, not while they arrive.
  if (land && land->potal && GameManager::IsValid())
    land->potal->ReserveForVisit(static_cast<int>(GameManager::instance().playerData.GetNormalCatData().size()),
                                 GetMaxCatCount());
  return opened;
}
const std::vector<PriestNode*>& MapManager::GetPriestNodes() const {
  static const std::vector<PriestNode*> kNone;
  return land ? land->priestNodes : kNone;
}
const DataBase_StepData* MapManager::GetStepData(int _gameStep) const {
  return land ? land->StepData.GetStep(_gameStep) : nullptr;
}
const DataBase_StepData* MapManager::GetNextStepData() const {
  return GetStepData(LandStep() + 1);
}
int32_t MapManager::GetMaxCatCount() const {
  const DataBase_StepData* row = GetStepData(LandStep());
  return row ? row->maxCatCount : 0;
}

// Encloses the regions' circles. With ranges 3 at (0, 0) and 2 at (5, 1) the result is left -3,
// top 3, right 7, bottom -3. No regions give four zeros instead of the huge starting values.
void MapManager::CameraRectOf(const std::vector<NaviRegion*>& _regions, float _rect[4]) {
  if (_regions.empty()) {
    std::fill(_rect, _rect + 4, 0.0f);
    return;
  }
  float left = 1e30f, top = -1e30f, right = -1e30f, bottom = 1e30f;
  for (const NaviRegion* r : _regions) {
    const engine::Vec3 p = r->position();
    left = std::min(left, p.x - r->range);
    top = std::max(top, p.y + r->range);
    right = std::max(right, p.x + r->range);
    bottom = std::min(bottom, p.y - r->range);
  }
  _rect[0] = left;
  _rect[1] = top;
  _rect[2] = right;
  _rect[3] = bottom;
}

void MapManager::RefreshCameraRect() {
  float rect[4];
  OpenRegionList(openRegions_);
  CameraRectOf(openRegions_, rect);
  if (GameManager::IsValid() && GameManager::instance().WorldCam)
    GameManager::instance().WorldCam->SetMoveRect(rect[0], rect[1], rect[2], rect[3]);
}

engine::Vec3 MapManager::GetAltarPosition() const {
  return land && land->altar ? land->altar->position() : engine::Vec3{};
}

engine::Vec3 MapManager::GetDevelopScreenPoint() const {
  if (!land || !land->altar) return {};
  const engine::Vec2 p = engine().worldCamera().WorldToScreen(land->altar->developingOffset->position().xy());
  return {p, 0};
}

void MapManager::PlayAltarFall() {
  if (land && land->altar) land->altar->PlayFallEffect();
}

std::string MapManager::GetAltarSprite() const {
  return land && land->altar ? land->altar->GetSprite() : std::string();
}

void MapManager::RequestPotal() {
  if (land && land->potal) land->potal->RequestPortal();
}

void MapManager::PriestCasting(float _seconds) {
  if (GameManager::IsValid() && GameManager::instance().CharMgr && GameManager::instance().CharMgr->priest)
    GameManager::instance().CharMgr->priest->Casting(_seconds);
}

void MapManager::ShowFogs() {
  // Regions and fogs are paired by index, and the shorter list ends the loop.
  for (size_t i = 0; i < land->regions.size() && i < land->fogs.size(); ++i) {
    engine::SceneObject* fog = land->fogs[i];
    fog->SetActive(!land->regions[i]->IsOpen());
    // A fade may have left the puffs at 0, so they are put back to 0.9, the value ProcessFogClear
    // starts from.
    for (size_t k = 0; k < fog->childCount(); ++k)
      if (auto* puff = dynamic_cast<engine::WorldSprite*>(fog->child(k))) puff->SetAlpha(0.9f);
  }
}

// --- opening ----------------------------------------------------------------------------------

void MapManager::StartOpening(Navi* _navi) {
  StartRoutine(ProcessOpen(engine::Handle<Navi>(_navi)), "ProcessOpen");
}

// The fog effect starts at 0 s, the element appears at 1 s and is fully drawn at about 1.5 s. A
// region's standing fog fades over the same 1.5 s, so both end together.
engine::Routine MapManager::ProcessOpen(engine::Handle<Navi> _navi) {
  Navi* navi = _navi.Get();
  if (!navi) co_return;
  Effect* fog = nullptr;
  if (GameManager::IsValid() && GameManager::instance().EffectMgr) {
    fog = GameManager::instance().EffectMgr->StartFx(EFx::FogCloud, navi->position());
    if (fog) fog->SetLocalScale({navi->range, navi->range, 1});
  }
  if (auto* region = dynamic_cast<NaviRegion*>(navi); region && land)
    if (engine::SceneObject* cover = IslandArt::FogOf(*land, *region))
      StartRoutine(ProcessFogClear(engine::Handle<engine::SceneObject>(cover), kOpeningFogTime + kOpeningFadeTime),
                   "ProcessFogClear");
  co_await engine::WaitSeconds(kOpeningFogTime);
  // The element may have been destroyed during the second of waiting, so the old pointer is not
  // reused.
  navi = _navi.Get();
  if (navi) {
    StartRoutine(ProcessAlphaRandering(_navi, 0, 1, kOpeningFadeTime), "ProcessAlphaRandering");
    navi->SetActive(true);
  }
  if (fog) fog->EndEffect();
}

// Fades linearly by frame time: from 0 to 1 over 0.5 s, 0.125 s elapsed gives alpha 0.25. A
// duration of 0 skips the loop, and with it the division, and goes straight to `_to`.
engine::Routine MapManager::ProcessAlphaRandering(engine::Handle<Navi> _navi, float _from, float _to, float _duration) {
  Navi* navi = _navi.Get();
  if (!navi || navi->renderers.empty()) co_return;
  float elapsed = 0;
  while (elapsed < _duration) {
    elapsed += engine().time().deltaTime();
    navi = _navi.Get();
    if (!navi) co_return;
    navi->SetRenderersAlpha(_from + (_to - _from) * std::min(elapsed, _duration) / _duration);
    co_await engine::NextFrame();
  }
  if ((navi = _navi.Get())) navi->SetRenderersAlpha(_to);
}

// Alpha falls from 0.9 to 0; halfway through it is 0.45.
engine::Routine MapManager::ProcessFogClear(engine::Handle<engine::SceneObject> _fog, float _duration) {
  float elapsed = 0;
  while (elapsed < _duration) {
    elapsed += engine().time().deltaTime();
    engine::SceneObject* fog = _fog.Get();
    if (!fog) co_return;
    for (size_t k = 0; k < fog->childCount(); ++k)
      if (auto* puff = dynamic_cast<engine::WorldSprite*>(fog->child(k)))
        puff->SetAlpha(0.9f * (1 - std::min(elapsed, _duration) / _duration));
    co_await engine::NextFrame();
  }
  // Once faded, the fog is switched off rather than left active at alpha 0; ShowFogs can bring it
  // back.
  if (engine::SceneObject* fog = _fog.Get()) fog->SetActive(false);
}
