#pragma once
// PopUpRequestPurchase_Explain: the question before an advertisement or link
// card front. Only its answer callback so far (the pop-up's own work fills it
// in); the manager stores it before Init.

#include <functional>

#include "ui/PopUp.h"

class PopUpRequestPurchase_Explain : public PopUp {
 public:
  explicit PopUpRequestPurchase_Explain(std::string name = "PopUpRequestPurchase_Explain") : PopUp(std::move(name)) {}
  std::function<void(bool)> result;
};
