/*
 * Takes a present from its drop to the tap that opens its pop-up. PlayBalloon chooses and records
 * a landing point and starts ProcessDrop, while PlaceLanded goes straight to the landed state.
 * Both set landing before calling ShowAt, which reads it for the drawing order. Close ends either
 * state and leaves the player's records alone.
 */
#include "island/PresentBalloon.h"

#include <string>

#include "audiovisual/EffectManager.h"
#include "core/GameDefine.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr engine::Vec2 kPresentSize{0.28f, 0.28f};
constexpr engine::Vec2 kBalloonSize{0.36f, 0.5f};
// Also places the fly-off effect, so it starts where the balloon hung.
constexpr engine::Vec3 kBalloonOffset{0, 0.4f, 0};

}  // namespace

PresentBalloon::PresentBalloon() : engine::SceneObject("PresentBalloon") {
  // Scenery like the cats: its slow descent (half a minute) is drawn at the ambient
  // rate while nobody touches the game, not every frame.
  SetAmbient(true);
  present = AddChild<engine::WorldSprite>("Present", "island_present");
  present->SetSize(kPresentSize);
  balloon = AddChild<engine::WorldSprite>("Balloon", "island_balloon");
  balloon->SetSize(kBalloonSize);
  balloon->SetLocalPosition(kBalloonOffset);
  for (engine::WorldSprite* drawing : {present, balloon}) {
    auto* fade = drawing->AddChild<engine::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = kFadeInTime;
    fade->curve = engine::TweenCurve::EaseOut;
    // The fade follows the game's time scale.
    fade->ignoreTimeScale = false;
    tweens.push_back(fade);
  }
  touch = AddChild<engine::Collider>("Touch", engine::Collider::Shape::Circle);
  touch->SetCircle(0.3f);
  touch->SetLayer(InputManager::kInteractionLayer);
  SetActive(false);
}

bool PresentBalloon::PlayBalloon() {
  // 1. Somewhere on the starting region.
  MapManager* map = GameManager::IsValid() ? GameManager::instance().MapMgr : nullptr;
  // The failing returns come before any change, so a present already out is left as it is.
  if (!map || !map->land) return false;
  const std::vector<NaviNode*> candidates = map->FirstRegionNodeList(false);
  if (candidates.empty()) {
    GameDefine::Log(EDebugType::Warning, "Present: the starting region has no open node, no present");
    return false;
  }
  // 2. The landing point.
  NaviNode* node = candidates[engine().random().Range(0, static_cast<int>(candidates.size()))];
  landing = node->GetRandomPos(false);
  // 3. Out, high above it. Kept at once where it will land: a restart finds it down there.
  ShowAt(landing + engine::Vec3{0, kDropHeight, 0});
  // ShowAt leaves this flag alone, so each way of coming out sets it.
  landed_ = false;
  // The end of an earlier drop or PlaceLanded may have hidden it.
  balloon->SetActive(true);
  for (engine::TweenAlpha* fade : tweens) {
    fade->ResetToBeginning();
    fade->PlayForward();
  }
  if (GameManager::IsValid()) {
    GameManager& game = GameManager::instance();
    // Replaces the whole list with one entry. Only x and y are kept; PresentBox::Init brings it
    // back with z 0.
    game.playerData.Present = {{landing.x, landing.y}};
    game.SaveIslandRecords();
  }
  // 4. Down it comes.
  StartRoutine(ProcessDrop(), "ProcessDrop");
  return true;
}

void PresentBalloon::PlaceLanded(engine::Vec3 _landing) {
  landing = _landing;
  ShowAt(landing);
  balloon->SetActive(false);
  landed_ = true;
  for (engine::TweenAlpha* fade : tweens) {
    fade->ResetToBeginning();
    fade->PlayForward();
  }
}

void PresentBalloon::ShowAt(engine::Vec3 _at) {
  // A drop still running would go on moving the present after it is placed.
  StopAllRoutines();
  active = true;
  SetPosition(_at);
  // Uses the landing height, not `_at`, so the order stays right for the landing spot during the
  // whole fall.
  const int order = IslandArt::OrderForHeight(landing.y) + 2;
  present->SetSortingOrder(order);
  balloon->SetSortingOrder(order + 1);
  SetActive(true);
}

engine::Routine PresentBalloon::ProcessDrop() {
  while (true) {
    const engine::Vec3 at = position();
    const engine::Vec3 to = landing - at;
    const float left = to.Length();
    const float move = GameDefine::CatFastSpeed * engine().time().deltaTime();
    // Snaps when the rest fits in one frame's move, so it cannot overshoot. Already at the target,
    // left is 0 and the loop ends before the division below.
    if (left <= move) {
      SetPosition(landing);
      break;
    }
    // Scales the remaining way to this frame's move: with 5 left and a move of 0.25 it covers a
    // twentieth of it.
    SetPosition(at + to * (move / left));
    co_await engine::NextFrame();
  }
  // The balloon still hangs for one frame at the landing point.
  co_await engine::NextFrame();
  balloon->SetActive(false);
  landed_ = true;
  if (GameManager::IsValid() && GameManager::instance().EffectMgr)
    GameManager::instance().EffectMgr->StartFx(EFx::FlyBalloon, position() + kBalloonOffset);
}

void PresentBalloon::OnInteraction() {
  if (!active) return;
  // Closed before the pop-up opens, so a second tap stops at the check above. The record stays
  // until PresentBox::Settle.
  Close();
  if (!UIManager::IsValid() || !UIManager::instance().PopUpMgr) return;
  UIManager::instance().PopUpMgr->OpenPopUp(EPopUp::PresentBalloon);
}

void PresentBalloon::Close() {
  active = false;
  landed_ = false;
  StopAllRoutines();
  SetActive(false);
}
