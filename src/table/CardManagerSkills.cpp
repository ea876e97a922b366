// CardManager: the three skills (revert, bottom deal, shuffle) and the undo of a move.

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardHint.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"
#include "ui/UITimeTopMenu.h"

using piles::IsColumn;
using piles::IsPile;
using piles::kColumns;
using piles::kTops;

namespace {

// The piles the shuffle mixes: the stock and every column that was dealt face-down cards.
constexpr std::array<EField, 7> kShufflePiles = {EField::Bag,     EField::Field_2, EField::Field_3, EField::Field_4,
                                                 EField::Field_5, EField::Field_6, EField::Field_7};
// The aces an empty foundation waits for, in this order.
constexpr std::array<ECard, 4> kAces = {ECard::S_1, ECard::D_1, ECard::H_1, ECard::C_1};

constexpr float kStockRise = 33;
constexpr float kColumnRise = 15;

}  // namespace

// --- using a skill ------------------------------------------------------------------------------

bool CardManager::UseSkill(ECardSkill _skill) {
  // True means the skill was accepted: the revert is done on return, while the bottom deal and the
  // shuffle have only started their routines. A refusal, or a value without a case, gives false.
  switch (_skill) {
    case ECardSkill::Revert:
      return Skill_Revert();
    case ECardSkill::BottomDeal:
      return Skill_BottomDeal();
    case ECardSkill::Shuffle:
      return Skill_Shuffle();
  }
  return false;
}

// --- revert ------------------------------------------------------------------------------------------

bool CardManager::Skill_Revert() {
  if (drag) return false;
  PlayerData& p = player();
  if (!p.HasHistory()) {
    services().PopNoti(engine().localization().Get("NotAvailableCondition"));
    return false;
  }
  // The record leaves the list here, so GiveBackOnlyWhatWasTaken can read its old index from the
  // shortened list. A record whose To is the Bag is a turn of the stock, undone by the deck
  // itself.
  const CardHistory record = *p.PopHistory();
  if (record.To != EField::Bag) {
    RevertStack(record);
    GiveBackOnlyWhatWasTaken(record);
  } else {
    BagDeck->RevertFlip(record);
  }
  // The marker may point at a card that has just moved.
  hint->TimeClear();
  hint->HintEffectInactive();
  // An undo that turned a card face down again (or put one back into a
  // three-card stock) withdraws the offer to finish the hand.
  if (IsAutoCompleteShowing() && !CanAutoComplete()) ShowAutoCompleteButton(false);
  services().PlaySlect();
  NoteProgress();
  return true;
}

// Corrects the points when the undone move cost more than the player had. Say a loss of 15 met a
// score of 10: the move took 10 and notTaken is 5; the undo adds 15, and taking 5 off again brings
// back the 10. Entries are matched by their place in the history and by the record, so another
// move's entry is not applied.
void CardManager::GiveBackOnlyWhatWasTaken(const CardHistory& _record) {
  PlayerData& p = player();
  std::vector<ClampedMove>& clamped = p.ClampedMoves;
  // With five records, popping the fifth leaves four, and its index was 4. Clamped entries above
  // that belong to records that are gone.
  const auto index = static_cast<int64_t>(p.HistoryList.size());  // the popped record's place
  while (!clamped.empty() && clamped.back().index > index) clamped.pop_back();
  if (clamped.empty() || clamped.back().index != index || !(clamped.back().record == _record)) return;
  // The undo gave back the move's whole loss; the move itself took less. A
  // stored count is never trusted beyond one loss.
  const int64_t notTaken = std::clamp<int64_t>(clamped.back().notTaken, 0, GameDefine::FoundationPoint);
  cardPoint = std::max<int64_t>(0, cardPoint - notTaken);
  clamped.pop_back();
  RedrawPoints();
}

// ToIndex must name a card that is there, since RevertStack reads that slot. For the stock,
// FromIndex is an insert position and may equal the size: with five cards, 0 to 5 pass. Elsewhere
// the cards are appended, so it is not needed to place them.
bool CardManager::FitsPiles(const CardHistory& _history) const {
  if (!IsPile(_history.From) || !IsPile(_history.To) || _history.From == _history.To) return false;
  if (_history.ToIndex < 0 || _history.ToIndex >= static_cast<int>(GetCardList(_history.To).size())) return false;
  if (_history.From == EField::Bag)
    return _history.FromIndex >= 0 && _history.FromIndex <= static_cast<int>(GetCardList(EField::Bag).size());
  return true;
}

void CardManager::RevertStack(const CardHistory& _history) {
  // A record read back from storage may not fit the piles any more.
  if (!FitsPiles(_history)) {
    GameDefine::Log(EDebugType::Error, fmt::format("[ERROR]RevertStack : {0}{1}{2}{3}", EnumName(_history.From),
                                                   _history.FromIndex, EnumName(_history.To), _history.ToIndex));
    return;
  }
  std::vector<Card*>& to = GetCardList(_history.To);
  std::vector<Card*>& from = GetCardList(_history.From);
  gathered_.clear();
  GetheringChildCards(gathered_, to[static_cast<size_t>(_history.ToIndex)]);
  Card* uncovered =
      IsColumn(_history.From) && _history.FromIndex > 0 ? GetFieldCard(_history.From, _history.FromIndex) : nullptr;

  // Kept apart from the chain below because a move can score twice: stock to foundation earned
  // both Foundation and Waist points, and both are withdrawn.
  if (GameDefine::IsTopField(_history.To)) DelCardPoint(ECardPoint::Foundation);
  // uncovered is null unless the cards left a column at a FromIndex above 0. A card the move had
  // turned up is closed again and its Tableau points withdrawn; a card back on a foundation
  // regains its loss; a run that left index 0 gives back Tableau points unless a king led it.
  if (uncovered) {
    if (_history.FromParentOpen) {
      DelCardPoint(ECardPoint::Tableau);
      uncovered->Close();
    }
  } else if (GameDefine::IsTopField(_history.From)) {
    AddCardPoint(ECardPoint::Foundation, false);
  } else if (_history.From == EField::Bag) {
    DelCardPoint(ECardPoint::Waist);
  } else if (!GameDefine::IsK(gathered_.front()->GetCardNum())) {
    DelCardPoint(ECardPoint::Tableau);
  }

  // The cards move one by one in run order, so the run keeps its order. The size before the push
  // is the slot the card takes in a column or foundation.
  for (Card* c : gathered_) {
    to.erase(std::remove(to.begin(), to.end(), c), to.end());
    c->ChangeField(_history.From, static_cast<int>(from.size()));
    if (_history.From != EField::Bag) {
      from.push_back(c);
    } else {
      const size_t at = std::min(static_cast<size_t>(_history.FromIndex), from.size());
      from.insert(from.begin() + static_cast<std::ptrdiff_t>(at), c);
      BagDeck->RevertDrop(c);
    }
  }
  // The card that now ends the pile would otherwise still link to the run that left it.
  if (Card* last = GetLastCard(_history.To)) last->ChangeNextCard(nullptr);
  if (!gathered_.empty()) gathered_.front()->ReturnToBasePosWithChild();
}

// --- bottom deal -----------------------------------------------------------------------------------------

EField CardManager::FindSmallerTopField() const {
  // Only a strictly smaller pile replaces the choice, so the first of equals wins: sizes 3, 1, 1,
  // 4 give the second foundation.
  EField smallest = EField::Top_1;
  for (EField top : kTops)
    if (GetCardList(top).size() < GetCardList(smallest).size()) smallest = top;
  return smallest;
}

ECard CardManager::FindBottomDealCard(EField _eField) const {
  // A started foundation needs the card after its last one; an empty one needs the first ace in
  // kAces that no foundation holds. ECard::End stands for no card to deal.
  if (Card* last = GetLastCard(_eField)) return GameDefine::NextCardNum(last->GetCardNum());
  for (ECard ace : kAces)
    if (!IsInTopList(ace)) return ace;
  return ECard::End;
}

bool CardManager::CanBottmDeal() const {
  return FindBottomDealCard(FindSmallerTopField()) != ECard::End;
}

bool CardManager::IsInTopList(ECard _eCard) const {
  return std::any_of(kTops.begin(), kTops.end(), [&](EField top) { return IsInField(top, _eCard); });
}

bool CardManager::IsInField(EField _eField, ECard _eCard) const {
  const auto& pile = GetCardList(_eField);
  return std::any_of(pile.begin(), pile.end(), [_eCard](const Card* c) { return c->GetCardNum() == _eCard; });
}

// Returns null when the card is not in the pile. It can come from the middle of a column: taking
// index 2 of five moves the cards at 3 and 4 to 2 and 3.
Card* CardManager::PickBottomDealCardInField(EField _eField, ECard _eCard) {
  if (_eField == EField::Bag) return BagDeck->PickBottomDealCard(_eCard);
  std::vector<Card*>& pile = GetCardList(_eField);
  auto it = std::find_if(pile.begin(), pile.end(), [_eCard](const Card* c) { return c->GetCardNum() == _eCard; });
  if (it == pile.end()) return nullptr;
  Card* picked = *it;
  picked->ChangeNextCard(nullptr);
  pile.erase(it);
  // The cards that lay on it close the gap.
  for (size_t i = 0; i < pile.size(); ++i) pile[i]->ChangeField(_eField, static_cast<int>(i));
  if (Card* last = GetLastCard(_eField); last && !last->IsOpen()) {
    AddCardPoint(ECardPoint::Tableau, true);
    last->Open(false);
  }
  return picked;
}

void CardManager::PutOnFoundation(EField _target, Card* _card) {
  PlaceOnFoundation(_target, _card);
  _card->SetReturnEffect();
  _card->ReturnToBasePos(false, true);
}

void CardManager::PlaceOnFoundation(EField _target, Card* _card) {
  std::vector<Card*>& top = GetCardList(_target);
  _card->ChangeField(_target, static_cast<int>(top.size()));
  top.push_back(_card);
}

bool CardManager::Skill_BottomDeal() {
  if (drag) return false;
  if (!CanBottmDeal()) {
    services().PopNoti(engine().localization().Get("NotAvailableCondition"));
    return false;
  }
  // History records name piles and indices, which no longer fit once a card has been pulled out of
  // the middle of a pile.
  ClearHistory();
  StartTableRoutine(ProcessBottmDeal(), "ProcessBottmDeal");
  return true;
}

engine::Routine CardManager::ProcessBottmDeal() {
  StartCardDrag();
  if (UIGamePlay* gamePlay = services().GamePlay(); gamePlay && gamePlay->time) gamePlay->time->CheckTimer();
  const EField target = FindSmallerTopField();
  const ECard needed = FindBottomDealCard(target);
  if (needed != ECard::End) {
    // The card joins its foundation at once, points and all, so that a pause
    // save during the show writes a whole hand; the show follows.
    EField from = EField::Bag;
    Card* card = BagDeck->PickBottomDealCard(needed);
    // The columns are searched only if the stock did not have the card. from stays Bag in that
    // first case and otherwise names the column searched last, so it is right whenever card is
    // set.
    for (size_t i = 0; !card && i < kColumns.size(); ++i) {
      card = PickBottomDealCardInField(kColumns[i], needed);
      from = kColumns[i];
    }
    if (card) {
      AddCardPoint(ECardPoint::Foundation, true);
      if (from == EField::Bag) AddCardPoint(ECardPoint::Waist, true);
      PlaceOnFoundation(target, card);
      services().PlaySlect();
      services().StartFx(EFx::ButtomDealFine, card);
      const float rise = from == EField::Bag ? kStockRise : kColumnRise;
      co_await card->StartRoutine(card->ProcessEffectBottomDeal(rise), "ProcessEffectBottomDeal");
      co_await GameDefine::WaitTime05;
      services().PlaySfx(ESound_FX::slect_End);
      card->SetReturnEffect();
      card->ReturnToBasePos(false, true);
      if (from == EField::Bag) {
        BagDeck->FlipOpenCard();
      } else if (Card* first = GetFirstCard(from)) {
        first->ReturnToBasePosWithChild();
      }
    }
    co_await GameDefine::WaitTime02;
  }
  NoteProgress();
  // A won hand keeps the drag state until the next deal.
  if (!CheckGameComplete()) {
    CheckAutoComplete();
    EndCardDrag();
  }
}

// --- shuffle ------------------------------------------------------------------------------------------------

bool CardManager::CanShuffle() const {
  // Hidden cards are counted from the second column on, the same columns as in kShufflePiles. With
  // two cards in the stock and none hidden, only the three-card game may shuffle; drawing one
  // card, a hidden column card is needed as well.
  int hidden = 0;
  for (size_t i = 1; i < kColumns.size(); ++i)
    for (const Card* c : GetCardList(kColumns[i])) hidden += c->IsOpen() ? 0 : 1;
  const int n = static_cast<int>(GetCardList(EField::Bag).size());
  if (!player().ThreeCard()) return n >= 1 && hidden >= 1;
  return n >= 2 || (n == 1 && hidden >= 1);
}

bool CardManager::Skill_Shuffle() {
  if (drag) return false;
  if (!CanShuffle()) {
    services().PopNoti(engine().localization().Get("NotAvailableCondition"));
    return false;
  }
  StartTableRoutine(ProcessSkillShuffle(), "ProcessSkillShuffle");
  return true;
}

void CardManager::AddCloseCard(std::vector<Card*>& _returnlist, EField _field) const {
  for (Card* c : GetCardList(_field))
    if (!c->IsOpen()) _returnlist.push_back(c);
}

// Deals the list into the slots of face-down cards and leaves face-up cards where they lie: a
// column of two hidden cards and an open one takes the list's first two and keeps its third.
// Gathering and dealing go over the same piles, so each hidden slot gets a card.
void CardManager::ChangeCloseCard(std::vector<Card*>& _returnlist, EField _field) {
  std::vector<Card*>& pile = GetCardList(_field);
  for (size_t i = 0; i < pile.size(); ++i) {
    if (!pile[i]->IsOpen() && !_returnlist.empty()) {
      pile[i] = _returnlist.front();
      _returnlist.erase(_returnlist.begin());
    }
  }
  for (size_t i = 0; i < pile.size(); ++i) pile[i]->ChangeField(_field, static_cast<int>(i));
}

engine::Routine CardManager::ProcessSkillShuffle() {
  StartCardDrag();
  if (UIGamePlay* gamePlay = services().GamePlay(); gamePlay && gamePlay->time) gamePlay->time->CheckTimer();
  ClearHistory();
  services().PlaySfx(ESound_FX::slect_End);
  // AddCloseCard gathers only face-down cards, so the deck is closed first.
  BagDeck->CloseDeck();
  co_await GameDefine::WaitTime02;

  shuffleCards_.clear();
  for (EField pile : kShufflePiles) AddCloseCard(shuffleCards_, pile);
  const engine::Vec3 stock = BagDeck->position();
  for (Card* c : shuffleCards_) {
    c->MoveToPos(stock, false);
    // Field() still names the old pile here, so only cards from the columns make a sound and a
    // pause; in the second loop it names the pile ChangeCloseCard gave them.
    if (IsColumn(c->Field())) {
      services().PlaySfx(ESound_FX::slect_End);
      co_await GameDefine::WaitTime005;
    }
  }
  co_await GameDefine::WaitTime02;

  // Two lists are kept because ChangeCloseCard empties the one it hands out, while the fly-back
  // loop still needs every card in order.
  shuffleOrder_ = Shuffle(shuffleCards_, 0);
  shuffleCards_ = shuffleOrder_;  // what ChangeCloseCard hands out, front first
  for (EField pile : kShufflePiles) ChangeCloseCard(shuffleCards_, pile);
  BagDeck->CloseDeck();

  for (Card* c : shuffleOrder_) {
    c->ReturnToBasePos(false, false);
    if (IsColumn(c->Field())) {
      services().PlaySfx(ESound_FX::slect_End);
      co_await GameDefine::WaitTime005;
    }
  }
  co_await GameDefine::WaitTime02;
  NoteProgress();
  EndCardDrag();
}
