#pragma once
// The game's scene: the game manager with its managers, the interface root,
// the card table and the play screen with its bottom menu, main buttons, top
// bars, start and extend buttons and the clear panel, over a sea-and-sky
// background. The game manager's start-up runs from the scene's first frame.

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace game {

// The scene's own object: its first frame starts the game manager's start-up.
// Once the game is up it tells the player when saving does not reach the disk.
class GameScene : public engine::SceneObject {
 public:
  GameScene() : engine::SceneObject("GameScene") {}
  void Start() override;
  void Update() override;

 private:
  bool saveNoticeShown_ = false;
};

void BuildGameScene(engine::Engine& engine);

}  // namespace game
