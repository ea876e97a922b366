// CardManager: the drag state, finding a place for a released card, moving
// cards between piles, the card points and the choice of the hinted card.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardHint.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"
#include "ui/UICurrencyTopMenu.h"

using piles::IsColumn;
using piles::kColumns;
using piles::kTops;

namespace {

int64_t PointValue(ECardPoint point) {
  switch (point) {
    case ECardPoint::Tableau:
      return GameDefine::TableauPoint;
    case ECardPoint::Waist:
      return GameDefine::WaistPoint;
    case ECardPoint::Foundation:
      return GameDefine::FoundationPoint;
  }
  return 0;
}

}  // namespace

// --- drag state ---------------------------------------------------------------------------

void CardManager::StartCardDrag() {
  // A plain flag, not a counter: one EndCardDrag releases it for every holder, be it a dragged
  // card, auto-complete or the end of the hand.
  drag = true;
  hint->TimeClear();
  hint->HintEffectInactive();
}

void CardManager::EndCardDrag() {
  drag = false;
  hint->TimeClear();
  hint->HintEffectInactive();
}

// --- finding a place ---------------------------------------------------------------------------

bool CardManager::ReleaseCard(Card* _card, bool _click) {
  // Read before CheckDrop, since a successful drop changes the card's Field() and RewardDrop needs
  // the old pile.
  const EField from = _card->Field();
  if (!CheckDrop(_card, _click)) return false;
  services().PlaySfx(ESound_FX::slect_End);
  RewardDrop(from, _card);
  if (!CheckGameComplete()) CheckAutoComplete();
  return true;
}

// Aces try the empty foundations before any card, kings try a card before the empty columns, and
// other ranks can only go onto a card. With `_auto` the position tests all pass, so the first
// legal place in this order wins.
bool CardManager::CheckDrop(Card* _card, bool _auto) {
  const ECard num = _card->GetCardNum();
  if (GameDefine::IsA(num)) {
    for (EField top : kTops)
      if (DropField(top, _card, _auto)) return true;
    return DropCard(_card, _auto);
  }
  if (GameDefine::IsK(num)) {
    if (DropCard(_card, _auto)) return true;
    for (EField column : kColumns)
      if (DropField(column, _card, _auto)) return true;
    return false;
  }
  return DropCard(_card, _auto);
}

// The rank is not checked here: CheckDrop passes only aces for foundations and only kings for
// columns, and a new caller must do the same.
bool CardManager::DropField(EField _dropField, Card* _card, bool _auto) {
  // Only single cards go to a foundation, an ace on an empty one included.
  if (GameDefine::IsTopField(_dropField) && _card->Next()) return false;
  if (!IsInFieldCollider(_dropField, _card, _auto)) return false;
  return Stack(_dropField, _card);
}

bool CardManager::DropCard(Card* _card, bool _auto) {
  // The first target the card overlaps decides. If Stack refuses it, the search ends with false
  // instead of trying the next one.
  for (Card* target : GetStackableCardList(_card, false))
    if (IsInCollider(target, _card, _auto)) return Stack(target, _card);
  return false;
}

// The answer lives in the shared stackable_, so the next call overwrites it and callers must be
// done with it by then. The loop relies on EField numbering the foundations directly before the
// columns.
const std::vector<Card*>& CardManager::GetStackableCardList(const Card* _stackCard, bool _onlyTop) {
  stackable_.clear();
  const EField last = _onlyTop ? EField::Top_4 : EField::Field_7;
  for (int f = static_cast<int>(EField::Top_1); f <= static_cast<int>(last); ++f)
    if (Card* c = FindStackableCard(static_cast<EField>(f), _stackCard)) stackable_.push_back(c);
  return stackable_;
}

Card* CardManager::FindStackableCard(EField _eField, const Card* _Card) const {
  Card* last = GetLastCard(_eField);
  return last && last->IsStackable(_Card) ? last : nullptr;
}

bool CardManager::IsInFieldCollider(EField _eField, const Card* _card, bool _force) const {
  // Only an empty pile can be hit through its anchor; an occupied one is reached through its last
  // card in DropCard.
  return IsEmptyField(_eField) && (_force || IsInCollider(GetFieldObject(_eField), _card, _force));
}

bool CardManager::IsInCollider(const engine::SceneObject* _collider, const Card* _card, bool _force) const {
  return IsInCollider(_collider->position(), _card->position(), _force);
}

bool CardManager::IsInCollider(engine::Vec3 _vCollider, engine::Vec3 _vObject, bool _force) const {
  if (_force) return true;
  // True when two upright cards of this size would overlap. With the initial 60 by 88, offsets of
  // 59 and 87 hit, while an offset of exactly 60 across misses.
  return std::fabs(_vCollider.x - _vObject.x) < CardGrobalSize.x &&
         std::fabs(_vCollider.y - _vObject.y) < CardGrobalSize.y;
}

// --- moving ---------------------------------------------------------------------------------------------

bool CardManager::Stack(EField _eField, Card* _card) {
  // The whole run is collected before anything moves, because the loop below changes the piles and
  // fields of its cards.
  gathered_.clear();
  GetheringChildCards(gathered_, _card);
  const EField from = _card->Field();
  std::vector<Card*>& source = GetCardList(from);
  std::vector<Card*>& target = GetCardList(_eField);
  const ECard identity = _card->GetCardNum();
  const auto at =
      std::find_if(source.begin(), source.end(), [identity](const Card* c) { return c->GetCardNum() == identity; });
  // Both indices are taken before the move. Moving the last three of seven cards onto a column of
  // five records 4 and 5, and the cards land at places 5, 6 and 7.
  CardHistory record(from, static_cast<int32_t>(at - source.begin()), _eField, static_cast<int32_t>(target.size()),
                     false);

  for (Card* c : gathered_) {
    source.erase(std::remove(source.begin(), source.end(), c), source.end());
    if (from == EField::Bag) BagDeck->RemovePickCard(c);
    // The size before push_back is the card's new place, so the append has to come after this
    // call.
    c->ChangeField(_eField, static_cast<int>(target.size()));
    if (GameDefine::IsTopField(_eField)) c->SetReturnEffect();
    target.push_back(c);
  }
  if (Card* uncovered = GetLastCard(from); uncovered && !source.empty()) {
    uncovered->CheckChild();
    // Noted while the uncovered card is still as the move found it, since RewardMove turns it over
    // only after Stack has returned. It stays false when the old pile is now empty.
    record.FromParentOpen = uncovered->IsOpenable();
  }
  AddHistory(record);
  return true;
}

bool CardManager::Stack(Card* _last, Card* _stack) {
  // A card that already has another on it takes no more.
  if (_last->Next()) return false;
  return Stack(_last->Field(), _stack);
}

void CardManager::GetheringChildCards(std::vector<Card*>& _list, Card* _card) {
  // Appends to the list without clearing it. The limit of 52, a full deck, ends the walk even if
  // the links formed a loop.
  int k = 0;
  for (Card* c = _card; c && k < 52; c = c->Next(), ++k) _list.push_back(c);
}

void CardManager::AddHistory(EField _from, int _fromIndex, EField _to, int _toIndex, bool _fromParentOpen) {
  AddHistory(CardHistory(_from, _fromIndex, _to, _toIndex, _fromParentOpen));
}

void CardManager::AddHistory(const CardHistory& _history) {
  player().AddHistory(_history);
  NoteProgress();
}

// --- card points -------------------------------------------------------------------------------------------

void CardManager::AddCardPoint(ECardPoint _point, bool) {
  cardPoint += PointValue(_point);
  RedrawPoints();
}

void CardManager::DelCardPoint(ECardPoint _point) {
  const int64_t wanted = cardPoint - PointValue(_point);
  // `wanted` is negative here, so subtracting it adds the shortfall. With 5 points and a loss of
  // 15, `wanted` is -10, notTaken_ grows by 10 and the points stop at 0.
  if (wanted < 0) notTaken_ -= wanted;
  cardPoint = std::max<int64_t>(0, wanted);
  RedrawPoints();
}

void CardManager::RedrawPoints() {
  if (UIGamePlay* gamePlay = services().GamePlay(); gamePlay && gamePlay->currency)
    gamePlay->currency->ChangeCurrency(ECurrency::Fish, false, true);
}

void CardManager::RewardDrop(EField _from, Card* _card) {
  notTaken_ = 0;
  RewardMove(_from, _card);
  // Remembered for the undo, which would otherwise give back more than the move took.
  PlayerData& p = player();
  // The last record is the one Stack added for this very move, so RewardDrop must run before
  // anything else is added to the history.
  if (notTaken_ > 0 && p.HasHistory())
    p.ClampedMoves.push_back({static_cast<int32_t>(p.HistoryList.size() - 1), p.HistoryList.back(), notTaken_});
  notTaken_ = 0;
}

// Expects the move to be done already: the last card of `_from` is the uncovered one. Emptying a
// column pays unless the moved card is a king, so a king going from one empty column to another
// earns nothing.
void CardManager::RewardMove(EField _from, Card* _card) {
  if (IsColumn(_from)) {
    if (Card* uncovered = GetLastCard(_from)) {
      if (!uncovered->IsOpen()) {
        AddCardPoint(ECardPoint::Tableau, true);
        uncovered->Open(true);
      }
    } else if (!GameDefine::IsK(_card->GetCardNum())) {
      AddCardPoint(ECardPoint::Tableau, true);
    }
  } else if (GameDefine::IsTopField(_from)) {
    DelCardPoint(ECardPoint::Foundation);
  } else if (_from == EField::Bag) {
    AddCardPoint(ECardPoint::Waist, true);
    BagDeck->FlipOpenCard();
  }
  // Comes on top of the awards above: a card from the bag to a foundation earns both the Waist and
  // the Foundation points.
  if (GameDefine::IsTopField(_card->Field())) AddCardPoint(ECardPoint::Foundation, true);
}

// --- hints -----------------------------------------------------------------------------------------------------

void CardManager::CheckHint() {
  // The first find wins: columns in order, the waste card last. In each column the lowest face-up
  // card comes first, since it takes its whole run along.
  if (drag) return;
  for (EField column : kColumns) {
    if (Card* lowest = GetFirstOpenCard(column)) {
      if (!GetStackableCardList(lowest, false).empty()) {
        hint->HintEffect(lowest);
        return;
      }
      // A king with cards under it can free them on an empty column.
      if (GameDefine::IsK(lowest->GetCardNum()) && GetFirstCard(column) != lowest && FindEmptyField() != EField::End) {
        hint->HintEffect(lowest);
        return;
      }
    }
    // The last card is tried against the foundations only, as a single card that may leave its
    // run.
    if (Card* last = GetLastCard(column); last && !GetStackableCardList(last, true).empty()) {
      hint->HintEffect(last);
      return;
    }
  }
  Card* waste = BagDeck->dragCard;
  if (waste && !GetStackableCardList(waste, false).empty()) hint->HintEffect(waste);
}
