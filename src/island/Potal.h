#pragma once
// Potal: the island's portal, where cats come and go. Four times an hour by
// the wall clock, and once after each development step, a balloon floats in;
// a few cats walk to the portal and leave, newcomers appear there and walk to
// random places, and the balloon floats away. The visits keep the island at
// the cat limit of its step and slowly exchange the population.
// Balloon: the balloon hanging over the portal during a visit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SceneObject.h"

class CharacterManager;
class MapManager;
class NaviNode;
class NormalCat;
class PlayerData;

namespace engine {
class WorldSprite;
}

class Balloon : public engine::SceneObject {
 public:
  static constexpr float kHangSeconds = 29.5f;
  static constexpr float kFadeSeconds = 0.5f;

  Balloon();

  std::string anim;                       // "Come" or "Out" while it plays
  std::vector<engine::WorldSprite*> img;  // faded in and out
  engine::SceneObject* body = nullptr;    // the animated part
  engine::Vec3 DefaultPos{0, 0.9f, 0};
  bool fxLoop = false;  // the hanging particles loop

  void Init();
  void ImgAlpha(float _alpha);
  void Update() override;
  engine::Routine ProcessBalloonMove(bool _come);
  engine::Routine ProcessFade(float _from, float _to, float _duration);

 private:
  float clock_ = 0;
};

class Potal : public engine::SceneObject {
 public:
  static constexpr float kCheckSeconds = 3;
  static constexpr float kTutorialZoom = 2;
  static constexpr float kTutorialCameraTime = 1;

  Potal();

  NaviNode* Node = nullptr;  // the graph node where cats leave and arrive
  Balloon* balloon = nullptr;
  bool doing = false;
  bool ForceMode = false;
  // The quarter hour of the last timed visit (its start in local ticks / 15 min); -1 at creation.
  int64_t potalTime = -1;
  // Visits so far, for the dump and tests.
  int32_t visits = 0;
  int32_t lastDeparted = 0, lastArrived = 0;

  // What the portal works on; the game's own when left empty.
  CharacterManager* characters = nullptr;
  MapManager* map = nullptr;
  PlayerData* player = nullptr;

  void Init();
  void StartPotalReady();
  void RequestPortal() { ForceMode = true; }
  bool IsUsable() const;
  bool IsPotalTime();
  // The departures of a visit for a saved list of this length.
  static int DepartureCount(int _saved);

  engine::Routine ProcessPotalReady();
  engine::Routine ProcessPotal();

  // Makes ready what a visit from `_saved` cats up to `_limit` starts at once (pooled cats,
  // their effects, the visit's lists): at its start, and when the island's limit grows.
  void ReserveForVisit(int _saved, int _limit);

 private:
  CharacterManager* Characters() const;
  MapManager* Map() const;
  PlayerData* Player() const;
  // The cat of the heart tutorial: the newcomer whose walk ended first (the one the player saw
  // arrive; none while every one still walks), else, with no newcomer, a cat that stays.
  NormalCat* TutorialCatOf(const std::vector<NormalCat*>& _arrivals);
  // A newcomer still on its way from the portal.
  static bool StillArriving(const NormalCat* _cat);
  std::vector<NormalCat*> departing_;
  std::vector<NormalCat*> arriving_;
  std::vector<NaviNode*> targets_;  // the open nodes newcomers walk to, kept between visits
};
