#pragma once
// PopUpPurchased: the notice of a purchased product: its icon and "+amount".
// The close button ignores taps for the first 0.2 s.

#include "ui/PopUp.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine
class UILabelFixedSize;

class PopUpPurchased : public PopUp {
 public:
  explicit PopUpPurchased(std::string name = "PopUpPurchased") : PopUp(std::move(name)) {}
  engine::Sprite* icon = nullptr;
  UILabelFixedSize* label = nullptr;
  bool wait = false;

  using PopUp::Init;
  // product, flag; for the balloon also a sprite name and a count.
  void Init(const PopUpParams& _params) override;
  void OnClick_Close();
};

void RegisterPurchasedTemplate(engine::TemplateRegistry& registry);
