#pragma once
// UISkillGroup and UISkillButton: the three skill buttons under the table.
// A button shows how many items of its skill the player holds ("?" until the
// tutorial has shown the skills) and pays one item only when the skill starts;
// with none left it opens the shop on its item tab.

#include <array>

#include "core/GameEnums.h"
#include "ui/UIBasicButton.h"

class CardManager;
class UILabelFixedSize;

class UISkillButton : public UIBasicButton {
 public:
  UISkillButton(CardManager* table, ECardSkill skill);

  ECardSkill skill;
  UILabelFixedSize* label = nullptr;  // the count
  ECurrency currencySkill = ECurrency::End;
  engine::Sprite* icon = nullptr;

  void Init();
  void RefreshCount();
  void OnClick_Skill();

 private:
  CardManager* table_;
};

class UISkillGroup : public engine::SceneObject {
 public:
  UISkillGroup() : engine::SceneObject("UISkillGroup") {}
  // The row of skill buttons and the game-option button under the table `table`, at height `y`,
  // drawn at `depth` (above every card).
  static UISkillGroup* Build(CardManager* table, float y, int depth);

  std::array<UISkillButton*, 3> skills{};
  UIBasicButton* optionButton = nullptr;  // the table's game-option button

  void Init();
  void RefreshSkillCount();
  void RefreshSkillCount(ECardSkill _skill);
  void OnClick_GameOption(CardManager& table);
};
