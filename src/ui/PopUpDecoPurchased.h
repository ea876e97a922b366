#pragma once
// PopUpDecoPurchased: the notice of a new decoration: the front (with its
// sample card), the back or the tableau, and "New".

#include "core/GameEnums.h"
#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UICardShopCell_Front;
class UICardShopCell_Back;
class UICardShopCell_Tableau;
class UILabelFixedSize;

class PopUpDecoPurchased : public PopUp {
 public:
  explicit PopUpDecoPurchased(std::string name = "PopUpDecoPurchased") : PopUp(std::move(name)) {}
  UICardShopCell_Front* front = nullptr;
  UICardShopCell_Back* back = nullptr;
  UICardShopCell_Tableau* tableau = nullptr;
  UILabelFixedSize* label = nullptr;
  bool wait = false;
  EShopTab tab = EShopTab::Front;

  using PopUp::Init;
  // tab, decoration, and for fronts the sample card.
  void Init(const PopUpParams& _params) override;
  void OnClick_Close();
};

void RegisterDecoPurchasedTemplate(engine::TemplateRegistry& registry);
