/*
 * Runs the opening and closing that the pop-ups share. closing_ is true from Close until Clear or
 * the next Init, and derived classes read it to ignore taps while the tweens run back. Init holds
 * the play timer and Clear releases it, so the hold lasts through the closing animation.
 */
#include "ui/PopUp.h"

#include <algorithm>

#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/UITimeTopMenu.h"

PopUp::PopUp(std::string name) : Pool(std::move(name)) {
  // A pop-up counts as closed (and stays hidden) until it is opened.
  SetActive(false);
}

int PopUp::Depth() const {
  return panel ? panel->depth() : 0;
}

void PopUp::Init(const PopUpParams&) {
  // Computed before this pop-up is active, so it lands above every open one.
  PopUpManager* manager = manager_;
  // A pop-up that was given no manager falls back to the interface's own; with neither, it keeps
  // its present depth.
  if (!manager && UIManager::IsValid()) manager = UIManager::instance().PopUpMgr;
  if (manager) ChangeDepth(manager->GetPopUpDepth());
  PlayStartTween();
  if (sound != ESound_FX::None) SoundManager::instance().PlaySfx(sound);
  closing_ = false;
  Pool::Init();
  HoldTimer(true);
}

void PopUp::ChangeDepth(int _depth) {
  if (!panel) FindPanel();
  if (panel) panel->SetDepth(_depth);
}

void PopUp::ChangeBGColor(engine::Color) {}

void PopUp::ResetToStart() {
  for (engine::Tween* tween : StartTweens) {
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

void PopUp::PlayStartTween() {
  for (engine::Tween* tween : StartTweens) {
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

void PopUp::Close() {
  // A pop-up that is already hidden has nothing to run back, so no routine is started for it.
  if (!activeInHierarchy()) return;
  closing_ = true;
  StartRoutine(ProcessClose(), "ProcessClose");
}

engine::Routine PopUp::ProcessClose() {
  float longest = 0;
  for (engine::Tween* tween : StartTweens) {
    tween->PlayReverse();
    // The wait lasts as long as the slowest tween; with durations of 1 and 0.8 it is 1, so neither
    // is cut off.
    longest = std::max(longest, tween->duration);
  }
  // The tweens run on unscaled time; so does the wait.
  co_await GameDefine::WaitForRoughUnScaleTime(longest);
  Clear();
}

void PopUp::Clear() {
  Pool::Clear();
  closing_ = false;
  HoldTimer(false);
}

void PopUp::OnEnable() {
  // Pooled objects are enabled many times, but the panel search and the cover's sizing are done
  // once.
  if (firstEnabled_) return;
  firstEnabled_ = true;
  if (!panel) FindPanel();
  if (cover && UIManager::IsValid()) {
    // The extra 50 units put the cover's edges 25 beyond the layout on each side.
    if (engine::Widget* layout = UIManager::instance().Layout)
      cover->SetSize({layout->width() + 50, layout->height() + 50});
  }
}

void PopUp::FindPanel() {
  panel = FindInChildren<engine::Panel>();
}

void PopUp::HoldTimer(bool hold) {
  if (!UIManager::IsValid()) return;
  UIGamePlay* gamePlay = UIManager::instance().GamePlay;
  if (gamePlay && gamePlay->time) gamePlay->time->TimeHold(hold);
}
