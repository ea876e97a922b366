/*
 * Lets the player choose how to take a balloon's present, by advertisement or by hearts, and
 * settles the present when it is answered. Init draws the reward and shows it; both buttons pay
 * through GetReward and then close, while closing without paying is handled in Clear. The flag
 * open_ links the two ends: GetReward lowers it after paying, so Clear settles only a present left
 * unanswered. The counter present_ tells a late advertisement answer from one meant for the
 * current opening.
 */
#include "ui/PopUpPresentBalloon.h"

#include <memory>

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/PresentBox.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "services/AdvertisementManager.h"
#include "table/CardManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace {

PlayerData& Player() {
  return GameManager::instance().playerData;
}

}  // namespace

// Raising present_ makes an answer still pending from an earlier opening fail the comparison in
// OnClick_Ad, which is why busy_ can be reset here at once. The base Init runs last, when reward,
// icon and count are already in place.
void PopUpPresentBalloon::Init(const PopUpParams& _params) {
  ++present_;
  open_ = true;
  busy_ = false;
  if (HeartCount) HeartCount->SetText(std::to_string(GameDefine::ADBalloonHeartCount));
  engine::Random& random = engine().random();
  // 0 to 2 pick a skill by index and 3 picks fish, so the upper bound is taken as exclusive. With
  // r = 1 the reward is one Skill_Shuffle, tinted with colors[1]; kSkills and colors must keep the
  // same order and length.
  const int r = random.Range(0, 4);
  static constexpr ECurrency kSkills[] = {ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle,
                                          ECurrency::Skill_Revert};
  if (r < 3) {
    reward = kSkills[r];
    rewardCount = 1;
    item->SetSpriteName(GameDefine::GetSkillIconName(reward));
    item->SetColor(colors[static_cast<size_t>(r)]);
  } else {
    reward = ECurrency::Fish;
    rewardCount = random.Range(700, 2001);
    fish->SetSpriteName(GameDefine::GetOfferingIconName(Player().Offering()));
  }
  // Both sprites sit on the same spot, so exactly one of them may be active. Setting both on each
  // opening also undoes the choice of the previous one.
  item->SetActive(r < 3);
  fish->SetActive(r == 3);
  if (Count) Count->SetText(engine::FormatText("x{0}", {rewardCount}));
  PopUp::Init(_params);
}

void PopUpPresentBalloon::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpPresentBalloon::OnClick_Ad() {
  if (busy_ || closing()) return;
  busy_ = true;
  const uint32_t present = present_;
  AdvertisementManager::instance().RequestAD([this, present](bool watched) {
    // Only the opening that asked may be paid, and only while it is still open.
    if (present != present_ || !Active() || closing()) return;
    // A stale answer has returned above without touching busy_, which may by now belong to a newer
    // request. An advertisement that was not watched only frees the buttons, and the pop-up stays
    // open for another try.
    busy_ = false;
    if (!watched) return;
    GetReward();
    Close();
  });
}

void PopUpPresentBalloon::OnClick_Heart() {
  if (busy_ || closing()) return;
  // The hearts are taken before anything is paid out. A refusal leaves the pop-up open and the
  // present unanswered, so the advertisement can still be chosen.
  if (!Player().UseCurrecny(ECurrency::Heart, GameDefine::ADBalloonHeartCount)) {
    popupparts::OpenNotEnoughHearts();
    return;
  }
  popupparts::RefreshCurrency(ECurrency::Heart);
  GetReward();
  Close();
}

void PopUpPresentBalloon::GetReward() {
  GameManager& game = GameManager::instance();
  // Both buttons come through here, so the record is used for a heart payment too; without a
  // record the reward is still paid.
  if (ADRewardData* record = Player().GetADReward(EProduct::ad_item_balloon)) record->Use();
  if (reward != ECurrency::Fish) {
    Player().AddCurrency(reward, rewardCount);
    if (game.CardMgr) game.CardMgr->RefreshSkillCount();
    // PopUpPurchased::Init reads this list by position: the product at 0, the sprite name at 2 and
    // the count at 3.
    if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
      UIManager::instance().PopUpMgr->OpenPopUp(
          EPopUp::Purchased, {EProduct::ad_item_balloon, false, GameDefine::GetSkillIconName(reward), rewardCount});
  } else {
    SoundManager::instance().PlaySfx(ESound_FX::Coin_Change);
    Player().AddCurrency(ECurrency::Fish, rewardCount);
    popupparts::RefreshCurrency(ECurrency::Fish);
    if (UIManager::IsValid() && UIManager::instance().Develop) UIManager::instance().Develop->ChangeGauge();
    if (game.WorldCam) {
      game.WorldCam->Mini = false;
      game.WorldCam->CameraAniMove(game.MapMgr ? game.MapMgr->GetAltarPosition() : engine::Vec3{}, 3, 1);
    }
    if (game.EffectMgr) game.EffectMgr->StartUIFx(EFx::PopFish, position());
  }
  // Paid, forgotten and stored in the same frame: a kill now neither loses the present nor pays it twice.
  open_ = false;
  // With open_ already lowered, the Clear that follows on closing skips its own Settle and save
  // request.
  PresentBox::Settle();
  game.PauseSave();
}

void PopUpPresentBalloon::Clear() {
  if (open_) {
    // Declined (closed, or the back key): the next save forgets the present; a kill before it
    // brings the present back, unpaid.
    open_ = false;
    PresentBox::Settle();
    LocalDataManager::instance().RequestSave();
  }
  PopUp::Clear();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildPresentBalloon() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpPresentBalloon>("PresentBalloon");
  p->type = EPopUp::PresentBalloon;
  constexpr engine::Vec2 kWindow{540, 600};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  // Light tints, so the full-colour skill icons keep their look.
  const engine::Color white = engine::Color::White();
  p->colors = {engine::Color::Lerp(white, uistyle::kSun, 0.35f), engine::Color::Lerp(white, uistyle::kCoral, 0.25f),
               engine::Color::Lerp(white, uistyle::kSea, 0.25f)};
  // The lambdas hold a plain pointer because returning p hands over ownership; the object itself
  // keeps its address.
  PopUpPresentBalloon* raw = p.get();
  AddTitle(frame.window, kWindow, 440)->SetLocalize("Balloon_Title");
  AddCloseButton(frame.window, "Balloon_Close", kWindow, [raw] { raw->Close(); });
  AddSprite(frame.window, "giftBack", "ui_btn_cream", {200, 170}, {0, 70}, 4);
  p->item = AddSprite(frame.window, "item", "icon_skill1", {120, 120}, {0, 74}, 5);
  p->fish = AddSprite(frame.window, "fish", "food_1", {120, 120}, {0, 74}, 5);
  p->Count =
      AddText(frame.window, "Count", uistyle::kButtonSize, uistyle::kText, {0, -68}, 5, 0, engine::FontKind::Title);
  AddWrappedText(frame.window, "explain", uistyle::kTextSize - 2, uistyle::kTextSoft, {0, -130}, 5, 440)
      ->SetLocalize("Balloon_Explain");
  const float y = -kWindow.y / 2 + 75;
  AddButton(
      frame.window, "Balloon_Ad", uistyle::kButtonSea, {220, 80}, {-120, y}, 6, "RequestAD",
      [raw] { raw->OnClick_Ad(); }, engine::Color::White());
  UILabelButton* heart = AddButton(
      frame.window, "Balloon_Heart", uistyle::kButtonYes, {220, 80}, {120, y}, 6, nullptr,
      [raw] { raw->OnClick_Heart(); }, engine::Color::White());
  // The button's own label gives way to a heart icon and the amount that Init writes into
  // HeartCount.
  heart->label->SetActive(false);
  AddSprite(heart, "heart", "menu_heart", {40, 40}, {-40, 0}, 8);
  p->HeartCount = AddText(heart, "HeartCount", uistyle::kButtonSize, engine::Color::White(), {16, 2}, 8, 0,
                          engine::FontKind::Title);
  return p;
}

}  // namespace

void RegisterPresentBalloonTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/PresentBalloon", BuildPresentBalloon);
}
