/*
 * Keeps the stock and the waste as two lists of card pointers taken from the table's Bag pile, and
 * lays the newest waste cards out as a fan. A tap runs Flip, which records the sizes of both
 * lists, then either moves cards from the back of the stock to the waste or, with the stock empty,
 * rebuilds the stock from the pile. RevertFlip reads those sizes back to undo either step. NewGame
 * or LoadGame has to run first, because until then there is no pile and Flip does nothing.
 */
#include "table/CardBag.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameDefine.h"
#include "data/CardHistory.h"
#include "data/LocalCardData.h"
#include "engine/Input.h"
#include "table/Card.h"
#include "table/CardHint.h"
#include "table/CardManager.h"
#include "table/TableServices.h"

CardBag::CardBag(CardManager* manager) : engine::Widget("CardBag"), manager_(manager) {
  SetSize(Card::kLayoutSize);
  SetCollider(true);
  OpenFlield = AddChild<engine::SceneObject>("OpenFlield");
}

float CardBag::WorldScale() const {
  return manager_->GetLocalScale();
}

// --- waste layout -----------------------------------------------------------------------

void CardBag::CalculateOpenPos() {
  // The local position is set afresh before the world shift is added, so a repeat call does not
  // push the anchor further out. The shift is in world units, hence the scale; with ViewCount 3 it
  // is two gaps.
  const float g = GameDefine::BagCardGap;
  const float s = WorldScale();
  OpenFlield->SetLocalPosition({FlipToLeft ? -(3 * g - 2) : g - 2, 0, 0});
  const float shift = (ViewCount - 1) * g * s;
  OpenFlield->SetPosition(OpenFlield->position() + engine::Vec3{FlipToLeft ? -shift : shift, 0, 0});
}

// Slots count back from the newest card, which sits ViewCount - 1 gaps right of the anchor. With
// ViewCount 3 and 7 cards, indices 4, 5 and 6 get 0, 1 and 2 gaps; a lone card gets 2.
engine::Vec3 CardBag::GetOpenCardPos(int _index) const {
  const engine::Vec3 anchor = OpenFlield->position();
  const float offset = GameDefine::BagCardGap * static_cast<float>(_index + ViewCount - static_cast<int>(open.size()));
  return {anchor.x + offset * WorldScale(), anchor.y, anchor.z};
}

// The added 100 ranks the fan above the cards gathered by ResetOpenCardPos, which get their bare
// index. The loop leaves dragCard on the last card, or null when the waste is empty.
void CardBag::FlipOpenCard() {
  dragCard = nullptr;
  const int size = static_cast<int>(open.size());
  const int first = std::max(0, size - ViewCount);
  for (int i = first; i < size; ++i) {
    open[static_cast<size_t>(i)]->ChangeDeckBaseData(GetOpenCardPos(i), i + 100);
    dragCard = open[static_cast<size_t>(i)];
  }
}

void CardBag::ResetOpenCardPos(bool _bForce) {
  const int size = static_cast<int>(open.size());
  const int first = (!_bForce && size > ViewCount) ? size - ViewCount : 0;
  for (int i = first; i < size; ++i) open[static_cast<size_t>(i)]->ChangeDeckBaseData(OpenFlield->position(), i);
}

// --- hands -----------------------------------------------------------------------------------

void CardBag::NewGame() {
  dragCard = nullptr;
  open.clear();
  remain.clear();
  bag = &manager_->GetCardList(EField::Bag);
  remain.assign(bag->begin(), bag->end());
}

void CardBag::LoadGame(int _iRemain) {
  dragCard = nullptr;
  open.clear();
  remain.clear();
  bag = &manager_->GetCardList(EField::Bag);
  const int size = static_cast<int>(bag->size());
  const int stock = std::clamp(_iRemain, 0, size);
  for (int i = 0; i < stock; ++i) {
    Card* c = (*bag)[static_cast<size_t>(i)];
    remain.push_back(c);
    c->Close();
  }
  // LoadPlayData put the waste into the pile in reverse, so walking from the end down to the stock
  // border gives back its drawing order, top card last.
  for (int i = size - 1; i >= stock; --i) {
    Card* c = (*bag)[static_cast<size_t>(i)];
    open.push_back(c);
    c->Open(false);
  }
  ResetOpenCardPos(true);
  FlipOpenCard();
}

void CardBag::SaveGame(LocalCardData& _data) const {
  for (const Card* c : remain) _data.remain.push_back(c->Data());
  for (const Card* c : open) _data.open.push_back(c->Data());
}

// --- drawing and turning over ------------------------------------------------------------------

Card* CardBag::Pop(std::vector<Card*>& _list) {
  // The null result is what ends the loops in Flip and RevertFlip when fewer cards are left than
  // they would take.
  if (_list.empty()) return nullptr;
  Card* c = _list.back();
  _list.pop_back();
  return c;
}

void CardBag::Flip() {
  if (!bag || bag->empty()) return;
  manager_->services().PlaySlect();
  if (manager_->hint) {
    manager_->hint->TimeClear();
    manager_->hint->HintEffectInactive();
  }
  // The sizes must be taken before cards move, because RevertFlip compares them with the later
  // state to tell a draw from a turn-over.
  manager_->AddHistory(EField::Bag, static_cast<int>(open.size()), EField::Bag, static_cast<int>(remain.size()), false);
  if (remain.empty()) {
    CloseDeck();
    return;
  }
  ResetOpenCardPos(false);
  for (int i = 0; i < OpenCount; ++i) {
    Card* c = Pop(remain);
    if (!c) break;
    c->Open(false);
    open.push_back(c);
  }
  FlipOpenCard();
}

void CardBag::CloseDeck() {
  dragCard = nullptr;
  open.clear();
  remain.clear();
  if (!bag) return;
  // Rebuilding in pile order makes the next pass draw the cards in the same sequence as the last
  // one.
  for (size_t i = 0; i < bag->size(); ++i) {
    Card* c = (*bag)[i];
    remain.push_back(c);
    c->Close();
    c->ChangeDeckBaseData(StockPosition(), static_cast<int>(i));
  }
}

void CardBag::RemovePickCard(Card* _card) {
  auto it = std::find(open.begin(), open.end(), _card);
  if (it != open.end()) open.erase(it);
}

void CardBag::RevertDrop(Card* _card) {
  open.push_back(_card);
  FlipOpenCard();
}

void CardBag::RevertFlip(const CardHistory& _history) {
  const int waste = static_cast<int>(open.size());
  // With 6 waste cards, a draw of 3 records FromIndex 6 and leaves 9, so undo pops back to 6.
  // After a turn-over the waste is empty, so its recorded size is not below 0 and the code goes on
  // to the stock.
  if (_history.FromIndex < waste) {
    // A draw: the drawn cards go back on the stock, last drawn first.
    const int keep = std::max(0, _history.FromIndex);
    while (static_cast<int>(open.size()) > keep) {
      Card* c = Pop(open);
      c->Close();
      c->ChangeDeckBaseData(StockPosition(), static_cast<int>(remain.size()));
      remain.push_back(c);
    }
    FlipOpenCard();
    return;
  }
  if (_history.ToIndex != 0) {
    GameDefine::Log(EDebugType::Error, fmt::format("[ERROR]RevertFlip : {0}{1}{2}", EnumName(_history.From),
                                                   _history.FromIndex, _history.ToIndex));
    return;
  }
  // A turn-over: the whole stock becomes the waste again.
  while (Card* c = Pop(remain)) {
    c->Open(false);
    c->ChangeDeckBaseData(OpenFlield->position(), static_cast<int>(open.size()));
    open.push_back(c);
  }
  FlipOpenCard();
}

Card* CardBag::PickBottomDealCard(ECard _card) {
  for (std::vector<Card*>* view : {&remain, &open}) {
    auto it = std::find_if(view->begin(), view->end(), [_card](const Card* c) { return c->GetCardNum() == _card; });
    if (it == view->end()) continue;
    Card* found = *it;
    view->erase(it);
    // The pile has to lose the card too, or the next CloseDeck would put it back in the stock.
    if (bag) bag->erase(std::remove(bag->begin(), bag->end(), found), bag->end());
    if (found == dragCard) dragCard = nullptr;
    return found;
  }
  return nullptr;
}

// --- taps on the stock ------------------------------------------------------------------------------

void CardBag::OnTouchPress(const engine::Touch& touch) {
  manager_->services().StartUIFx(EFx::Click, engine::Vec3(touch.ui));
}

void CardBag::OnTouchRelease(const engine::Touch& touch, bool over) {
  // Letting go of a dragged card over the stock must not count as a tap.
  if (manager_->IsCardDrag()) return;
  if (over && HitTest(touch.pressUi)) Flip();
}
