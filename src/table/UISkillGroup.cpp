/*
 * Builds the row of skill buttons under the table and handles their clicks. Build creates the
 * buttons as children of the table, but they have no icon picture or count until Init has run,
 * because Init works out which currency each skill is paid in. A click then checks the player's
 * stock of that currency, asks the table to start the skill and pays afterwards. The labels hold
 * no link to the player's data, so code that changes the item counts elsewhere has to call one of
 * the RefreshSkillCount methods.
 */
#include "table/UISkillGroup.h"

#include <string>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

// Wires the click alone. currencySkill stays at End until Init, so a button must not be clicked or
// refreshed before that.
UISkillButton::UISkillButton(CardManager* table, ECardSkill _skill)
    : UIBasicButton("UISkillButton", "ui_button"), skill(_skill), table_(table) {
  ClickEvent = [this] { OnClick_Skill(); };
}

void UISkillButton::Init() {
  // Comes first because both the icon name and the count are looked up by this currency.
  currencySkill = GameDefine::GetCurrencyIDFromCardSkill(skill);
  if (icon) icon->SetSpriteName(GameDefine::GetSkillIconName(currencySkill));
  RefreshCount();
}

void UISkillButton::RefreshCount() {
  const PlayerData& player = table_->player();
  // With 5 items held, tutorial step 2 shows "?" and step 3 shows "5". The test affects the label
  // alone; OnClick_Skill does not look at the tutorial step.
  if (label)
    label->SetText(player.TutorialStep() < 3 ? std::string("?") : std::to_string(player.GetCurrency(currencySkill)));
}

void UISkillButton::OnClick_Skill() {
  PlayerData& player = table_->player();
  // Tested before UseSkill, so that a skill cannot start when there is no item to pay for it.
  if (!player.HasCurrecny(currencySkill, 1)) {
    table_->services().OpenShop(EShopTab::Item);
    return;
  }
  // A refused skill costs nothing.
  if (table_->UseSkill(skill)) {
    // Paid after UseSkill has accepted, and before the refresh, so that the label shows the
    // reduced count.
    player.UseCurrecny(currencySkill, 1);
    RefreshCount();
  }
}

void UISkillGroup::Init() {
  // Slots are null until Build has filled them, hence the check in each of these loops.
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

// The group stores no table pointer, so the caller passes the table in.
void UISkillGroup::OnClick_GameOption(CardManager& table) {
  table.services().OpenGameOption();
}

// --- layout --------------------------------------------------------------------------------

UISkillGroup* UISkillGroup::Build(CardManager* table, float y, int depth) {
  auto* group = table->AddChild<UISkillGroup>();
  // Left to right on screen. The length must match the group's skills array, which is filled by
  // the same index.
  const std::array<ECardSkill, 3> skills = {ECardSkill::Revert, ECardSkill::BottomDeal, ECardSkill::Shuffle};
  for (size_t i = 0; i < skills.size(); ++i) {
    auto* b = group->AddChild<UISkillButton>(table, skills[i]);
    b->SetSize({150, 96});
    // The x positions come out at -215, -45 and 125: steps of 170 leave 20 between buttons 150
    // wide. The index is cast before the subtraction because 0 - 1 in size_t would wrap to a huge
    // number.
    b->SetLocalPosition({(static_cast<float>(i) - 1) * 170 - 45, y, 0});
    b->SetDepth(depth);
    b->icon = b->AddChild<engine::Sprite>("icon");
    b->icon->SetSize({60, 60});
    b->icon->SetLocalPosition({-32, 4, 0});
    // The button is drawn at depth, its icon one above and its count two above, so neither is
    // hidden by the background.
    b->icon->SetDepth(depth + 1);
    b->label = b->AddChild<UILabelFixedSize>("Count");
    b->label->SetLocalPosition({34, 4, 0});
    auto* count = b->label->AddChild<engine::Label>("Text");
    count->SetFont(engine::FontKind::Title);
    count->SetFontSize(uistyle::kButtonSize);
    count->SetColor(engine::Color::White());
    count->SetDepth(depth + 2);
    group->skills[i] = b;
  }
  // The game options, at the end of the skill row.
  auto* option = group->AddChild<UIBasicButton>("BtnGameOption", "menu_btn_option");
  option->SetSize({92, 92});
  option->SetLocalPosition({250, y, 0});
  option->SetDepth(depth);
  // The handler keeps raw pointers to the group and the table, so both must still exist whenever
  // the button can be clicked.
  option->Init([group, table] { group->OnClick_GameOption(*table); });
  group->optionButton = option;
  return group;
}
