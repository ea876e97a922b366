/*
 * Asks what happens to a winning streak and reports the answer through a callback. Init writes the
 * streak's figures and the wording for stopping or restarting, then stores the callback. The
 * button handlers settle the streak and end in Answer, which hands over true to go ahead or false
 * to stay, and closes the box. While an advertisement is pending, wait blocks the buttons, and
 * opening_ ties its reply to the opening that asked for it.
 */
#include "ui/PopUpStopBox.h"

#include <algorithm>
#include <memory>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "services/AdvertisementManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

void PopUpStopBox::Init(bool _isStopGame, std::function<void(bool)> _result) {
  // A new number makes replies to advertisements requested in earlier openings stale, even though
  // the object is the same.
  ++opening_;
  isStopGame = _isStopGame;
  const int32_t wins = GameManager::instance().playerData.Wins();
  // A negative count is treated as zero for the bonuses below; the title still gets the stored
  // number.
  const float w = static_cast<float>(std::max(wins, 0));
  engine::Localization& text = engine().localization();
  title->SetText(engine::FormatText(text.Get("AddPoint_Wins"), {wins}));
  // Five percent per win, capped at 100%: 20 wins reach the cap and 30 still show 100%.
  const float share = std::min(w * 0.05f, 1.0f);
  fishPercent->SetText(engine::FormatText("{0}%", {static_cast<int>(share * 100)}));
  // One heart per ten wins, rounded down and capped at 10: 9 wins show 0, 25 show 2 and 100 or
  // more show 10.
  heartCount->SetText(std::to_string(std::min(static_cast<int>(w * 0.1f), 10)));
  warningLabel->SetLocalize(_isStopGame ? "Explain_StopGame" : "Explain_NewGame");
  adLabel->SetLocalize(_isStopGame ? "Explain_StopGame_Continue" : "Explain_NewGame_Continue");
  // The heart and advertisement buttons share a text because both keep the streak; they differ in
  // the price.
  heartLabel->SetLocalize(_isStopGame ? "Explain_StopGame_Continue" : "Explain_NewGame_Continue");
  normalLabel->SetLocalize(_isStopGame ? "Explain_StopGame_Stop" : "Explain_NewGame_Stop");
  useHeartCount->SetText(std::to_string(GameDefine::KeepWinningHeartCount));
  Result = std::move(_result);
  PopUp::Init(PopUpParams{});
  wait = false;
}

void PopUpStopBox::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpStopBox::Answer(bool value) {
  // The callback is moved out and the member cleared before the call, so a second answer, even one
  // made from inside the callback, finds nothing to run. The box closes after the callback
  // returns.
  std::function<void(bool)> result = std::move(Result);
  Result = nullptr;
  if (result) result(value);
  Close();
}

void PopUpStopBox::OnClick_Heart() {
  if (wait || closing()) return;
  PlayerData& player = GameManager::instance().playerData;
  // When the hearts can't be paid, the question stays open with its callback intact, so the player
  // can still choose another way.
  if (!player.UseCurrecny(ECurrency::Heart, GameDefine::KeepWinningHeartCount)) {
    popupparts::OpenNotEnoughHearts();
    return;
  }
  popupparts::RefreshCurrency(ECurrency::Heart);
  GameManager::instance().PauseSave();
  Answer(true);
}

void PopUpStopBox::OnClick_AD() {
  if (wait || closing()) return;
  // Set before the request, so that a reply arriving during the call itself can clear it again.
  wait = true;
  // Copied into the lambda by value; reading the member later would give the current opening, not
  // the one that asked.
  const uint32_t opening = opening_;
  AdvertisementManager::instance().RequestAD([this, opening](bool watched) {
    if (opening != opening_ || !Active()) return;  // a late answer for a question no longer asked
    wait = false;
    // An advertisement that wasn't watched only frees the buttons; the question remains.
    if (watched) Answer(true);
  });
}

void PopUpStopBox::OnClick_Normal() {
  if (wait || closing()) return;
  // The streak is given up here, in the player data. The callback still gets true, since the hand
  // is abandoned just as when the streak is kept.
  GameManager::instance().playerData.SetWins(0);
  Answer(true);
}

void PopUpStopBox::OnClick_Close() {
  if (wait || closing()) return;
  // Backing out: wins stay as they are and the callback learns that nothing is to be abandoned.
  Answer(false);
}

namespace {

std::unique_ptr<engine::SceneObject> BuildStopBox() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpStopBox>("StopBox");
  p->type = EPopUp::StopBox;
  constexpr engine::Vec2 kWindow{580, 760};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  // The button lambdas hold this plain pointer; it stays valid when the unique_ptr is returned, as
  // that moves ownership and not the object.
  PopUpStopBox* raw = p.get();
  engine::SceneObject* w = frame.window;
  p->title = AddTitle(w, kWindow, 480);
  AddCloseButton(w, "Stop_Close", kWindow, [raw] { raw->OnClick_Close(); });
  // What the streak adds to the next win: a fish share and hearts.
  AddSprite(w, "fishIcon", "menu_fish", {56, 56}, {-150, 200}, 5);
  p->fishPercent =
      AddText(w, "fishPercent", uistyle::kTitleSize, uistyle::kText, {-70, 202}, 5, 120, engine::FontKind::Title);
  AddSprite(w, "heartIcon", "menu_heart", {56, 56}, {60, 200}, 5);
  p->heartCount =
      AddText(w, "heartCount", uistyle::kTitleSize, uistyle::kText, {130, 202}, 5, 100, engine::FontKind::Title);
  p->warningLabel = AddText(w, "warningLabel", uistyle::kTextSize, uistyle::kCoral, {0, 110}, 5);
  p->warningLabel->FindInChildren<engine::Label>()->SetWrapWidth(500);

  UILabelButton* heart = AddButton(
      w, "Stop_Heart", uistyle::kButtonYes, {460, 80}, {0, 0}, 6, nullptr, [raw] { raw->OnClick_Heart(); },
      engine::Color::White());
  // The button's own label is hidden in favour of separate labels, which leave room for the icon
  // and price and which Init can reword at each opening.
  heart->label->SetActive(false);
  AddSprite(heart, "heart", "menu_heart", {40, 40}, {-190, 0}, 8);
  p->useHeartCount = AddText(heart, "useHeartCount", uistyle::kButtonSize, engine::Color::White(), {-140, 2}, 8, 60,
                             engine::FontKind::Title);
  p->heartLabel = AddText(heart, "heartLabel", uistyle::kTextSize, engine::Color::White(), {40, 2}, 8, 300,
                          engine::FontKind::Title);

  UILabelButton* ad = AddButton(
      w, "Stop_AD", uistyle::kButtonSea, {460, 80}, {0, -100}, 6, nullptr, [raw] { raw->OnClick_AD(); },
      engine::Color::White());
  ad->label->SetActive(false);
  AddText(ad, "adMark", uistyle::kTextSize - 4, engine::Color::White(), {-170, 2}, 8, 100, engine::FontKind::Title)
      ->SetLocalize("AD_Mark");
  p->adLabel =
      AddText(ad, "adLabel", uistyle::kTextSize, engine::Color::White(), {40, 2}, 8, 300, engine::FontKind::Title);

  UILabelButton* normal = AddButton(
      w, "Stop_Normal", uistyle::kButtonNo, {460, 80}, {0, -200}, 6, nullptr, [raw] { raw->OnClick_Normal(); },
      uistyle::kText);
  normal->label->SetActive(false);
  p->normalLabel =
      AddText(normal, "normalLabel", uistyle::kTextSize, uistyle::kText, {0, 2}, 8, 420, engine::FontKind::Title);
  return p;
}

}  // namespace

void RegisterStopBoxTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/StopBox", BuildStopBox);
}
