/*
 * Explains how a card front that is not paid for in hearts is obtained, and asks whether to go on.
 * Init sorts the front into one of two kinds, advertisement or link, and picks the text and the
 * confirm button to match. Either confirm button reports a plain true, so the callback must
 * already know which kind it was opened for.
 */
#include "ui/PopUpRequestPurchase_Explain.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UICardShopCell.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void PopUpRequestPurchase_Explain::Init(const PopUpParams& _params) {
  front->product = _params.empty() ? ECardFront::card_1_ : _params[0].As(ECardFront::card_1_);
  front->Init(_params.size() > 1 ? _params[1].As(ECard::End) : ECard::End);
  title->SetLocalize("CardFront");
  engine::Localization& text = engine().localization();
  // Only card_7_ and card_8_ go by link; any other front is explained as an advertisement.
  // AddFrontCell in the shop makes the same split when it picks the cell type, so the two must
  // change together.
  const bool byLink = front->product == ECardFront::card_8_ || front->product == ECardFront::card_7_;
  ad->SetActive(!byLink);
  link->SetActive(byLink);
  if (byLink) {
    const std::string game = text.Get(front->product == ECardFront::card_8_ ? "Brackenhop" : "Quillstar");
    // The name is filled into the localised sentence as an argument, which lets each language put
    // it where its grammar needs it.
    contents->SetText(engine::FormatText(text.Get("GetCardLink_Explain"), {game}));
  } else {
    contents->SetText(text.Get("GetCardAd_Explain"));
  }
  PopUp::Init(_params);
}

void PopUpRequestPurchase_Explain::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpRequestPurchase_Explain::OnClick_Yes() {
  Answer(true);
}

void PopUpRequestPurchase_Explain::OnClick_No() {
  Answer(false);
}

void PopUpRequestPurchase_Explain::Answer(bool yes) {
  std::function<void(bool)> answer = std::move(result);
  // Cleared before the call, so a second tap finds no callback and only asks to close again.
  result = nullptr;
  if (answer) answer(yes);
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildExplain() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpRequestPurchase_Explain>("RequestPurchase_Explain");
  p->type = EPopUp::RequestPurchase_Explain;
  constexpr engine::Vec2 kWindow{540, 720};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  PopUpRequestPurchase_Explain* raw = p.get();
  p->title = AddTitle(frame.window, kWindow, 440);
  auto* shown = frame.window->AddChild<engine::SceneObject>("shown");
  shown->SetLocalPosition({0, 110, 0});
  p->front = BuildDisplayFrontCell(shown);
  p->contents = AddText(frame.window, "contents", uistyle::kTextSize, uistyle::kText, {0, -90}, 5);
  // Wrapping is set on the inner text label; 460 in a window 540 wide leaves 40 on each side.
  p->contents->FindInChildren<engine::Label>()->SetWrapWidth(460);
  const float y = -kWindow.y / 2 + 70;
  AddButton(
      frame.window, "Explain_No", uistyle::kButtonNo, {180, 76}, {-110, y}, 6, "No", [raw] { raw->OnClick_No(); },
      uistyle::kText);
  // The two confirm buttons lie at the same position under separate parents. Init activates one
  // parent and hides the other, so they never show together.
  p->ad = frame.window->AddChild<engine::SceneObject>("ad");
  AddButton(
      p->ad, "Explain_Ad", uistyle::kButtonSea, {220, 76}, {100, y}, 6, "RequestAD", [raw] { raw->OnClick_Yes(); },
      engine::Color::White());
  p->link = frame.window->AddChild<engine::SceneObject>("link");
  AddButton(
      p->link, "Explain_Link", uistyle::kButtonYes, {220, 76}, {100, y}, 6, "Deco_Link", [raw] { raw->OnClick_Yes(); },
      engine::Color::White());
  return p;
}

}  // namespace

void RegisterRequestPurchaseExplainTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/RequestPurchase_Explain", BuildExplain);
}
