#pragma once
// UICurrencyTopMenu: the currency bar with the fish and heart displays. The
// fish display shows either the fish the player owns or, while a hand is in
// play, the hand's card points as "+{0}".

#include "core/GameEnums.h"
#include "ui/UITopMenu.h"

class UICurrency;

class UICurrencyTopMenu : public UITopMenu {
 public:
  // The bar of fish and hearts across the top of the play screen `screen` (`top` its top edge,
  // `width` its width, in interface units).
  static UICurrencyTopMenu* Build(engine::SceneObject* screen, float top, float width);

  UICurrencyTopMenu() : UITopMenu("UICurrencyTopMenu") {}
  UICurrency* fish = nullptr;
  UICurrency* heart = nullptr;

  void RefreshCurrency(bool _owned);
  // Fish and hearts only; with `_fx` the display's effect plays.
  void ChangeCurrency(ECurrency _currency, bool _owned, bool _fx);
  // The text the fish display shows (for the state dump and tests).
  std::string FishText() const;
};
