#pragma once
// PresentBalloon: a present hanging under a balloon. It sinks onto a node of
// the starting region, the balloon flies off, and the present waits to be
// tapped (falling or landed), which opens the present pop-up.

#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "island/InteractiveObject.h"

namespace engine {
class Collider;
class TweenAlpha;
class WorldSprite;
}  // namespace engine

class PresentBalloon : public engine::SceneObject, public InteractiveObject {
 public:
  static constexpr float kDropHeight = 5;
  static constexpr float kFadeInTime = 0.5f;

  PresentBalloon();

  engine::WorldSprite* balloon = nullptr;  // the balloon above the present
  engine::WorldSprite* present = nullptr;
  engine::Collider* touch = nullptr;
  std::vector<engine::TweenAlpha*> tweens;  // the drawings fade in as a present comes out
  bool active = false;
  engine::Vec3 landing;  // where the present comes down

  bool IsActive() const { return active; }
  // Drops a present onto the starting region and keeps it in the player's records; false when
  // there is nowhere to land.
  bool PlayBalloon();
  // A present kept from an earlier run, down at `_landing` as if it had landed (the balloon gone).
  void PlaceLanded(engine::Vec3 _landing);
  void OnInteraction() override;
  void Close();
  // Down at the landing point (the balloon has gone).
  bool IsLanded() const { return active && landed_; }

  engine::Routine ProcessDrop();

 private:
  // Out at `_at`, drawn in front of the island's things there.
  void ShowAt(engine::Vec3 _at);
  bool landed_ = false;
};
