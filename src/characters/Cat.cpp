/*
 * Drives one pooled cat: a figure stacked from sprites, animated by clocks in Update, walked by
 * coroutines, and passed between the elements of the island. Starting an action stores the handler
 * to tell through OnFinishedAction when it ends, and the state decides which taps, departures and
 * arrivals are accepted. The routines move the cat's own position, while breathing, rocking and
 * hopping touch just the offSet child, so they do not disturb distances or landing tests. Effects
 * worn by the cat are tracked by kind beside it, and picking it up, departing or clearing it ends
 * them and stops its routines.
 */
#include "characters/Cat.h"

// [SECTION] life in the pool and looks
// [SECTION] idling and moving
// [SECTION] tapping, carrying and dropping
// [SECTION] departing and arriving
// [SECTION] hearts and effects

#include <cmath>
#include <numbers>

#include "audiovisual/Effect.h"
#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "core/GameDefine.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviPathFinder.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"
#include "island/SwimNode.h"

namespace {
constexpr float kBreathPeriod = 2.4f;  // s of one breath of the scale tween
constexpr float kRockPeriod = 0.5f;    // s of one rock of the rotation tween
// Swing to each side, so the whole rock covers twice this.
constexpr float kRockDegrees = 6;
constexpr float kHopTime = 0.3f;
constexpr float kHopHeight = 0.06f;
constexpr float kPickUpDelay = 0.1f;  // s after the tap before a drag lifts the cat
constexpr float kAnnoyingGap = 1;     // s between taps of one series
// Quick follow-up taps that are still tolerated; the one after them angers the cat.
constexpr int kAnnoyingLimit = 5;
}  // namespace

// =====================================================================================================
// [SECTION] life in the pool and looks
// =====================================================================================================

Cat::Cat(std::string name) : Pool(std::move(name)) {
  SetLayer("Cat");
  shadow = AddChild<engine::WorldSprite>("shadow", "cat_shadow");
  shadow->SetSize({kFigureSize * 0.8f, kFigureSize * 0.25f});
  offSet = AddChild<engine::SceneObject>("offSet");
  // Index runs 1, 2, … and takes 0 last, so the face is created after the body parts while staying
  // at renderers[0]. SetDrawOrder gives every sprite the same order, which leaves creation order
  // to keep the face on top.
  for (int j = 0; j < kRendererCount; ++j) {
    // Body parts first, the face over them.
    const int index = j == kRendererCount - 1 ? 0 : j + 1;
    auto* r = offSet->AddChild<engine::WorldSprite>(index == 0 ? "face" : "part");
    r->SetSize({kFigureSize, kFigureSize});
    // The pivot is centred and low in the picture, so the cat's position lies near its feet, and
    // breathing and rocking work about that point.
    r->SetPivot({0.5f, 0.15f});
    renderers[static_cast<size_t>(index)] = r;
  }
  faceCostumeRenderer = offSet->AddChild<engine::WorldSprite>("faceCostume");
  headCostumeRenderer = offSet->AddChild<engine::WorldSprite>("headCostume");
  for (engine::WorldSprite* r : {faceCostumeRenderer, headCostumeRenderer}) {
    r->SetSize({kFigureSize, kFigureSize});
    r->SetPivot({0.5f, 0.15f});
    r->SetActive(false);
  }
  collider = AddChild<engine::Collider>("collider");
  collider->SetCircle(kFigureSize * 0.45f);
  // The circle is raised because the position is near the feet: it reaches from 0.3 - 0.45 = -0.15
  // to 0.75 of the figure size, its bottom level with the sprites' lower edge.
  collider->SetOffset({0, kFigureSize * 0.3f});
  collider->SetLayer("Cat");
  Colors.assign(kRendererCount, engine::Color::White());
  // These two lists run in parallel: entry i of one belongs to entry i of the other, so they must
  // grow and shrink together.
  effects.reserve(8);
  effectKinds.reserve(8);
  // The effects it wears are its children while they play (and while they fade after).
  ReserveChildren(childCount() + 16);
}

// A cat fresh from the pool counts as settled. ArriveAction refuses it until its state is None.
void Cat::Init() {
  state = EState::Normal;
  Pool::Init();
}

// Routines stop first, so none can resume and report to a handler while the cat is being emptied.
// The handler is dropped without being told.
void Cat::Clear() {
  StopAllRoutines();
  OnEventActionEnd = nullptr;
  DetachAllEffect();
  heart = false;
  annoyingValue = 0;
  // Zero stands for no tap yet, see CheckAnnoying.
  annoyingTime = 0;
  ChangeSortingGroup(0);
  Pool::Clear();
}

void Cat::Update() {
  const float dt = engine().time().deltaTime();
  // The clock runs even with both tweens off, so a tween switched on later joins in mid-phase.
  tweenClock += dt;
  if (tweenScale) {
    // Height swings by 3%: a quarter period in, at 0.6 s, the sine is 1 and the scale 1.03; at 1.8
    // s it is 0.97.
    const float s = 1 + 0.03f * std::sin(tweenClock * 2 * std::numbers::pi_v<float> / kBreathPeriod);
    offSet->SetLocalScale({1, s, 1});
  }
  if (tweenRot) {
    // Only z is replaced: y holds the facing that FaceTowards set.
    engine::Vec3 e = offSet->localEulerAngles();
    e.z = kRockDegrees * std::sin(tweenClock * 2 * std::numbers::pi_v<float> / kRockPeriod);
    offSet->SetLocalEulerAngles(e);
  }
  // The offset is built afresh each frame, so the hop is added to a clean base and cannot pile up.
  engine::Vec3 base = (eAnim == EAnimation::Raise || eAnim == EAnimation::Swim) ? SwimmingOffset : engine::Vec3{};
  // A negative clock means no hop. The hop is half a sine: 0 at the start, the full 0.06 at 0.15
  // s, and back to 0 at 0.3 s.
  if (jumpClock >= 0) {
    jumpClock += dt;
    if (jumpClock >= kHopTime) {
      jumpClock = -1;
    } else {
      base.y += kHopHeight * std::sin(jumpClock / kHopTime * std::numbers::pi_v<float>);
    }
  }
  offSet->SetLocalPosition(base);
  SetDrawOrder();
}

void Cat::SetDrawOrder() {
  // Lower on the screen is in front; a held cat is over every other.
  const int order = sortingOrder == 1 ? IslandArt::kFogOrder - 1 : IslandArt::OrderForHeight(position().y);
  shadow->SetSortingOrder(order);
  for (engine::WorldSprite* r : renderers) r->SetSortingOrder(order);
  faceCostumeRenderer->SetSortingOrder(order);
  headCostumeRenderer->SetSortingOrder(order);
}

void Cat::TakeLooks(const DataBase_CatData& _row) {
  eFace = _row.face;
  Colors = _row.Colors;
  // Missing colours are filled with the body's, which makes ChangeColor hide those parts. A row
  // with three colours thus shows no part from index 3 up. With fewer than two colours the filling
  // is white.
  Colors.resize(kRendererCount, _row.Colors.size() > 1 ? _row.Colors[1] : engine::Color::White());
  faceCostume = _row.costume_face;
  faceCostumeColor = _row.Costume_Face_Color;
  headCostume = _row.costume_head;
  headCostumeColor = _row.Costume_Head_Color;
  ChangeFace();
  InitCostumes();
  ChangeColor();
}

void Cat::ChangeFace() {
  if (manager) renderers[0]->SetSpriteName(manager->GetFaceSprite(eFace));
}

// Switching the costumes on or off needs no manager, finding their sprites does. The sprites are
// chosen for the current pose, so ChangeAnimState has to fetch them again.
void Cat::InitCostumes() {
  faceCostumeRenderer->SetActive(faceCostume != ECatFaceCostume::None);
  headCostumeRenderer->SetActive(headCostume != ECatHeadCostume::None);
  if (!manager) return;
  if (faceCostume != ECatFaceCostume::None)
    faceCostumeRenderer->SetSpriteName(manager->GetFaceCostumeSprite(faceCostume, eAnim));
  if (headCostume != ECatHeadCostume::None)
    headCostumeRenderer->SetSpriteName(manager->GetHeadCostumeSprite(headCostume, eAnim));
}

namespace {
bool SameColor(engine::Color a, engine::Color b) {
  // A squared distance, so the limit is 1e-5 in colour. One step of an 8-bit channel is 1/255,
  // whose square is about 1.5e-5, so real differences are well above it.
  const float d =
      (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
  return d < 1e-10f;
}
}  // namespace

// Index 1 is the body and the measure for the rest. Each other part is compared with it first,
// because a part in the body's own colour would not stand out.
void Cat::ChangeColor() {
  if (Colors.size() < 2) return;
  const engine::Color body = Colors[1];
  const size_t count = std::min(Colors.size(), renderers.size());
  for (size_t j = 0; j < count; ++j) {
    engine::WorldSprite* r = renderers[j];
    if (j == 1) {
      r->SetColor(body);
      r->SetActive(true);
    } else if (SameColor(Colors[j], body)) {
      r->SetActive(false);
    } else if (j == 0 || j == 2) {
      // These two take a darker body colour instead of their own, which served just for the
      // comparison. A body of (1, 0.5, 0.5) gives (0.6, 0.3, 0.3).
      r->SetColor({0.6f * body.r, 0.6f * body.g, 0.6f * body.b, 1});
    } else {
      r->SetColor(Colors[j]);
      r->SetActive(true);
    }
  }
  faceCostumeRenderer->SetColor(faceCostumeColor);
  headCostumeRenderer->SetColor(headCostumeColor);
}

void Cat::ChangeAnimState(EAnimation _anim) {
  // Stored before the manager is checked, since Update picks the figure's offset by it even
  // without sprites.
  eAnim = _anim;
  if (!manager) return;
  // A null offset means that the pose shows no face, so the sprite is hidden. The shadow below
  // follows the same rule.
  if (const PoseOffset* face = manager->GetFaceOffset(_anim)) {
    renderers[0]->SetLocalPosition(face->position);
    renderers[0]->SetLocalScale(face->scale);
    renderers[0]->SetLocalEulerAngles({0, 0, face->rotation});
    renderers[0]->SetActive(true);
  } else {
    renderers[0]->SetActive(false);
  }
  if (const PoseOffset* under = manager->GetShadowOffset(_anim)) {
    shadow->SetLocalPosition(under->position);
    shadow->SetLocalScale(under->scale);
    shadow->SetActive(true);
  } else {
    shadow->SetActive(false);
  }
  // Renderers count the face as 0 while ECatBody starts at the first body part, hence j - 1.
  for (size_t j = 1; j < renderers.size(); ++j)
    renderers[j]->SetSpriteName(manager->GetBodySprite(_anim, static_cast<ECatBody>(j - 1)));
  if (faceCostume != ECatFaceCostume::None)
    faceCostumeRenderer->SetSpriteName(manager->GetFaceCostumeSprite(faceCostume, _anim));
  if (headCostume != ECatHeadCostume::None)
    headCostumeRenderer->SetSpriteName(manager->GetHeadCostumeSprite(headCostume, _anim));
  ChangeOffset(_anim);
}

// Sets at once what Update would set a frame later, so a new pose is not seen at the old height.
void Cat::ChangeOffset(EAnimation _anim) {
  offSet->SetLocalPosition(_anim == EAnimation::Raise || _anim == EAnimation::Swim ? SwimmingOffset : engine::Vec3{});
}

void Cat::ChangeTweenAni(bool _bScale, bool _bRot) {
  tweenScale = _bScale;
  tweenRot = _bRot;
  // Update leaves a tween that is off alone, so without this reset the cat would stay frozen in
  // mid-breath, or tilted in mid-rock. The facing in y is kept.
  if (!_bScale) offSet->SetLocalScale({1, 1, 1});
  if (!_bRot) {
    engine::Vec3 e = offSet->localEulerAngles();
    e.z = 0;
    offSet->SetLocalEulerAngles(e);
  }
}

void Cat::ChangeTweenAni(EAnimation _anim) {
  if (_anim == EAnimation::Raise || _anim == EAnimation::Swim)
    ChangeTweenAni(false, true);
  else
    ChangeTweenAni(true, false);
}

// A tap during a hop starts it over from the ground.
void Cat::Jump() {
  jumpClock = 0;
}

// Just notes the group; SetDrawOrder applies it at the next Update. The value 1 means held.
void Cat::ChangeSortingGroup(int _iOrder) {
  sortingOrder = _iOrder;
}

// =====================================================================================================
// [SECTION] idling and moving
// =====================================================================================================

void Cat::PlaceAt(engine::Vec3 _pos) {
  SetPosition(_pos);
}

float Cat::Now() const {
  return static_cast<float>(engine().time().time());
}

void Cat::PlayRandomState(NaviHandler* _callback) {
  state = EState::Normal;
  OnEventActionEnd = _callback;
  static constexpr EAnimation kPoses[] = {EAnimation::Back, EAnimation::Laydown, EAnimation::Liedown,
                                          EAnimation::Play, EAnimation::Rest,    EAnimation::Normal};
  engine::Random& random = engine().random();
  // The range has to leave out its upper end: kPoses has six entries, indices 0 to 5.
  const EAnimation pose = kPoses[random.Range(0, 6)];
  ChangeAnimState(pose);
  ChangeTweenAni(pose);
  const float seconds = static_cast<float>(random.Range(10, 30));
  StartRoutine(ProcessRandomState(seconds), "ProcessRandomState");
}

engine::Routine Cat::ProcessRandomState(float _seconds) {
  co_await GameDefine::WaitForRoughTime(_seconds);
  // The handler is read after the wait, so one set in the meantime is told, and a cleared one is
  // not.
  if (OnEventActionEnd) OnEventActionEnd->OnFinishedAction(this, EAction::Normal);
}

void Cat::Move(EAction _action, engine::Vec3 _goal, NaviHandler* _callback) {
  // Stored before the routine starts, because ProcessMove reports to it on arrival.
  OnEventActionEnd = _callback;
  switch (_action) {
    case EAction::Move:
      state = EState::Moving;
      ChangeAnimState(EAnimation::Normal);
      break;
    case EAction::Fall:
    case EAction::Jump:
      state = EState::Falling;
      ChangeAnimState(EAnimation::Play);
      break;
    case EAction::Swim:
      state = EState::Swimming;
      ChangeAnimState(EAnimation::Swim);
      break;
    default:
      break;
  }
  StartRoutine(ProcessMove(_action, _goal), "ProcessMove");
}

void Cat::FaceTowards(engine::Vec3 _goal) {
  // Facing left is the drawing as it is; facing right turns it about the vertical axis.
  engine::Vec3 e = offSet->localEulerAngles();
  // A goal straight above or below, with equal x, faces left.
  e.y = _goal.x <= position().x ? 0.f : 180.f;
  offSet->SetLocalEulerAngles(e);
}

float Cat::SpeedOf(EAction _action) {
  switch (_action) {
    case EAction::Fall:
    case EAction::Jump:
      return GameDefine::CatFallingSpeed;
    case EAction::Swim:
      return GameDefine::CatSwimmingSpeed;
    case EAction::Depart:
      return GameDefine::CatFastSpeed;
    default:
      return GameDefine::CatNormalSpeed;
  }
}

// Takes one frame's step and returns true on arrival; _dir must have length 1 or be zero. With a
// step of 0.2 and 0.5 to go, 0.3 and then 0.1 remain, and the third call covers just that 0.1, so
// the cat lands on the goal without overshooting.
bool Cat::StepTowards(engine::Vec3& _dir, float& _remaining, float _speed) {
  const float step = _speed * engine().time().deltaTime();
  if (_remaining < step) {
    SetPosition(position() + _dir * _remaining);
    _remaining = 0;
    return true;
  }
  SetPosition(position() + _dir * step);
  _remaining -= step;
  return false;
}

engine::Routine Cat::ProcessMove(EAction _action, engine::Vec3 _goal) {
  ChangeTweenAni(false, true);
  engine::Vec3 dir = _goal - position();
  // Distance is measured in the plane, and the cat keeps its own z.
  dir.z = 0;
  float remaining = dir.Length();
  FaceTowards(_goal);
  // The shadow stays hidden after landing until a pose that has one is set by ChangeAnimState.
  if (_action == EAction::Fall || _action == EAction::Jump) shadow->SetActive(false);
  if (_action == EAction::Swim) AttachEffect(EFx::WaterBubble);
  // Avoids dividing by zero when the cat already stands on the goal. The zero direction then ends
  // the loop without moving it.
  dir = remaining < 1e-5f ? engine::Vec3{} : dir * (1 / remaining);
  const float speed = SpeedOf(_action);
  while (!StepTowards(dir, remaining, speed)) co_await engine::NextFrame();
  co_await engine::NextFrame();
  ChangeTweenAni(true, false);
  // The handler may start the next action in this call, so whether the bubbles stay is asked
  // afterwards.
  if (OnEventActionEnd) OnEventActionEnd->OnFinishedAction(this, _action);
  if (_action == EAction::Swim && !KeepsBubbles()) DetachEffect(EFx::WaterBubble);
}

void Cat::ForceStopAction() {
  // Stopped before the handler is told, so that a routine the handler starts in answer is not
  // stopped with the rest.
  StopAllRoutines();
  if (OnEventActionEnd) OnEventActionEnd->OnFinishedAction(this, EAction::Force);
}

// =====================================================================================================
// [SECTION] tapping, carrying and dropping
// =====================================================================================================

bool Cat::IsTouchable() const {
  return state != EState::Touching && state != EState::Departing && state != EState::None;
}

// Differs from IsTouchable in one state: a falling cat can be tapped but not sent away.
bool Cat::IsDepartable() const {
  return state != EState::Falling && state != EState::Touching && state != EState::Departing && state != EState::None;
}

// Counts taps that follow the one before within kAnnoyingGap. The first tap only starts the clock,
// taps two to six bring the count to 5, and the seventh makes it 6, which angers the cat and
// returns true. A longer pause starts a new series. After an outburst the count is 0 but the clock
// runs on, so six more quick taps suffice.
bool Cat::CheckAnnoying() {
  const float now = Now();
  if (annoyingTime == 0) {
    annoyingTime = now;
    return false;
  }
  const float previous = annoyingTime;
  annoyingTime = now;
  if (now - previous > kAnnoyingGap) {
    annoyingValue = 0;
    return false;
  }
  if (++annoyingValue <= kAnnoyingLimit) return false;
  annoyingValue = 0;
  SoundManager::instance().PlaySfx(ESound_FX::cat_angry);
  // Started directly and not through AttachEffect, so the cat does not track it and
  // DetachAllEffect will not end it.
  if (GameManager::IsValid() && GameManager::instance().EffectMgr)
    GameManager::instance().EffectMgr->StartFx(EFx::BoxAnnoying, this);
  return true;
}

void Cat::TouchAction() {
  if (!CheckAnnoying()) SoundManager::instance().PlayCat();
  Jump();
  AddHeart();
  // TouchMove measures the pick-up delay from here, so a short tap does not lift the cat.
  touchTime = Now();
}

void Cat::TouchMove(engine::Vec3 _addVector) {
  // A cat on its way out or away is no longer the player's to carry.
  if (state == EState::Departing || state == EState::None) return;
  // The Raise pose marks a held cat. Drags before the delay has passed are dropped, and so is the
  // movement of the call that lifts it.
  if (eAnim != EAnimation::Raise) {
    if (Now() - touchTime > kPickUpDelay) TouchMove();
    return;
  }
  SetPosition(position() + _addVector);
}

void Cat::TouchMove() {
  state = EState::Touching;
  ChangeSortingGroup(1);
  DetachAllEffect();
  StopAllRoutines();
  // Told after the routines have stopped, and before the pose changes, so that Raise is the pose
  // that remains whatever the handler sets.
  if (OnEventActionEnd) OnEventActionEnd->OnFinishedAction(this, EAction::Touch);
  ChangeAnimState(EAnimation::Raise);
  ChangeTweenAni();
}

// Gathers what lies at or under the cat. An object or node right at its position ends the search
// in the first region that has one; otherwise the other candidates are compared over all open
// regions, and FallMove picks among them.
Cat::Landing Cat::FindLanding(bool _withObjects) const {
  Landing l;
  MapManager* map = Map();
  if (!map) return l;
  const engine::Vec3 p = position();
  float nearestDist = 0;
  map->OpenRegionList(openRegions_);
  for (NaviRegion* region : openRegions_) {
    if (_withObjects) l.object = region->GetOnObject(p);
    if (l.object) return l;
    l.on = region->GetOnNode(p);
    if (l.on) return l;
    SwimNode* s = region->GetOnSwimNode(p);
    // Where waters overlap, the one with the greater step wins.
    if (s && s->IsIn(p) && (!l.water || s->step > l.water->step)) l.water = s;
    NaviNode* n = region->GetUpNode(p);
    if (n && (!l.below || n->GetHeight() > l.below->GetHeight())) l.below = n;
    s = region->GetUpSwimNode(p);
    if (s && (!l.waterBelow || s->GetHeight() > l.waterBelow->GetHeight())) l.waterBelow = s;
    s = region->GetNearestSwimNode(p);
    // The distance is compared only once a nearest water exists, so its starting 0 is not mistaken
    // for a record.
    if (s && (!l.nearestWater || s->DistWith(p) < nearestDist)) {
      l.nearestWater = s;
      nearestDist = s->DistWith(p);
    }
  }
  return l;
}

void Cat::FallMove() {
  // Only a held cat can be let go; a tap that never became a drag ends here.
  if (eAnim != EAnimation::Raise) return;
  // Tried from the closest fit outwards: what is at the cat, then what is below it, then the
  // nearest water anywhere.
  const Landing l = FindLanding(true);
  if (l.object) {
    l.object->Drop(this);
  } else if (l.on) {
    l.on->Drop(this);
  } else if (l.water) {
    // The higher surface is met first: a node at height 2 is chosen over water at 1, and at equal
    // heights the node wins.
    l.water->Drop(this);
  } else if (l.below && (!l.waterBelow || l.below->GetHeight() >= l.waterBelow->GetHeight())) {
    Move(EAction::Fall, l.below->GetFallingPos(this), l.below);
  } else if (l.waterBelow) {
    Move(EAction::Fall, l.waterBelow->GetFallingPos(this), l.waterBelow);
  } else if (l.nearestWater) {
    // A cat already under the water's level has nowhere to fall, so it is dropped in at once.
    if (position().y < l.nearestWater->GetHeight())
      l.nearestWater->Drop(this);
    else
      Move(EAction::Fall, l.nearestWater->GetFallingPos(this), l.nearestWater);
  }
}

// =====================================================================================================
// [SECTION] departing and arriving
// =====================================================================================================

MapManager* Cat::Map() const {
  return manager ? manager->Map() : nullptr;
}

// Null when any link from manager to portal is missing; ProcessDepart and ProcessPathMove both
// accept that.
NaviNode* Cat::PortalNode() const {
  MapManager* map = Map();
  return map && map->land && map->land->potal ? map->land->potal->Node : nullptr;
}

void Cat::StopEverything() {
  DetachAllEffect();
  StopAllRoutines();
}

void Cat::DepartAction() {
  DelHeart();
  state = EState::Departing;
  StopEverything();
  NaviHandler* element = OnEventActionEnd;
  // Cleared before the element is called, because the legs of the walk run through ProcessMove,
  // which would otherwise report each one to the old element.
  OnEventActionEnd = nullptr;
  if (element) {
    element->OnFinishedAction(this, EAction::Depart);
  }
  // An element that could not start the walk (no callback, or water without a way out) would
  // leave the cat departing for ever and the portal waiting: it leaves from where it stands.
  if (runningRoutineCount() == 0 && state == EState::Departing) {
    NaviNode* nearest = nullptr;
    float best = 0;
    if (MapManager* map = Map()) {
      map->OpenNodeList(true, openNodes_);
      for (NaviNode* n : openNodes_) {
        const float d = (n->position() - position()).Length();
        if (!nearest || d < best) {
          nearest = n;
          best = d;
        }
      }
    }
    if (element) GameDefine::Log(EDebugType::Warning, "Cat.DepartAction: the cat's element did not send it away");
    // May be null when no node is open: ProcessPathMove then returns at once and the cat heads
    // straight for the portal.
    DepartAction(nearest);
  }
}

void Cat::DepartAction(NaviNode* _start) {
  StartRoutine(ProcessDepart(_start), "ProcessDepart");
}

void Cat::DepartAction(NaviNode* _start, engine::Vec3 _startPos, EAction _action) {
  StartRoutine(ProcessDepartFrom(_start, _startPos, _action), "ProcessDepart");
}

// Brings the cat to the start position in the manner of the action, then joins the usual walk out.
// Other actions skip that first leg.
engine::Routine Cat::ProcessDepartFrom(NaviNode* _start, engine::Vec3 _startPos, EAction _action) {
  switch (_action) {
    case EAction::Move:
      ChangeAnimState(EAnimation::Normal);
      break;
    case EAction::Swim:
      ChangeAnimState(EAnimation::Swim);
      break;
    case EAction::Fall:
    case EAction::Jump:
      ChangeAnimState(EAnimation::Play);
      break;
    default:
      break;
  }
  if (_action == EAction::Move || _action == EAction::Swim || _action == EAction::Fall || _action == EAction::Jump)
    co_await ProcessMove(_action, _startPos);
  co_await ProcessDepart(_start);
}

engine::Routine Cat::ProcessDepart(NaviNode* _start) {
  const int a = engine().random().Range(0, 3);
  AttachEffect(EFx::Dust);
  if (a == 0) {
    ChangeAnimState(EAnimation::Walk);
    AttachEffect(EFx::BoxExclamation, {0, 0.05f, 0});
  } else {
    ChangeAnimState(EAnimation::Normal);
    AttachEffect(EFx::BoxExclamation);
  }
  ChangeTweenAni(false, true);
  NaviNode* portal = PortalNode();
  if (portal) {
    co_await ProcessPathMove(_start, portal);
    co_await ProcessMove(EAction::Depart, portal->position());
  }
  // None means away: the cat cannot be touched, and only now does ArriveAction accept it. Without
  // a portal this is reached with no walk at all.
  state = EState::None;
  DetachEffect(EFx::Dust);
  DetachEffect(EFx::BoxExclamation);
}

engine::Routine Cat::ProcessPathMove(NaviNode* _start, NaviNode* _end) {
  if (!_start || !_end) co_return;
  // The route is shared by all walks of this cat, and a newer walk overwrites it. If walk 4 is
  // still on a leg when walk 5 starts, the numbers differ and walk 4 stops after that leg instead
  // of following the wrong route.
  const uint32_t walk = ++walks_;
  (manager ? manager->pathFinder : ownFinder_).FindNodes(_start, _end, route_);
  for (size_t i = 0; i < route_.size() && walk == walks_; ++i)
    co_await ProcessMove(EAction::Depart, route_[i]->GetRandomPos(false));
}

void Cat::ArriveAction(NaviNode* _goal) {
  // Keeps a cat that is still here, or still leaving, from being brought in a second time.
  if (state != EState::None) return;
  StartRoutine(ProcessArrive(_goal), "ProcessArrive");
}

engine::Routine Cat::ProcessArrive(NaviNode* _goal) {
  state = EState::Moving;
  AttachEffect(EFx::Dust);
  AttachEffect(EFx::BoxNote);
  ChangeAnimState(EAnimation::Normal);
  co_await ProcessPathMove(PortalNode(), _goal);
  DetachEffect(EFx::Dust);
  DetachEffect(EFx::BoxNote);
  if (_goal) _goal->Drop(this);
}

// =====================================================================================================
// [SECTION] hearts and effects
// =====================================================================================================

void Cat::SetHeart() {
  heart = true;
  AttachEffect(EFx::BoxHeart);
}

// Hands the heart over once: further taps find the flag down and do nothing. The flag falls after
// the manager's call, so it is still set during that call.
void Cat::AddHeart() {
  if (!heart) return;
  DetachEffect(EFx::BoxHeart);
  if (manager) manager->AddFreeHeart(this);
  heart = false;
}

void Cat::DelHeart() {
  if (!heart) return;
  DetachEffect(EFx::BoxHeart);
  if (manager) manager->DelFreeHeart(this);
  heart = false;
}

bool Cat::HasAttachedFx(EFx _fx) const {
  for (EFx kind : effectKinds)
    if (kind == _fx) return true;
  return false;
}

void Cat::AttachEffect(EFx _fx) {
  AttachEffect(_fx, {});
}

void Cat::AttachEffect(EFx _fx, engine::Vec3 _localOffset) {
  // One effect of each kind at a time; a repeat is ignored even if its offset differs.
  if (HasAttachedFx(_fx)) return;
  Effect* effect = nullptr;
  if (GameManager::IsValid() && GameManager::instance().EffectMgr)
    effect = GameManager::instance().EffectMgr->StartFx(_fx, this, _localOffset);
  // The kind is kept even without an effect object, so the cat's own bookkeeping holds.
  effects.push_back(effect);
  effectKinds.push_back(_fx);
}

void Cat::DetachEffect(EFx _fx) {
  // Runs from the end, so erasing an entry does not shift those still to be visited. The test
  // comes before the decrement takes effect, which keeps the unsigned index from wrapping: three
  // entries give 2, 1, 0.
  for (size_t i = effectKinds.size(); i-- > 0;) {
    if (effectKinds[i] != _fx) continue;
    if (effects[i]) effects[i]->EndEffect();
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    effectKinds.erase(effectKinds.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Cat::DetachAllEffect() {
  for (Effect* e : effects)
    if (e) e->EndEffect();
  // Forgotten at once, although an effect may still be fading, so the same kind can be attached
  // again straight away.
  effects.clear();
  effectKinds.clear();
}
