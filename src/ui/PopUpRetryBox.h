#pragma once
// PopUpRetryBox: the question whether to replay now. Only its opening so far
// (the pop-up's own work fills it in).

#include <functional>

#include "ui/PopUp.h"

class PopUpRetryBox : public PopUp {
 public:
  explicit PopUpRetryBox(std::string name = "PopUpRetryBox") : PopUp(std::move(name)) {}
  using PopUp::Init;
  // Keeps the answer callback and opens. Placeholder: the base opening only.
  virtual void Init(std::function<void(bool)> _result) {
    result = std::move(_result);
    PopUp::Init(PopUpParams{});
  }
  std::function<void(bool)> result;
};
