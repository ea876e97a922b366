#pragma once
// PopUpShop: the tabbed shop. Only what the pop-up manager uses so far: the
// selected tab and laying the tabs out again (the shop's own work fills it in).

#include "core/GameEnums.h"
#include "ui/PopUp.h"

class PopUpShop : public PopUp {
 public:
  explicit PopUpShop(std::string name = "PopUpShop") : PopUp(std::move(name)) {}
  // The tab shown; a shop that was never given a tab shows Heart.
  EShopTab selected = EShopTab::Heart;
  // Lays the tabs out for `selected`. Placeholder: does nothing.
  virtual void InitTab() {}
};
