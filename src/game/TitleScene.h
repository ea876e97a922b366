#pragma once
// The title screen shown before the game: the game's name in English and
// Korean over the sea, an island with its cat, and a blinking "tap to start"
// line in the player's language. A tap makes the cat hop and starts the game;
// the back key quits.

#include <functional>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Widget.h"

namespace game {

class TitleScene : public engine::Panel {
 public:
  TitleScene() : engine::Panel("TitleScene") {}

  // What a tap starts; called once, by the first tap.
  std::function<void()> onStart;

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
  bool started_ = false;
};

// Puts the title scene under the engine's interface root; a tap calls `onStart`.
void BuildTitleScene(engine::Engine& engine, std::function<void()> onStart = nullptr);

}  // namespace game
