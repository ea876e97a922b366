/*
 * Presents a newly gained decoration in one of three display cells that share the same place. Init
 * reads the tab, the decoration and an optional sample card from the parameters, shows the
 * matching cell and fills it before the base opening. The close button is ignored while wait is
 * set.
 */
#include "ui/PopUpDecoPurchased.h"

#include <memory>

#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UICardShopCell.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void PopUpDecoPurchased::Init(const PopUpParams& _params) {
  wait = true;
  tab = _params.empty() ? EShopTab::Front : _params[0].As(EShopTab::Front);
  // A named local, so that the reference below has something lasting to bind to when no decoration
  // was passed.
  const PopUpParam none = EProduct::None;
  const PopUpParam& deco = _params.size() > 1 ? _params[1] : none;
  front->SetActive(tab == EShopTab::Front);
  back->SetActive(tab == EShopTab::Back);
  tableau->SetActive(tab == EShopTab::Tableau);
  if (tab == EShopTab::Back) {
    // The product is stored before the cell's Init, so that Init runs with the new value; the
    // current one is passed to As as the fallback.
    back->product = deco.As(back->product);
    back->Init();
  } else if (tab == EShopTab::Tableau) {
    tableau->product = deco.As(tableau->product);
    tableau->Init();
  } else {
    front->product = deco.As(front->product);
    // Only fronts take a sample card; ECard::End is passed when there is none.
    front->Init(_params.size() > 2 ? _params[2].As(ECard::End) : ECard::End);
  }
  // OnClick_Close switched the label off, so a reused pop-up must switch it on again.
  label->SetActive(true);
  label->SetLocalize("New");
  PopUp::Init(_params);
  StartRoutine(popupparts::ClearAfter(&wait, 0.2f), "ClearAfter");
}

void PopUpDecoPurchased::OnClick_Close() {
  if (wait) return;
  // The contents disappear at once, while the empty frame still plays its closing tweens.
  front->SetActive(false);
  back->SetActive(false);
  tableau->SetActive(false);
  label->SetActive(false);
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildDecoPurchased() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpDecoPurchased>("DecoPurchased");
  p->type = EPopUp::DecoPurchased;
  constexpr engine::Vec2 kWindow{460, 560};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  frame.band->SetColor(uistyle::kSun);
  PopUpDecoPurchased* raw = p.get();
  p->label = AddText(frame.window, "label", uistyle::kTitleSize, uistyle::kCoral, {0, kWindow.y / 2 - 90}, 5, 380,
                     engine::FontKind::Title);
  auto* shown = frame.window->AddChild<engine::SceneObject>("shown");
  shown->SetLocalPosition({0, 20, 0});
  p->front = BuildDisplayFrontCell(shown);
  p->back = BuildDisplayBackCell(shown);
  p->tableau = BuildDisplayTableauCell(shown);
  AddButton(
      frame.window, "DecoPurchased_Close", uistyle::kButtonYes, {200, 76}, {0, -kWindow.y / 2 + 70}, 6, "Confirm",
      [raw] { raw->OnClick_Close(); }, engine::Color::White());
  return p;
}

}  // namespace

void RegisterDecoPurchasedTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/DecoPurchased", BuildDecoPurchased);
}
