/*
 * Shows a short text for a set time and then hides it. Init must run before the first toast,
 * because it gives the tweens their duration; PlayNoti then sets the text, shows the Noti child,
 * starts the hide routine and rewinds the tweens. Only Noti is switched on and off, so the object
 * that owns the routine is not deactivated with it.
 */
#include "ui/PopNotification.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "ui/UIDepth.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

void PopNotification::Init() {
  if (NotiObj) {
    NotiObj->SetActive(false);
    if (UIManager::IsValid()) NotiObj->SetLocalScale(UIManager::instance().Scale);
  }
  // The fade and the wait in ProcessHide share this length, so the fade out ends as the toast is
  // hidden. A later change of time reaches the tweens only through another Init.
  for (engine::Tween* t : tween) t->duration = time;
}

void PopNotification::PlayNoti(const std::string& _text) {
  if (label) label->SetText(_text);
  if (NotiObj) NotiObj->SetActive(true);
  // Without this stop, the wait of an earlier toast would hide the new one too soon: a second
  // toast at 1.0 s would vanish at 1.5 s instead of 2.5 s.
  StopRoutine(hide_);
  hide_ = StartRoutine(ProcessHide(), "ProcessHide");
  for (engine::Tween* t : tween) {
    t->PlayForward();
    t->ResetToBeginning();
  }
}

bool PopNotification::showing() const {
  return NotiObj && NotiObj->activeSelf();
}

engine::Routine PopNotification::ProcessHide() {
  co_await engine::WaitSeconds(time);
  if (NotiObj) NotiObj->SetActive(false);
}

// --- template ----------------------------------------------------------------------

namespace {

// A dark rounded pill low on the screen, above every pop-up, that rises a
// little while it fades in, stays, and fades out at the end of its time.
std::unique_ptr<engine::SceneObject> BuildToast() {
  auto toast = std::make_unique<PopNotification>("Toast");
  auto* panel = toast->AddChild<engine::Panel>("Panel");
  panel->SetDepth(UIDepth::Toast);
  auto* noti = panel->AddChild<engine::Visual>("Noti");
  noti->SetLocalPosition({0, -360, 0});
  auto* back = noti->AddChild<engine::Sprite>("Back", uistyle::kToast);
  back->SetSize({560, 92});
  auto* label = noti->AddChild<UILabelFixedSize>("Label");
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFontSize(uistyle::kTextSize + 2);
  text->SetColor(uistyle::kCream);
  text->SetDepth(1);
  label->FixedWidth = 510;

  auto* fade = noti->AddChild<engine::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->curve = engine::TweenCurve::Plateau;
  // The rise runs on the pill and the text, not on Noti, whose own position holds the place at y
  // -360; the offsets from -14 to 0 are relative to it.
  auto* rise = back->AddChild<engine::TweenPosition>();
  rise->from = {0, -14, 0};
  rise->to = {0, 0, 0};
  rise->curve = engine::TweenCurve::Plateau;
  auto* riseText = label->AddChild<engine::TweenPosition>();
  riseText->from = {0, -14, 0};
  riseText->to = {0, 0, 0};
  riseText->curve = engine::TweenCurve::Plateau;

  toast->NotiObj = noti;
  toast->tween = {fade, rise, riseText};
  toast->label = label;
  noti->SetActive(false);
  return toast;
}

}  // namespace

void RegisterToastTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/UI/Toast", BuildToast);
}
