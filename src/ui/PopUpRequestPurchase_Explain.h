#pragma once
// PopUpRequestPurchase_Explain: the question before a card front that is had
// for an advertisement (watch it) or for visiting another game's store page.

#include <functional>

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UICardShopCell_Front;
class UILabelFixedSize;

class PopUpRequestPurchase_Explain : public PopUp {
 public:
  explicit PopUpRequestPurchase_Explain(std::string name = "PopUpRequestPurchase_Explain") : PopUp(std::move(name)) {}
  std::vector<engine::Sprite*> BG;
  UILabelFixedSize* title = nullptr;
  UILabelFixedSize* contents = nullptr;
  engine::SceneObject* ad = nullptr;
  engine::SceneObject* link = nullptr;
  UICardShopCell_Front* front = nullptr;
  std::function<void(bool)> result;

  using PopUp::Init;
  // The front and its sample card.
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Yes();
  void OnClick_No();

 private:
  void Answer(bool yes);
};

void RegisterRequestPurchaseExplainTemplate(engine::TemplateRegistry& registry);
