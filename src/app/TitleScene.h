#pragma once
// The title screen shown until the play screen exists: the game's name in
// English and Korean over the sea, an island with its cat, and a blinking
// "tap to start" line. A tap makes the cat hop; the back key quits.

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Widget.h"

namespace app {

class TitleScene : public engine::Panel {
 public:
  TitleScene() : engine::Panel("TitleScene") {}

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  int tapCount() const { return tapCount_; }

 private:
  engine::Sprite* AddSprite(const char* sprite, engine::Vec2 position, engine::Vec2 size, int depth);
  engine::Label* AddLabel(std::string text, engine::FontKind font, float size, engine::Vec2 position, int depth);
  void OnTouch(const engine::Touch& touch);

  engine::Sprite* sea_ = nullptr;
  engine::Sprite* cat_ = nullptr;
  engine::TweenScale* hop_ = nullptr;
  int tapCount_ = 0;
};

// Puts the title scene under the engine's interface root.
void BuildTitleScene(engine::Engine& engine);

}  // namespace app
