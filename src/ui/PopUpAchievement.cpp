/*
 * Builds a notice with a title, one wrapped text and a confirm button that closes it; opening and
 * closing are left entirely to PopUp.
 */
#include "ui/PopUpAchievement.h"

#include <memory>

#include "engine/TemplateRegistry.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace {

std::unique_ptr<engine::SceneObject> BuildAchievement() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpAchievement>("Achievement");
  p->type = EPopUp::Achievement;
  constexpr engine::Vec2 kWindow{560, 420};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  // The button's callback keeps a plain pointer, since ownership leaves with the return; the
  // button is part of this pop-up's own tree.
  PopUpAchievement* raw = p.get();
  AddTitle(frame.window, kWindow, 460)->SetLocalize("Achievement_Title");
  AddWrappedText(frame.window, "explain", uistyle::kTextSize, uistyle::kText, {0, 10}, 5, 480)
      ->SetLocalize("Achievement_None");
  // The offset counts from the bottom edge: -420 / 2 + 64 puts the button at y -146.
  AddButton(
      frame.window, "Achievement_Close", uistyle::kButtonYes, {200, 76}, {0, -kWindow.y / 2 + 64}, 6, "Confirm",
      [raw] { raw->Close(); }, engine::Color::White());
  return p;
}

}  // namespace

void RegisterAchievementTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Achievement", BuildAchievement);
}
