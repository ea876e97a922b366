/*
 * Works out the bonuses of a finished hand, pays them row by row and offers to double the fish.
 * Init has to run before ProcessClearPoint, because it fills the rows and the starting totals that
 * the routine pays out. Pay credits the player and updates the top bar, while DrowPoint only
 * animates the panel's own totals. fish_point and heart_point hold the running totals, and a
 * successful advertisement pays fish_point a second time.
 */
#include "ui/UIGameClear.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/TextFormat.h"
#include "engine/Tween.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "services/AdvertisementManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "table/UiAddPoint.h"
#include "ui/PopUpParts.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIDepth.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

// --- the bonus formulas (single precision, truncated toward zero) ---------------------------

int64_t ClearBonus::Time(float _playTime) {
  // Written as a negation so that NaN also ends here; a hand with no recorded time earns nothing
  // instead of the full 600.
  if (!(_playTime > 0)) return 0;
  // A play time of 100 gives 600 - 50 = 550, and from 1200 on the bonus is 0.
  return std::max<int64_t>(0, 600 - static_cast<int64_t>(_playTime * 0.5f));
}

int64_t ClearBonus::Collect(int32_t _fronts, int32_t _backs) {
  // The first front and the first back earn nothing: 3 fronts and 2 backs pay two front amounts
  // and one back amount.
  return GameDefine::FrontDecoCollectPoint * (_fronts - 1) + GameDefine::BackDecoCollectPoint * (_backs - 1);
}

int64_t ClearBonus::ThreeCard(int64_t _basicPoint, bool _threeCard) {
  // Integer division drops the half, so 75 points give 37.
  return _threeCard ? _basicPoint / 2 : 0;
}

int32_t ClearBonus::StreakBefore(int32_t _wins) {
  return std::max(_wins - 1, 0);
}

float ClearBonus::StreakPercent(int32_t _w) {
  // A streak of 7 gives 0.35; the cap of 1.0 is reached at 20.
  return std::min(static_cast<float>(_w) * 0.05f, 1.0f);
}

int64_t ClearBonus::StreakFish(int64_t _basicPoint, int32_t _w) {
  // A streak of 3 on 50 points is 7.5, paid as 7.
  return static_cast<int64_t>(StreakPercent(_w) * static_cast<float>(_basicPoint));
}

int64_t ClearBonus::StreakHeart(int32_t _w) {
  // One heart for each full ten of the streak, at most 10: a streak of 25 gives 2 and one below 10
  // gives none.
  return std::min<int64_t>(static_cast<int64_t>(static_cast<float>(_w) * 0.1f), 10);
}

// --- the screen -------------------------------------------------------------------------------------

namespace {

PlayerData& Player() {
  return GameManager::instance().playerData;
}

UICurrencyTopMenu* CurrencyMenu() {
  if (!UIManager::IsValid() || !UIManager::instance().GamePlay) return nullptr;
  return UIManager::instance().GamePlay->currency;
}

void PlaySfx(ESound_FX sound) {
  SoundManager::instance().PlaySfx(sound);
}

void RefreshGauge() {
  if (UIManager::IsValid() && UIManager::instance().Develop) UIManager::instance().Develop->ChangeGauge();
}

void MoveCameraToAltar() {
  GameManager& game = GameManager::instance();
  if (!game.WorldCam) return;
  game.WorldCam->Mini = false;
  // Without a map manager the camera heads for the zero vector.
  game.WorldCam->CameraAniMove(game.MapMgr ? game.MapMgr->GetAltarPosition() : engine::Vec3{}, 3, 1);
}

void SetTitle(UiAddPoint* row, std::string text) {
  if (row && row->title) row->title->SetText(text);
}

}  // namespace

void UIGameClear::Init() {
  SetActive(true);
  if (adBtn) adBtn->SetActive(false);
  if (okBtn) okBtn->SetActive(false);
  adWatched = false;
  fish_point = heart_point = 0;
  if (adColor) adColor->SetColor(adActivate);

  const CardManager* table = GameManager::instance().CardMgr;
  // basicPoint stays at the hand's card points as the base of the percentage rows, while
  // fish_point grows as the rows are paid.
  basicPoint = fish_point = table ? table->GetCardPoint() : 0;
  if (headline) headline->SetLocalize(table && table->IsComplete() ? "Clear_Title_Win" : "Clear_Title_Over");
  // The rows are filled below while hidden; ProcessClearPoint reveals them one at a time.
  for (UiAddPoint* row : AddPoints)
    if (row) row->SetActive(false);

  PlayerData& p = Player();
  const engine::Localization& text = engine().localization();
  SetTitle(AddPoints[0], text.Get("AddPoint_Time"));
  if (AddPoints[0]) AddPoints[0]->SetPoint(ClearBonus::Time(p.GetPlayCardData().time));
  SetTitle(AddPoints[1], text.Get("AddPoint_Collect"));
  if (AddPoints[1]) AddPoints[1]->SetPoint(ClearBonus::Collect(p.GetFrontDecoCount(), p.GetBackDecoCount()));
  SetTitle(AddPoints[2], text.Get("AddPoint_ThreeCard") + "(50%)");
  if (AddPoints[2]) AddPoints[2]->SetPoint(ClearBonus::ThreeCard(basicPoint, p.ThreeCard()));

  const int32_t w = ClearBonus::StreakBefore(p.Wins());
  // The appended part uses argument 1, the percentage without decimals, and argument 0 carries the
  // streak for the localised text. A streak of 3 ends in "(15%)".
  SetTitle(AddPoints[3],
           engine::FormatText(text.Get("AddPoint_Wins") + "({1:f0}%)", {w, ClearBonus::StreakPercent(w) * 100.0f}));
  if (AddPoints[3]) {
    AddPoints[3]->SetPoint(ClearBonus::StreakFish(basicPoint, w));
    AddPoints[3]->SetHeart(ClearBonus::StreakHeart(w));
  }

  PlaySfx(ESound_FX::Coin_Change);
  // Only the count-up starts here; the card points reach the player at the start of
  // ProcessClearPoint.
  DrowPoint(ECurrency::Fish, 0, fish_point);
  DrowPoint(ECurrency::Heart, 0, 0);
  // Has to follow the SetPoint and SetHeart calls, since it counts the rows whose amounts are
  // above zero.
  ReservePayOutEffects();
}

void UIGameClear::ReservePayOutEffects() {
  EffectManager* effects = GameManager::IsValid() ? GameManager::instance().EffectMgr : nullptr;
  if (!effects) return;
  // A floating amount for the hand, for each row's fish and hearts and for the doubling; the fish
  // burst at the end and after the doubling: made now, while the screen comes, not as they pay.
  int amounts = 2;
  // With fish in all four rows and hearts in the streak row this comes to 2 + 4 + 1 = 7.
  for (const UiAddPoint* row : AddPoints)
    if (row) amounts += (row->addPoint > 0 ? 1 : 0) + (row->addHeart > 0 ? 1 : 0);
  effects->ReserveIdle(EFx::AddCurrency, amounts);
  effects->ReserveIdle(EFx::PopFish, 2);
}

void UIGameClear::Pay(ECurrency currency, int64_t amount) {
  Player().AddCurrency(currency, amount);
  // The top bar reads its number from the player data, so the currency is added first. Passing
  // true for owned also replaces the hand's "+points" with the player's total.
  if (UICurrencyTopMenu* menu = CurrencyMenu()) menu->ChangeCurrency(currency, true, true);
  UILabelFixedSize* at = currency == ECurrency::Heart ? totalHeartPoint : totalFishPoint;
  if (EffectManager* effects = GameManager::instance().EffectMgr; effects && at)
    effects->StartAddCurrencyFx(currency, static_cast<int>(amount), at->position());
}

// Pays the card points, then each row, then shows the buttons. Each wait hands control back to the
// engine, so the steps spread over several seconds.
engine::Routine UIGameClear::ProcessClearPoint() {
  if (fish_point > 0) {
    if (MapManager* map = GameManager::instance().MapMgr) map->PlayAltarFall();
    Pay(ECurrency::Fish, fish_point);
  }
  // Slightly longer than the 0.49 count-up, so one count can end before the next row starts
  // another on the same label.
  co_await engine::WaitSeconds(0.5f);

  for (UiAddPoint* row : AddPoints) {
    if (!row) continue;
    PlaySfx(ESound_FX::slect_End);
    row->SetActive(true);
    if (row->addPoint > 0) {
      PlaySfx(ESound_FX::Coin_Change);
      // The count needs the total from before this row as its start, so fish_point is raised only
      // afterwards.
      DrowPoint(ECurrency::Fish, fish_point, fish_point + row->addPoint);
      fish_point += row->addPoint;
      Pay(ECurrency::Fish, row->addPoint);
    }
    if (row->addHeart > 0) {
      PlaySfx(ESound_FX::Coin_Change);
      DrowPoint(ECurrency::Heart, heart_point, heart_point + row->addHeart);
      heart_point += row->addHeart;
      Pay(ECurrency::Heart, row->addHeart);
    }
    co_await engine::WaitSeconds(0.5f);
  }

  if (fish_point > 0) PopFishFX();

  // Below tutorial step 6 the panel ends here with OK centred and no advertisement button.
  if (Player().TutorialStep() < 6) {
    if (okBtn) {
      okBtn->SetLocalPosition({0, 0, 0});
      okBtn->SetActive(true);
    }
    co_return;
  }
  if (adBtn) {
    // Shows what the doubling would add, rows included: 120 card points and 80 bonus fish read
    // "+200".
    if (adBtn->label) adBtn->label->SetText(fmt::format("+{}", fish_point));
    // Puts the button at the start of its entrance before it becomes visible; the tween itself
    // plays a second later.
    if (fxAdBtn) fxAdBtn->ResetToBeginning();
    adBtn->SetActive(true);
  }
  co_await engine::WaitSeconds(1);
  if (fxAdBtn) fxAdBtn->PlayForward();
  co_await engine::WaitSeconds(0.5f);
  if (okBtn) {
    // Moves OK beside the advertisement button, also undoing the centred position a tutorial hand
    // may have left.
    okBtn->SetLocalPosition({140, 0, 0});
    okBtn->SetActive(true);
  }
}

void UIGameClear::DrowPoint(ECurrency _currency, int64_t _start, int64_t _goal) {
  UILabelFixedSize* label = nullptr;
  engine::Tween* fx = nullptr;
  if (_currency == ECurrency::Fish) {
    label = totalFishPoint;
    fx = fxTotalFishPoint;
  } else if (_currency == ECurrency::Heart) {
    label = totalHeartPoint;
    fx = fxTotalHeartPoint;
  }
  // A currency other than fish or hearts leaves the label null and draws nothing.
  if (!label) return;
  if (fx) {
    fx->ResetToBeginning();
    fx->PlayForward();
  }
  StartRoutine(ProcessDrowPoint(label, _start, _goal), "ProcessDrowPoint");
}

engine::Routine UIGameClear::ProcessDrowPoint(UILabelFixedSize* label, int64_t start, int64_t goal) {
  constexpr float kCountTime = 0.49f;
  const int64_t gap = goal - start;
  float elapsed = 0;
  while (elapsed < kCountTime) {
    elapsed += engine().time().deltaTime();
    // Counting from 100 to 160 shows 130 at half time. The last frame may pass the full time and
    // overshoot, which the exact goal written after the loop corrects.
    label->SetText(std::to_string(start + static_cast<int64_t>(elapsed / kCountTime * static_cast<float>(gap))));
    co_await engine::NextFrame();
  }
  label->SetText(std::to_string(goal));
}

void UIGameClear::OnClick_AD() {
  if (adWatched) return;
  AdvertisementManager::instance().RequestAD([this](bool result) { RequestADResult(result); });
}

// A failed advertisement changes nothing, so the button can be tapped again.
void UIGameClear::RequestADResult(bool _bResult) {
  // The doubling is paid once, however often the network answers.
  if (!_bResult || adWatched) return;
  PlaySfx(ESound_FX::Coin_Change);
  adWatched = true;
  if (adColor) adColor->SetColor(adDeactivate);
  // Pays while fish_point is still the single amount: with 200 fish the player receives 200 more
  // and the total counts from 200 to 400. Doubling the field first would pay too much.
  Pay(ECurrency::Fish, fish_point);
  DrowPoint(ECurrency::Fish, fish_point, fish_point * 2);
  fish_point *= 2;
  RefreshGauge();
  MoveCameraToAltar();
  PopFishFX();
}

void UIGameClear::OnClick_OK() {
  UIGamePlay* gamePlay = UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
  // A second tap, or one while the clear step is still being set up or left, counts nothing.
  if (!gamePlay || gamePlay->isChangeStep || gamePlay->step != EGameStep::Clear) return;
  // Runs whenever the doubling was not received, including hands where it was not offered.
  if (!adWatched) Player().LoginData().NeedPopUpAD();
  gamePlay->OnBtnEvent_StartPlay();
}

void UIGameClear::PopFishFX() {
  // The island's altar sprite for the particles arrives with the island.
  if (EffectManager* effects = GameManager::instance().EffectMgr) effects->StartUIFx(EFx::PopFish, position());
}

// --- layout --------------------------------------------------------------------------------

UIGameClear* UIGameClear::Build(engine::SceneObject* screen) {
  using popupparts::AddButton;
  using popupparts::AddSprite;
  using popupparts::AddText;
  constexpr auto kTitle = engine::FontKind::Title;
  auto* clear = screen->AddChild<UIGameClear>("gameClear");
  clear->SetDepth(UIDepth::GameClear);
  AddSprite(clear, "Frame", "menu_clear_panel", {600, 720}, {0, 40}, 0);
  clear->headline = AddText(clear, "headline", 40, uistyle::kDeepSea, {0, 308}, 4, 520, kTitle);
  AddSprite(clear, "fishIcon", "menu_fish", {64, 64}, {-170, 238}, 4);
  clear->totalFishPoint =
      AddText(clear, "totalFishPoint", uistyle::kTitleSize, uistyle::kInk, {-80, 238}, 4, 0, kTitle);
  AddSprite(clear, "heartIcon", "menu_heart", {64, 64}, {70, 238}, 4);
  clear->totalHeartPoint =
      AddText(clear, "totalHeartPoint", uistyle::kTitleSize, uistyle::kInk, {160, 238}, 4, 0, kTitle);
  // Each pair holds the address of a panel field and the label to animate, so the assignment at
  // the end of the loop stores the tween in the panel.
  for (auto [fx, label] : {std::pair{&clear->fxTotalFishPoint, clear->totalFishPoint},
                           std::pair{&clear->fxTotalHeartPoint, clear->totalHeartPoint}}) {
    auto* punch = label->AddChild<engine::TweenScale>();
    punch->from = {1, 1, 1};
    punch->to = {1.2f, 1.2f, 1};
    punch->duration = 0.3f;
    punch->curve = engine::TweenCurve::Punch;
    *fx = punch;
  }
  const char* rows[] = {"Time", "Collect", "ThreeCard", "Wins"};
  // The rows sit at y 140, 60, -20 and -100. Their order has to match the indices Init fills, and
  // the last one, the streak row, is the one built with true.
  for (int i = 0; i < 4; ++i) clear->AddPoints[i] = UiAddPoint::Build(clear, rows[i], 140 - 80.0f * i, i == 3);

  auto* buttons = clear->AddChild<engine::SceneObject>("Buttons");
  buttons->SetLocalPosition({0, -220, 0});
  clear->adBtn = AddButton(
      buttons, "adBtn", uistyle::kButtonSea, {240, 90}, {-140, 0}, 10, nullptr, [clear] { clear->OnClick_AD(); },
      uistyle::kText);
  clear->adColor = AddSprite(clear->adBtn, "adColor", "circle", {24, 24}, {-95, 0}, 12);
  auto* entrance = clear->adBtn->AddChild<engine::TweenScale>();
  entrance->from = {0.2f, 0.2f, 1};
  entrance->to = {1, 1, 1};
  entrance->duration = 0.3f;
  entrance->curve = engine::TweenCurve::EaseOut;
  clear->fxAdBtn = entrance;
  clear->okBtn = AddButton(
      buttons, "okBtn", uistyle::kButtonYes, {240, 90}, {140, 0}, 10, "Confirm", [clear] { clear->OnClick_OK(); },
      uistyle::kText);
  // Stays hidden until Init activates it for a finished hand.
  clear->SetActive(false);
  return clear;
}
