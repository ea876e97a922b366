#pragma once
// UIShopCell: one offer of the shop's Heart and Item tabs. A heart-priced
// cell asks first (the purchase question) and then buys; UIShopCell_Ad plays
// an advertisement within the product's daily limit and shows "(used/limit)".

#include "engine/SceneObject.h"

namespace engine {
class Sprite;
}
class PurchaseObject;
class UILabelFixedSize;

class UIShopCell : public engine::SceneObject {
 public:
  explicit UIShopCell(std::string name = "UIShopCell") : engine::SceneObject(std::move(name)) {}

  engine::Sprite* icon = nullptr;
  PurchaseObject* product = nullptr;
  UILabelFixedSize* content = nullptr;

  // Runs every time the cell becomes active: "+amount" and the price.
  virtual void Init();
  void OnEnable() override { Init(); }
  void OnClick_RequestBuy();
};

class UIShopCell_Ad : public UIShopCell {
 public:
  explicit UIShopCell_Ad(std::string name = "UIShopCell_Ad") : UIShopCell(std::move(name)) {}

  UILabelFixedSize* value = nullptr;

  void Init() override;
  void RequestBuy();

 private:
  void ShowCount();
};
