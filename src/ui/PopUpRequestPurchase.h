#pragma once
// PopUpRequestPurchase: the purchase question before hearts are paid: what is
// bought (a skill pack or a decoration) and its price. The answer callback is
// stored by the pop-up manager and called at most once.

#include <functional>

#include "core/GameEnums.h"
#include "ui/PopUp.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine
class UICardShopCell_Front;
class UICardShopCell_Back;
class UICardShopCell_Tableau;
class UILabelFixedSize;

class PopUpRequestPurchase : public PopUp {
 public:
  explicit PopUpRequestPurchase(std::string name = "PopUpRequestPurchase") : PopUp(std::move(name)) {}
  std::vector<engine::Sprite*> BG;
  UILabelFixedSize* title = nullptr;
  UICardShopCell_Front* front = nullptr;
  UICardShopCell_Back* back = nullptr;
  UICardShopCell_Tableau* tableau = nullptr;
  engine::Sprite* skillIcon = nullptr;
  UILabelFixedSize* skillCount = nullptr;
  UILabelFixedSize* payCount = nullptr;
  std::function<void(bool)> result;

  using PopUp::Init;
  // tab, then for Item the product and a colour, for Front the front and the sample card,
  // for Back and Tableau the decoration.
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Yes();
  void OnClick_No();

 private:
  void Answer(bool yes);
};

// The localisation key of a product's name ("Skill_Revert" …); empty for none.
const char* ProductTitleKey(EProduct product);

void RegisterRequestPurchaseTemplate(engine::TemplateRegistry& registry);
