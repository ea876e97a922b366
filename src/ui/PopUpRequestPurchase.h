#pragma once
// PopUpRequestPurchase: the purchase question. Only its answer callback so far
// (the pop-up's own work fills it in); the manager stores it before Init.

#include <functional>

#include "ui/PopUp.h"

class PopUpRequestPurchase : public PopUp {
 public:
  explicit PopUpRequestPurchase(std::string name = "PopUpRequestPurchase") : PopUp(std::move(name)) {}
  std::function<void(bool)> result;
};
