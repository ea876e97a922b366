#pragma once
// UIGameClear: the panel that pays out a finished hand. The card points become
// fish one for one; four bonus rows (time, collection, three-card, streak) add
// fish, the streak row hearts too. Each amount reaches the player's currencies
// when it is shown. After the rows, a rewarded advertisement can double the
// fish (not during the tutorial), and OK starts the next hand.

#include <array>
#include <cstdint>

#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Widget.h"

namespace engine {
class Tween;
}
class UiAddPoint;
class UILabelButton;
class UILabelFixedSize;

// The bonus amounts of a hand, as the rows pay them.
struct ClearBonus {
  static int64_t Time(float _playTime);
  static int64_t Collect(int32_t _fronts, int32_t _backs);
  static int64_t ThreeCard(int64_t _basicPoint, bool _threeCard);
  // The streak before this hand: max(Wins - 1, 0).
  static int32_t StreakBefore(int32_t _wins);
  static float StreakPercent(int32_t _w);
  static int64_t StreakFish(int64_t _basicPoint, int32_t _w);
  static int64_t StreakHeart(int32_t _w);
};

class UIGameClear : public engine::Panel {
 public:
  // The panel, hidden, on the play screen `screen`.
  static UIGameClear* Build(engine::SceneObject* screen);

  explicit UIGameClear(std::string name = "UIGameClear") : engine::Panel(std::move(name)) {}

  UILabelFixedSize* headline = nullptr;  // "You won!" or, for a stopped hand, "Hand over"
  UILabelFixedSize* totalFishPoint = nullptr;
  UILabelFixedSize* totalHeartPoint = nullptr;
  engine::Tween* fxTotalFishPoint = nullptr;
  engine::Tween* fxTotalHeartPoint = nullptr;
  std::array<UiAddPoint*, 4> AddPoints{};  // time, collection, three-card, streak
  UILabelButton* adBtn = nullptr;
  engine::Tween* fxAdBtn = nullptr;
  engine::Sprite* adColor = nullptr;
  engine::Color adActivate = engine::Color::Hex(0xFFC94D);
  engine::Color adDeactivate = engine::Color::Hex(0x9A948C);
  UILabelButton* okBtn = nullptr;
  bool adWatched = false;
  int64_t fish_point = 0;
  int64_t heart_point = 0;
  int64_t basicPoint = 0;

  void Init();
  engine::Routine ProcessClearPoint();
  void DrowPoint(ECurrency _currency, int64_t _start, int64_t _goal);
  void OnClick_AD();
  void RequestADResult(bool _bResult);
  void OnClick_OK();
  void PopFishFX();
  // The pay-out's effects, made ready when the screen opens.
  void ReservePayOutEffects();

 private:
  engine::Routine ProcessDrowPoint(UILabelFixedSize* label, int64_t start, int64_t goal);
  // Adds to the player's currency, redraws the top bar and floats the amount at the total label.
  void Pay(ECurrency currency, int64_t amount);
};
