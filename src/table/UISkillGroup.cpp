#include "table/UISkillGroup.h"

#include <string>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "ui/UILabelFixedSize.h"

UISkillButton::UISkillButton(CardManager* table, ECardSkill _skill)
    : UIBasicButton("UISkillButton", "ui_button"), skill(_skill), table_(table) {
  ClickEvent = [this] { OnClick_Skill(); };
}

void UISkillButton::Init() {
  currencySkill = GameDefine::GetCurrencyIDFromCardSkill(skill);
  if (icon) icon->SetSpriteName(GameDefine::GetSkillIconName(currencySkill));
  RefreshCount();
}

void UISkillButton::RefreshCount() {
  const PlayerData& player = table_->player();
  if (label)
    label->SetText(player.TutorialStep() < 3 ? std::string("?") : std::to_string(player.GetCurrency(currencySkill)));
}

void UISkillButton::OnClick_Skill() {
  PlayerData& player = table_->player();
  if (!player.HasCurrecny(currencySkill, 1)) {
    table_->services().OpenShop(EShopTab::Item);
    return;
  }
  // A refused skill costs nothing.
  if (table_->UseSkill(skill)) {
    player.UseCurrecny(currencySkill, 1);
    RefreshCount();
  }
}

void UISkillGroup::Init() {
  for (UISkillButton* b : skills)
    if (b) b->Init();
}

void UISkillGroup::RefreshSkillCount() {
  for (UISkillButton* b : skills)
    if (b) b->RefreshCount();
}

void UISkillGroup::RefreshSkillCount(ECardSkill _skill) {
  // Every button of that skill; all of them show counts of the same items.
  for (UISkillButton* b : skills)
    if (b && b->skill == _skill) b->RefreshCount();
}

void UISkillGroup::OnClick_GameOption(CardManager& table) {
  table.services().OpenGameOption();
}
