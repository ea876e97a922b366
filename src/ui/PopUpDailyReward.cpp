/*
 * Shows today's date and three gift icons, and ignores its close button for a moment after
 * opening. Init raises wait, fills the date, runs the base opening and then starts the routine
 * that is given wait's address; OnClick_Close does nothing while wait is true. No gift is granted
 * here.
 */
#include "ui/PopUpDailyReward.h"

#include <memory>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void PopUpDailyReward::Init(const PopUpParams& _params) {
  wait = true;
  if (date) {
    // Read at each opening, because the pop-up is reused and may next be shown on another day.
    const engine::LocalDateTime today = engine().localClock().Now();
    date->SetText(
        engine::FormatText(engine().localization().Get("DailyReward_Date"), {today.year, today.month, today.day}));
  }
  PopUp::Init(_params);
  StartRoutine(popupparts::ClearAfter(&wait, 0.2f), "ClearAfter");
}

void PopUpDailyReward::OnClick_Close() {
  if (wait) return;
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildDailyReward() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpDailyReward>("DailyReward");
  p->type = EPopUp::DailyReward;
  constexpr engine::Vec2 kWindow{560, 600};
  PopUpDailyReward* raw = p.get();
  engine::SceneObject* window = BuildNotice(*p, kWindow, uistyle::kCoral, "DailyReward_Title", 460, "Daily_Close",
                                            -kWindow.y / 2 + 70, [raw] { raw->OnClick_Close(); });
  // The calendar leaf: today's date on a sun-coloured tab.
  AddSprite(window, "leaf", "ui_btn_cream", {320, 60}, {0, 150}, 4)->SetColor(uistyle::kSun);
  // Left empty here; Init writes the date.
  p->date = AddText(window, "date", uistyle::kTextSize + 2, uistyle::kText, {0, 152}, 5, 280, engine::FontKind::Title);
  const ECurrency gifts[] = {ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle, ECurrency::Skill_Revert};
  for (int i = 0; i < 3; ++i) {
    // The indices 0, 1 and 2 give x -150, 0 and 150, which centres the row and leaves 26 units
    // between the 124 wide tiles.
    const float x = (static_cast<float>(i) - 1) * 150;
    AddSprite(window, "giftBack", "ui_btn_cream", {124, 124}, {x, 30}, 4);
    AddSprite(window, "gift", GameDefine::GetSkillIconName(gifts[i]), {90, 90}, {x, 32}, 5);
    AddText(window, "giftCount", uistyle::kButtonSize, uistyle::kText, {x, -58}, 5, 0, engine::FontKind::Title)
        ->SetText("+1");
  }
  AddWrappedText(window, "explain", uistyle::kTextSize, uistyle::kTextSoft, {0, -130}, 5, 480)
      ->SetLocalize("DailyReward_Explain");
  return p;
}

}  // namespace

void RegisterDailyRewardTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/DailyReward", BuildDailyReward);
}
