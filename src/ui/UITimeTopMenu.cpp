/*
 * Counts play time into the saved hand's total and prints it on the label. Update adds frame time
 * only while start is set and hold is clear. Open and Hide slide the bar and then ask TimeHold to
 * release or hold; start is set there for a hand that already has time, and in CheckTimer for one
 * still at zero.
 */
#include "ui/UITimeTopMenu.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "game/GameManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace {

float& HandTime() {
  return GameManager::instance().playerData.GetPlayCardData().time;
}

bool CanRelease() {
  if (!UIManager::IsValid()) return false;
  const UIManager& ui = UIManager::instance();
  if (ui.PopUpMgr && ui.PopUpMgr->GetPopUpActiveCount() > 0) return false;
  return ui.GamePlay && ui.GamePlay->step == EGameStep::Play;
}

}  // namespace

void UITimeTopMenu::Open(bool _force) {
  ChangePos(1, _force);
  TimeHold(false);
}

void UITimeTopMenu::Hide(bool _force) {
  ChangePos(0, _force);
  TimeHold(true);
}

void UITimeTopMenu::TimeHold(bool _hold) {
  if (_hold == hold) return;
  if (_hold) {
    hold = true;
    return;
  }
  // A refused release leaves hold set, so the timer stays stopped until TimeHold(false) is called
  // again.
  if (!CanRelease()) return;
  hold = false;
  // A resumed hand runs at once; one at zero waits for CheckTimer.
  if (HandTime() != 0) start = true;
}

void UITimeTopMenu::CheckTimer() {
  if (!hold && HandTime() == 0) start = true;
}

void UITimeTopMenu::Clear() {
  HandTime() = 0;
  time = 0;
  DrowTime(0);
  // The hold is left as it was; the next hand needs start set again.
  start = false;
}

std::string UITimeTopMenu::FormatTime(float _time) {
  const int minutes = static_cast<int>(_time / 60);
  // 125.7 seconds gives 2 minutes and 5 seconds, shown as "02:05".
  const int seconds = static_cast<int>(std::fmod(_time, 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void UITimeTopMenu::DrowTime(float _time) {
  if (timeLabel) timeLabel->SetText(FormatTime(_time));
}

void UITimeTopMenu::Update() {
  if (!start || hold) return;
  const float dt = engine().time().deltaTime();
  time += dt;
  HandTime() += dt;
  if (time > 1) {
    // Subtracting keeps the remainder: 1.02 leaves 0.02, so redraws don't drift.
    time -= 1;
    DrowTime(HandTime());
  }
}

// --- layout --------------------------------------------------------------------------------

UITimeTopMenu* UITimeTopMenu::Build(engine::SceneObject* screen, float top, float width) {
  auto* time = screen->AddChild<UITimeTopMenu>();
  time->TweenPositions = {{0, top + 150, 0}, {0, top - 50, 0}};
  popupparts::AddSprite(time, "Back", "menu_pill", {150, 64}, {width / 2 - 87, 0}, 1);
  time->timeLabel = popupparts::AddText(time, "timeLabel", uistyle::kButtonSize, uistyle::kInk, {width / 2 - 87, 2}, 4,
                                        0, engine::FontKind::Title);
  time->timeLabel->SetText("00:00");
  return time;
}
