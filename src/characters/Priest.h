#pragma once
// Priest: the island's guide. Paces a fixed chain of places end to end and
// back, idles now and then, and casts a spell with a particle effect when
// something happens to the island.

#include <string>
#include <vector>

#include "engine/SceneObject.h"

class Effect;
class MapManager;
class PriestNode;

namespace engine {
class WorldSprite;
}

class Priest : public engine::SceneObject {
 public:
  static constexpr float kCrossFade = 0.3f;

  Priest();

  engine::SceneObject* offSet = nullptr;  // the drawing root, turned to face the way it goes
  engine::WorldSprite* figure = nullptr;
  engine::SceneObject* fxPos = nullptr;
  std::string anim = "Idle";  // "Idle", "Move" or "Casting"
  bool moveDir = true;
  PriestNode* curNode = nullptr;
  std::vector<PriestNode*> Nodes;  // the chain's places on open land, refreshed at each choice
  Effect* effect = nullptr;
  MapManager* map = nullptr;

  void Born(int _startNode);
  void Hide();
  void Casting(float _time);
  void SetNextAction();
  void RandomDir();
  PriestNode* GetNextNode();
  void SetEffect(bool _on);
  void Update() override;

  engine::Routine ProcessNextAction();
  engine::Routine ProcessCasting(float _time);
  engine::Routine ProcessWalk(PriestNode* _node);

 private:
  void CrossFade(const char* _state);
  // Nodes becomes the land's priest nodes that are open now.
  void TakeOpenNodes();
  float animClock_ = 0;
};
