#pragma once
// PopUpDailyReward: the daily gift: one of each skill item, with today's date
// from the engine's clock. The player data grants the gift when it opens this.

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;

class PopUpDailyReward : public PopUp {
 public:
  explicit PopUpDailyReward(std::string name = "PopUpDailyReward") : PopUp(std::move(name)) {}
  bool wait = false;
  UILabelFixedSize* date = nullptr;

  using PopUp::Init;
  void Init(const PopUpParams& _params) override;
  void OnClick_Close();
};

void RegisterDailyRewardTemplate(engine::TemplateRegistry& registry);
