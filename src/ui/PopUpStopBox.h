#pragma once
// PopUpStopBox: the winning-streak question before a hand is abandoned. Only
// its opening so far (the pop-up's own work fills it in).

#include <functional>

#include "ui/PopUp.h"

class PopUpStopBox : public PopUp {
 public:
  explicit PopUpStopBox(std::string name = "PopUpStopBox") : PopUp(std::move(name)) {}
  using PopUp::Init;
  // Keeps the flag and the answer callback and opens. Placeholder: the base opening only.
  virtual void Init(bool _isStopGame, std::function<void(bool)> _result) {
    isStopGame = _isStopGame;
    Result = std::move(_result);
    PopUp::Init(PopUpParams{});
  }
  bool isStopGame = false;
  std::function<void(bool)> Result;
};
