// CardManager: offering and running auto-complete, and the end of a won hand.

#include <algorithm>
#include <array>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "ui/UILabelButton.h"

using piles::kColumns;
using piles::kTops;

// --- the offer ---------------------------------------------------------------------------

bool CardManager::IsFieldCardAllOpen() const {
  // Face-down cards only ever lie at the bottom of a column.
  return std::all_of(kColumns.begin(), kColumns.end(), [this](EField column) {
    const Card* first = GetFirstCard(column);
    return !first || first->IsOpen();
  });
}

bool CardManager::IsAutoCompleteShowing() const {
  return BtnAutoComplete && BtnAutoComplete->activeSelf();
}

void CardManager::ShowAutoCompleteButton(bool _show) {
  if (BtnAutoComplete) BtnAutoComplete->SetActive(_show);
}

// Both halves of the second test look at how the remaining cards can be reached. With three drawn
// at a time and two cards left in the Bag pile the answer is no; with one card left, or with one
// drawn at a time, it is yes once the columns are all face up.
bool CardManager::CanAutoComplete() const {
  return IsFieldCardAllOpen() && (BagDeck->OpenCount == 1 || GetCardList(EField::Bag).size() <= 1);
}

// Returns true only when it opens the question. After a "No" the button is showing, so later moves
// on the same hand do not ask again.
bool CardManager::CheckAutoComplete() {
  if (!CanAutoComplete()) return false;
  if (IsAutoCompleteShowing()) return false;
  RequestAutoComplete();
  return true;
}

void CardManager::RequestAutoComplete() {
  const engine::Localization& text = engine().localization();
  // Copied into the callback because the box is answered later. The serial tells another hand from
  // this one, while asking CanAutoComplete again catches the same hand when it no longer
  // qualifies, for example after an undo.
  const uint32_t asked = handSerial_;
  services().OpenBox(text.Get("AutoComplete_Content"), text.Get("Yes"), text.Get("No"), [this, asked](bool yes) {
    // The answer is about the hand that was asked about, as it was then.
    if (asked != handSerial_ || !CanAutoComplete()) {
      GameDefine::Log(EDebugType::Warning, "Auto-complete answer ignored: the hand has changed");
      return;
    }
    if (yes) {
      AutoComplete();
    } else {
      ShowAutoCompleteButton(true);
    }
  });
}

// The button goes away even when nothing starts. A running auto-complete or the end of a won hand
// holds the drag state, so a second call does nothing.
void CardManager::AutoComplete() {
  ShowAutoCompleteButton(false);
  if (drag || !CanAutoComplete()) return;
  StartTableRoutine(ProcessAutoComplete(), "ProcessAutoComplete");
}

// --- running it ------------------------------------------------------------------------------

engine::Routine CardManager::ProcessAutoComplete() {
  StartCardDrag();
  co_await GameDefine::WaitTime02;
  while (GetAutoCompleteCard()) co_await GameDefine::WaitTime01;
  // This has to come before CheckGameComplete, which sets the drag state again for a won hand. The
  // other way round, the table would be released during the celebration.
  EndCardDrag();
  CheckGameComplete();
}

// Moves one card as well as finding it, with its points and sound; ProcessAutoComplete calls it
// until it returns null. The foundation is chosen first, then the one card it needs is looked for
// in the bag and after that in the columns.
Card* CardManager::GetAutoCompleteCard() {
  const EField target = FindSmallerTopField();
  const ECard needed = FindBottomDealCard(target);
  if (needed == ECard::End) return nullptr;

  if (Card* card = BagDeck->PickBottomDealCard(needed)) {
    services().PlaySfx(ESound_FX::slect_End);
    AddCardPoint(ECardPoint::Foundation, true);
    // The same two awards RewardMove pays for a card dropped from the bag onto a foundation.
    AddCardPoint(ECardPoint::Waist, true);
    card->Open(false);
    PutOnFoundation(target, card);
    BagDeck->FlipOpenCard();
    return card;
  }
  for (EField column : kColumns) {
    Card* card = PickBottomDealCardInField(column, needed);
    if (!card) continue;
    services().PlaySfx(ESound_FX::slect_End);
    AddCardPoint(ECardPoint::Foundation, true);
    card->Open(false);
    PutOnFoundation(target, card);
    if (Card* first = GetFirstCard(column)) first->ReturnToBasePosWithChild();
    return card;
  }
  return nullptr;
}

// --- the end of a won hand ----------------------------------------------------------------------

bool CardManager::IsComplete() const {
  // Only the top card is checked, which relies on each foundation being built up in order from its
  // ace. An empty foundation counts as not complete.
  return std::all_of(kTops.begin(), kTops.end(), [this](EField top) {
    const Card* last = GetLastCard(top);
    return last && GameDefine::IsK(last->GetCardNum());
  });
}

bool CardManager::CheckGameComplete() {
  if (!IsComplete()) return false;
  // Stored before the celebration starts, because RemoveCardsForComplete calls Clear on the
  // foundation cards.
  FinishHand();
  StartCardDrag();
  // The end of the hand holds the drag state now: a flight still under way
  // must not leave it when it lands.
  for (Card* c : ObjPool) c->DragAction = nullptr;
  // One celebration per hand, however often the end is checked.
  if (!engine().routines().IsRunning(completeRoutine_))
    completeRoutine_ = StartRoutine(ProcessCheckGameComplete(), "ProcessCheckGameComplete");
  return true;
}

void CardManager::RemoveCardsForComplete(EField _eField) {
  // This walks the live pile list, so Clear must not add or remove entries in it.
  for (Card* c : GetCardList(_eField)) c->Clear();
  engine::SceneObject* anchor = GetFieldObject(_eField);
  services().StartFx(EFx::WhiteBox, anchor);
  services().StartUIFx(EFx::FlyStar, anchor->position());
}

engine::Routine CardManager::ProcessCheckGameComplete() {
  co_await GameDefine::WaitTime02;
  for (EField top : kTops) {
    services().PlaySlect();
    RemoveCardsForComplete(top);
    co_await GameDefine::WaitTime02;
  }
  services().PlaySfx(ESound_FX::tada);
  services().GameCompleteEffect();
  co_await GameDefine::WaitTime05;

  // The win is counted only after all the waits above, so a routine stopped during the celebration
  // adds none. The leaderboard gets the raised total: with 4 wins before, it is sent 5.
  PlayerData& p = player();
  p.SetWins(p.Wins() + 1);
  GameManager& game = GameManager::instance();
  if (GameDefine::Required(game.LoginSystem.get(), "the sign-in system"))
    game.LoginSystem->LeaderboardScore(engine().settings().GetStringView(kContinueWinsBoardSetting), p.Wins());
  // Runs whether or not the sign-in system exists; only the leaderboard score depends on it.
  game.CardGameComplete();
}
