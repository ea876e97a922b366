#pragma once
// PopUpPresentBalloon: the present a balloon brought: a skill item or fish,
// had for an advertisement or for 5 hearts. While an advertisement runs the
// pop-up takes no other answer, and an answer that arrives after the pop-up
// closed (or opened again for the next present) pays nothing.

#include <array>
#include <cstdint>

#include "ui/PopUp.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine
class UILabelFixedSize;

class PopUpPresentBalloon : public PopUp {
 public:
  explicit PopUpPresentBalloon(std::string name = "PopUpPresentBalloon") : PopUp(std::move(name)) {}
  std::vector<engine::Sprite*> BG;
  engine::Sprite* item = nullptr;
  engine::Sprite* fish = nullptr;
  UILabelFixedSize* Count = nullptr;
  UILabelFixedSize* HeartCount = nullptr;
  std::array<engine::Color, 3> colors{};
  ECurrency reward = ECurrency::Fish;
  int64_t rewardCount = 0;

  using PopUp::Init;
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Ad();
  void OnClick_Heart();
  void GetReward();
  // Closed, paid or not: the present is answered (a pop-up closed without a reward declines it).
  void Clear() override;
  bool busy() const { return busy_; }

 private:
  bool open_ = false;     // opened for a present that is not answered yet
  bool busy_ = false;     // an advertisement for this present is running
  uint32_t present_ = 0;  // which opening an answer belongs to
};

void RegisterPresentBalloonTemplate(engine::TemplateRegistry& registry);
