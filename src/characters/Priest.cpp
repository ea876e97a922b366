/*
 * Runs the priest as a chain of coroutines: ProcessNextAction idles or walks to a neighbouring
 * node, then SetNextAction starts the next pass. Born places the figure and starts that loop,
 * Casting stops whatever runs, plays the spell and restarts it, and Hide ends it until Born is
 * called again. curNode and moveDir carry the place in the chain from one walk to the next, while
 * Nodes is rebuilt from the open land before each choice.
 */
#include "characters/Priest.h"

#include <algorithm>
#include <cmath>

#include "audiovisual/Effect.h"
#include "audiovisual/EffectManager.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "game/GameManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/PriestNode.h"

Priest::Priest() : engine::SceneObject("Priest") {
  offSet = AddChild<engine::SceneObject>("offSet");
  figure = offSet->AddChild<engine::WorldSprite>("figure", "priest_Idle");
  figure->SetSize({0.5f, 0.5f});
  figure->SetPivot({0.5f, 0.1f});
  // A child of the priest and not of offSet, so turning the figure leaves the effect's place
  // alone.
  fxPos = AddChild<engine::SceneObject>("fxPos");
  fxPos->SetLocalPosition({0, 0.45f, 0});
  SetActive(false);
}

void Priest::Update() {
  animClock_ += engine().time().deltaTime();
  figure->SetSortingOrder(IslandArt::OrderForHeight(position().y));
  // Walking bobs, casting raises the staff in a slow pulse; idling breathes.
  const float speed = anim == "Move" ? 10.f : anim == "Casting" ? 6.f : 2.5f;
  // The height stays between 0.975 and 1.025; at speed 10 one pulse takes about 0.63 seconds.
  const float s = 1 + 0.025f * std::sin(animClock_ * speed);
  figure->SetLocalScale({1, s, 1});
}

void Priest::CrossFade(const char* _state) {
  anim = _state;
  figure->SetSpriteName(std::string("priest_") + _state);
}

// Only the places of open land: a place still under fog is no place to stand
// or walk to (the chain grows as the island does).
void Priest::TakeOpenNodes() {
  // An assigned map wins over the game manager's; with neither, Nodes ends up empty.
  MapManager* source = map ? map : (GameManager::IsValid() ? GameManager::instance().MapMgr : nullptr);
  Nodes.clear();
  if (!source) return;
  for (PriestNode* node : source->GetPriestNodes())
    if (node->IsOpen()) Nodes.push_back(node);
}

void Priest::Born(int _startNode) {
  SetActive(true);
  TakeOpenNodes();
  if (Nodes.empty()) {
    GameDefine::Log(EDebugType::Warning, "Priest.Born: the land has no open priest nodes");
    SetActive(false);
    return;
  }
  // The index counts open nodes only, so its meaning shifts as land opens. One out of range, such
  // as -1, picks a node at random.
  if (_startNode < 0 || _startNode >= static_cast<int>(Nodes.size())) {
    curNode = Nodes[static_cast<size_t>(engine().random().Range(0, static_cast<int>(Nodes.size())))];
    SetPosition(curNode->GetRandomPos(false));
  } else {
    curNode = Nodes[static_cast<size_t>(_startNode)];
    SetPosition(curNode->position());
  }
  RandomDir();
  CrossFade("Idle");
  SetNextAction();
}

void Priest::Hide() {
  StopAllRoutines();
  SetEffect(false);
  SetActive(false);
}

void Priest::Casting(float _time) {
  if (!activeInHierarchy()) return;
  StopAllRoutines();
  // The stopped routine may itself be a cast that now never reaches its own SetEffect(false), so
  // the effect is ended here.
  SetEffect(false);
  StartRoutine(ProcessCasting(_time), "ProcessCasting");
}

void Priest::SetNextAction() {
  StartRoutine(ProcessNextAction(), "ProcessNextAction");
}

void Priest::RandomDir() {
  moveDir = engine().random().Range(0, 2) == 0;
}

// Turns round at the ends: with three nodes, standing on the last and moving forward, it clears
// moveDir and returns the middle one. Null means that curNode is not among the open nodes or is
// the only one.
PriestNode* Priest::GetNextNode() {
  TakeOpenNodes();
  auto it = std::find(Nodes.begin(), Nodes.end(), curNode);
  if (it == Nodes.end()) return nullptr;
  const size_t i = static_cast<size_t>(it - Nodes.begin());
  if (moveDir) {
    if (i + 1 < Nodes.size()) return Nodes[i + 1];
    moveDir = false;
    return i > 0 ? Nodes[i - 1] : nullptr;
  }
  if (i > 0) return Nodes[i - 1];
  moveDir = true;
  return Nodes.size() > 1 ? Nodes[i + 1] : nullptr;
}

void Priest::SetEffect(bool _on) {
  if (_on) {
    // An effect already held is kept, so switching on twice starts no second one.
    if (!effect && GameManager::IsValid() && GameManager::instance().EffectMgr)
      effect = GameManager::instance().EffectMgr->StartFx(EFx::PriestEffect, fxPos);
    return;
  }
  // The running particles are left to run out by themselves.
  if (effect) effect->EndEffect();
  effect = nullptr;
}

engine::Routine Priest::ProcessNextAction() {
  if (engine().random().Range(0, 2) == 0) {
    CrossFade("Idle");
    co_await GameDefine::WaitForRoughTime(static_cast<float>(engine().random().Range(5, 10)));
    co_await GameDefine::WaitForRoughTime(1);
  } else if (PriestNode* next = GetNextNode()) {
    co_await ProcessWalk(next);
  } else {
    co_await engine::NextFrame();  // a chain of one: no pass without a frame between
  }
  SetNextAction();
}

engine::Routine Priest::ProcessWalk(PriestNode* _node) {
  CrossFade("Move");
  const engine::Vec3 goal = _node->GetRandomPos(false);
  engine::Vec3 e = offSet->localEulerAngles();
  e.y = goal.x <= position().x ? 0.f : 180.f;
  offSet->SetLocalEulerAngles(e);
  engine::Vec3 dir = goal - position();
  // The walk is flat: z keeps its value and does not count towards the distance.
  dir.z = 0;
  float remaining = dir.Length();
  dir = remaining < 1e-5f ? engine::Vec3{} : dir * (1 / remaining);
  while (true) {
    const float step = GameDefine::CatNormalSpeed * engine().time().deltaTime();
    // The last step covers just what is left, so the goal is never overshot. At 0.1 units a second
    // and 0.02-second frames a step is 0.002, so 0.005 takes two full steps and one of 0.001.
    if (remaining < step) {
      SetPosition(position() + dir * remaining);
      break;
    }
    SetPosition(position() + dir * step);
    remaining -= step;
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
  // Set only on arrival: a walk cut short by Casting leaves the old node as the base for the next
  // choice.
  curNode = _node;
}

engine::Routine Priest::ProcessCasting(float _time) {
  CrossFade("Casting");
  SetEffect(true);
  co_await GameDefine::WaitForRoughTime(_time);
  SetEffect(false);
  CrossFade("Idle");
  co_await GameDefine::WaitForRoughTime(1);
  SetNextAction();
}
