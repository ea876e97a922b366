#pragma once
// PopUpShop: the tabbed shop. One class serves two kinds: the shop (Heart and
// Item tabs) and the card shop (Front, Back and Tableau tabs). The selected tab
// belongs to the pooled object, so a shop opened without a tab shows the one
// it showed last; a shop never given one shows Heart.

#include <vector>

#include "core/GameEnums.h"
#include "ui/PopUp.h"
#include "ui/UILabelButton.h"

namespace engine {
class TemplateRegistry;
}

// The content of one tab: shown and hidden by its tab button.
class UIContents : public engine::SceneObject {
 public:
  using engine::SceneObject::SceneObject;
  virtual void Open() { SetActive(true); }
  virtual void Close() { SetActive(false); }
};

// The plain content of the Heart and Item tabs.
class UIShopContent : public UIContents {
 public:
  UIShopContent() : UIContents("UIShopContent") {}
};

class TabButton : public UILabelButton {
 public:
  using UILabelButton::UILabelButton;
  EShopTab tabName = EShopTab::Heart;
  engine::Sprite* Tab = nullptr;
  UIContents* Content = nullptr;

  void SetSelect(EShopTab _selected);
  void ChangeTabColor(EShopTab _selected, engine::Color _on, engine::Color _off);
};

class PopUpShop : public PopUp {
 public:
  static constexpr float darkValue = 0.6f;

  explicit PopUpShop(std::string name = "PopUpShop") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;
  std::vector<TabButton*> Tabs;
  std::vector<engine::Panel*> childPanels;
  engine::SceneObject* offset = nullptr;
  // The tab shown; a shop that was never given a tab shows Heart.
  EShopTab selected = EShopTab::Heart;
  engine::Color basicColor = engine::Color::White();
  engine::Color darkColor = engine::Color::White();

  using PopUp::Init;
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;
  void ChangeDepth(int _depth) override;
  // Every tab shows or hides its content and takes its colour for `selected`.
  virtual void InitTab();
  void OnClick_RequestChangeTab(EShopTab _tab);
};

// The colour with the hue and saturation of `c` and its value times `factor`, opaque.
engine::Color DarkenValue(engine::Color c, float factor);

// "Prefabs/PopUp/Shop" and "Prefabs/PopUp/CardShop".
void RegisterShopTemplates(engine::TemplateRegistry& registry);
