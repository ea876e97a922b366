#pragma once
// PurchaseObject: sits on a shop button, names its product, shows its price
// and forwards clicks to the catalogue.

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/SceneObject.h"

namespace engine {
class Sprite;
}
class UILabelFixedSize;

class PurchaseObject : public engine::SceneObject {
 public:
  PurchaseObject() : engine::SceneObject("PurchaseObject") {}

  EProduct eProduct = EProduct::None;
  UILabelFixedSize* txtPrice = nullptr;
  engine::Sprite* btnImg = nullptr;
  std::function<void(EPurchaseResult)> Callback_Result;
  // The cell asks first and starts the purchase itself; a click does nothing.
  bool NeedRequestPaymentUI = false;

  // Writes the price text.
  void Init();
  void OnEnable() override;

  EProduct GetID() const { return eProduct; }
  std::string GetPriceString() const;
  int64_t GetPriceValue() const;
  ECurrency GetPriceype() const;
  void RequestBuy(std::function<void(EPurchaseResult)> _callback);
  void OnClick_RequestBuy();

 private:
  bool initialised_ = false;
};
