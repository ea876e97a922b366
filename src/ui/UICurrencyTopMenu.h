#pragma once
// UICurrencyTopMenu: the currency bar with the fish and heart displays. Only
// what the table and the effects use so far (the menus' own work fills it in).

#include "core/GameEnums.h"
#include "ui/UITopMenu.h"

class UICurrency;

class UICurrencyTopMenu : public UITopMenu {
 public:
  UICurrencyTopMenu() : UITopMenu("UICurrencyTopMenu") {}
  UICurrency* fish = nullptr;
  UICurrency* heart = nullptr;

  // Redraws a currency display. Placeholder: does nothing.
  void ChangeCurrency(ECurrency _currency, bool _owned, bool _fx);
};
