#pragma once
// PopUpGameOption: the options opened from the table during a hand. Besides
// the four switches and the guide: the three ways to leave the hand: a new
// hand, a replay of the same deal, or stopping it (the hand is paid out as it
// stands). With a winning streak, a new hand and stopping ask first. While the
// table is busy (a skill or the auto-complete moving cards, a finished hand,
// a step change) leaving is refused with a short notice.

#include "ui/PopUpOption.h"

namespace engine {
class TemplateRegistry;
}

class PopUpGameOption : public PopUpOption {
 public:
  explicit PopUpGameOption(std::string name = "PopUpGameOption") : PopUpOption(std::move(name)) {}

  UILabelButton* HowToPlay = nullptr;
  UILabelButton* NewGame = nullptr;
  UILabelButton* Retry = nullptr;
  UILabelButton* EndGame = nullptr;

  void Init(const PopUpParams& _params) override;

  void OnClick_NewGame();
  void OnClick_ReGame();
  void OnClick_StopGame();
  // The hand is in play and the table still: it may be left.
  static bool CanLeaveHand();

 protected:
  void ReplayNow() override;

 private:
  // Runs `leave` at once without a streak; otherwise after the streak question answers true.
  void AskAboutStreak(bool stop, void (PopUpGameOption::*leave)());
  void LeaveForNewGame();
  void LeaveForStop();
};

// "Prefabs/PopUp/Option_game".
void RegisterGameOptionTemplate(engine::TemplateRegistry& registry);
