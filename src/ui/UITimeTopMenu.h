#pragma once
// UITimeTopMenu: the play timer bar. Only what the table and the pop-ups use
// so far (the menus' own work fills in the timer).

#include "ui/UITopMenu.h"

class UITimeTopMenu : public UITopMenu {
 public:
  UITimeTopMenu() : UITopMenu("UITimeTopMenu") {}
  // Open pop-ups hold the timer. Placeholder: does nothing.
  virtual void TimeHold(bool /*_hold*/) {}
  // Starts the timer when a hand's first move is made. Placeholder: does nothing.
  void CheckTimer();
};
