#pragma once
// Cat: one cat figure on the island. It draws itself from layered sprites,
// walks, swims, falls and jumps to the points the navigation graph gives it,
// idles in random poses, reacts to taps, can be picked up, carried and
// dropped, carries a heart for the player, and walks to and from the portal.
// It never decides where to go: every action ends by calling the action-end
// callback of the graph element it belongs to.

#include <array>
#include <vector>

#include "core/GameEnums.h"
#include "core/Pool.h"
#include "engine/Math.h"
#include "island/NaviCat.h"
#include "island/NaviPathFinder.h"

class CharacterManager;
struct DataBase_CatData;
class Effect;
class MapManager;
class NaviNode;
class NaviObject;
class NaviRegion;
class SwimNode;

namespace engine {
class Collider;
class WorldSprite;
}  // namespace engine

class Cat : public Pool, public NaviCat {
 public:
  // Face, body, outline and ten patterns.
  static constexpr int kRendererCount = 1 + static_cast<int>(ECatBody::End);
  // The drawing root's offset in the held and swimming poses.
  static constexpr engine::Vec3 SwimmingOffset{0, -0.07f, 0};
  // Size of the figure in world units.
  static constexpr float kFigureSize = 0.42f;

  explicit Cat(std::string name = "Cat");

  // Who draws the sprites, pays the hearts and knows the island; set by the owner.
  CharacterManager* manager = nullptr;

  EState state = EState::Normal;
  EAnimation eAnim = EAnimation::Normal;
  ECatFace eFace = ECatFace::Face_1;
  std::array<engine::WorldSprite*, kRendererCount> renderers{};
  std::vector<engine::Color> Colors;
  ECatFaceCostume faceCostume = ECatFaceCostume::None;
  engine::Color faceCostumeColor = engine::Color::White();
  engine::WorldSprite* faceCostumeRenderer = nullptr;
  ECatHeadCostume headCostume = ECatHeadCostume::None;
  engine::Color headCostumeColor = engine::Color::White();
  engine::WorldSprite* headCostumeRenderer = nullptr;
  engine::SceneObject* offSet = nullptr;  // the drawing root, turned to face the way it goes
  engine::WorldSprite* shadow = nullptr;  // under the cat
  engine::Collider* collider = nullptr;   // on the "Cat" layer, for taps
  NaviHandler* OnEventActionEnd = nullptr;
  std::vector<Effect*> effects;
  std::vector<EFx> effectKinds;  // same order as effects
  float touchTime = 0;
  bool heart = false;
  int32_t annoyingValue = 0;
  float annoyingTime = 0;

  // Looping idle tweens and the tap hop, advanced in Update.
  bool tweenScale = true;
  bool tweenRot = false;
  float tweenClock = 0;
  float jumpClock = -1;  // time into the hop; below 0 = not hopping
  int sortingOrder = 0;  // 1 while held

  // Room for a route over `_nodes` nodes, so a walk never grows it.
  void ReserveRoute(size_t _nodes) { route_.reserve(_nodes); }

  // --- life in the pool ---
  void Init() override;
  void Clear() override;
  void Update() override;

  // --- looks ---
  // Face, colours and costumes of a row of the cat table.
  void TakeLooks(const DataBase_CatData& _row);
  void ChangeFace();
  void InitCostumes();
  void ChangeColor();
  void ChangeAnimState(EAnimation _anim);
  void ChangeOffset(EAnimation _anim);
  void ChangeTweenAni(bool _bScale, bool _bRot);
  void ChangeTweenAni(EAnimation _anim);
  void ChangeTweenAni() { ChangeTweenAni(eAnim); }
  void Jump();
  void ChangeSortingGroup(int _iOrder) override;
  void ChangeState(EState _state) { state = _state; }

  // --- actions (NaviCat) ---
  engine::Vec3 CatPosition() const override { return position(); }
  void PlaceAt(engine::Vec3 _pos) override;
  void PlayRandomState(NaviHandler* _callback) override;
  void Move(EAction _action, engine::Vec3 _goal, NaviHandler* _callback) override;
  void ForceStopAction() override;
  bool IsTouchable() const override;
  void TouchAction() override;
  void TouchMove(engine::Vec3 _addVector) override;
  void TouchMove();
  void FallMove() override;
  void DepartAction();
  void DepartAction(NaviNode* _start) override;
  void DepartAction(NaviNode* _start, engine::Vec3 _startPos, EAction _action) override;
  void ArriveAction(NaviNode* _goal);

  bool IsDepartable() const;
  bool HasHeart() const { return heart; }
  void SetHeart();
  void AddHeart();
  void DelHeart();

  bool HasAttachedFx(EFx _fx) const;
  void AttachEffect(EFx _fx);
  void AttachEffect(EFx _fx, engine::Vec3 _localOffset);
  void DetachEffect(EFx _fx);
  void DetachAllEffect();

  // Routines (public so a tutorial variant and tests can name them).
  virtual engine::Routine ProcessMove(EAction _action, engine::Vec3 _goal);
  engine::Routine ProcessRandomState(float _seconds);
  engine::Routine ProcessDepart(NaviNode* _start);
  engine::Routine ProcessDepartFrom(NaviNode* _start, engine::Vec3 _startPos, EAction _action);
  engine::Routine ProcessPathMove(NaviNode* _start, NaviNode* _end);
  engine::Routine ProcessArrive(NaviNode* _goal);

 protected:
  // What lies under a released cat, over the open regions in order.
  struct Landing {
    NaviObject* object = nullptr;  // an object's seat under the cat
    NaviNode* on = nullptr;        // a node under the cat
    SwimNode* water = nullptr;     // water the cat is over (the highest step)
    NaviNode* below = nullptr;     // the highest node further down
    SwimNode* waterBelow = nullptr;
    SwimNode* nearestWater = nullptr;
  };
  Landing FindLanding(bool _withObjects) const;
  // A rescued swimmer keeps its bubbles after a swim.
  virtual bool KeepsBubbles() const { return false; }
  MapManager* Map() const;
  NaviNode* PortalNode() const;
  void FaceTowards(engine::Vec3 _goal);
  bool CheckAnnoying();
  float Now() const;
  // Ends the current action's effects and routines before a new chapter (pick-up, departure).
  void StopEverything();
  // One frame of a straight move; true on the last step.
  bool StepTowards(engine::Vec3& _dir, float& _remaining, float _speed);
  static float SpeedOf(EAction _action);
  void SetDrawOrder();

 private:
  // The walk to and from the portal: its route, kept between walks (the manager's finder searches).
  NaviPathFinder ownFinder_;  // without a manager
  std::vector<NaviNode*> route_;
  // Kept lists of what is open, for the landing search and the nearest node.
  mutable std::vector<NaviRegion*> openRegions_;
  std::vector<NaviNode*> openNodes_;
  uint32_t walks_ = 0;  // walks started; an older walk stops when a newer one takes the route
};
