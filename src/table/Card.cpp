/*
 * Takes a card from its record through drawing, pile membership, dragging and short flights. Cards
 * lying on one another are linked through next_, and depth, picking, dragging and returning walk
 * that chain from the touched card upwards. A press on a draggable card opens the table's drag and
 * stores DragAction; drags shift the chain; the release lets the manager decide, then flies the
 * cards to their resting places, and the end of the held card's flight runs DragAction. baseOrder
 * and baseWorldPos therefore have to be right before a return starts. The manager must be set
 * before piles, services or touches are used.
 */
#include "table/Card.h"

#include <algorithm>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"
#include "ui/UITimeTopMenu.h"

namespace {

// A chain longer than the deck can only be a broken link; stop there.
constexpr int kMaxChain = 52;

struct Box {
  float x, y, w, h;  // fractions of the card, from its top-left corner, y down
};
// The boxes the card art is drawn for.
constexpr Box kNumberBox{0.055f, 0.022f, 0.56f, 0.158f};
constexpr Box kSmallSuitBox{0.715f, 0.025f, 0.225f, 0.1575f};
constexpr Box kBigSymbolBox{0.1f, 0.255f, 0.8f, 0.69f};
// Reaches past the card by 6% on the left, right and bottom and 2.5% on top, so a rim shows around
// the card image.
constexpr Box kShadowBox{-0.06f, -0.025f, 1.12f, 1.085f};

engine::Sprite* AddPart(engine::SceneObject* parent, const char* name, const char* sprite, Box box) {
  const engine::Vec2 size = Card::kLayoutSize;
  auto* s = parent->AddChild<engine::Sprite>(name, sprite);
  s->SetSize({box.w * size.x, box.h * size.y});
  // Turns a top-left, y-down box into the offset of its centre from the card's centre, y up. For
  // kNumberBox on the 60 by 88 card: x = (0.055 + 0.28 - 0.5) * 60 = -9.9 and y = (0.5 - 0.022 -
  // 0.079) * 88 = 35.1.
  s->SetLocalPosition({(box.x + box.w / 2 - 0.5f) * size.x, (0.5f - box.y - box.h / 2) * size.y, 0});
  return s;
}

// Comparing first means no string is built and the sprite is not touched when the name stays the
// same.
void SetSpriteName(engine::Sprite* sprite, std::string_view name) {
  if (sprite->spriteName() != name) sprite->SetSpriteName(std::string(name));
}

}  // namespace

// --- touches ---------------------------------------------------------------------------

void CardWidget::OnTouchPress(const engine::Touch& touch) {
  card_->OnPress(true, &touch);
}

void CardWidget::OnTouchDrag(const engine::Touch& touch) {
  card_->OnDrag(touch);
}

// The second argument is ignored, so a pick ends wherever the finger lifts.
void CardWidget::OnTouchRelease(const engine::Touch& touch, bool) {
  card_->OnPress(false, &touch);
}

// --- taking the card into use --------------------------------------------------------------

Card::Card() : Pool("Card") {}

// Looks the parts up by the names the template gives them; renaming a child there must be matched
// here. TakeRecord calls this while widget is still null, so a reused card keeps the pointers it
// has.
void Card::FetchParts() {
  widget = FindInChildren<CardWidget>();
  engine::SceneObject* body = Find("body");
  if (!widget || !body) {
    GameDefine::Log(EDebugType::Error, "Card template without its widget or body");
    return;
  }
  cardImg = dynamic_cast<engine::Sprite*>(body->Find("cardImg"));
  number = dynamic_cast<engine::Sprite*>(body->Find("number"));
  simbol_S = dynamic_cast<engine::Sprite*>(body->Find("simbol_S"));
  simbol_B = dynamic_cast<engine::Sprite*>(body->Find("simbol_B"));
  shadow = dynamic_cast<engine::Sprite*>(body->Find("shadow"));
  pickTweens.clear();
  for (size_t i = 0; i < body->childCount(); ++i)
    if (auto* t = dynamic_cast<engine::Tween*>(body->child(i))) pickTweens.push_back(t);
}

// Resets what the last use may have left, including a half-finished turn and the pick scale.
// shownCard_ and signsNamed_ are kept on purpose: the sprites still carry those names, so
// NameSigns can go on comparing against them.
void Card::TakeRecord(const CardData& _data) {
  if (!widget) FetchParts();
  data = _data;
  hasData_ = true;
  next_ = nullptr;
  // A pooled card may have been released mid-animation.
  isAniMove = false;
  turning_ = false;
  effect = false;
  dragChecker = false;
  drag = false;
  click = false;
  pickFinger_ = -1;
  DragAction = nullptr;
  SetTurn(1);
  for (engine::Tween* t : pickTweens) t->Sample(0);
}

void Card::Init(const CardData& _data) {
  TakeRecord(_data);
  Refresh();
  Pool::Init();
}

void Card::Init(const CardData& _data, engine::Vec3 _worldPos) {
  TakeRecord(_data);
  Refresh();
  SetPosition(_worldPos);
  Pool::Init();
}

// A waiting DragAction is dropped here without being run.
void Card::Clear() {
  next_ = nullptr;
  isAniMove = false;
  DragAction = nullptr;
  dragChecker = false;
  Pool::Clear();
}

TableServices& Card::services() const {
  return manager_->services();
}

// --- record and drawing ------------------------------------------------------------------------

void Card::NameSigns(ECardFront front) {
  // Sprite names are only built when the identity or the design changes, so
  // turning cards over costs no text.
  const ECard card = GetCardNum();
  // signsNamed_ is needed besides the two comparisons: the shown values start as End and card_1_,
  // which could match a first request before any sprite has been named.
  if (signsNamed_ && shownCard_ == card && shownFront_ == front) return;
  SetSpriteName(number, GameDefine::GetCardNumberImgStr(front, card));
  SetSpriteName(simbol_S, GameDefine::GetCardSimbolImgStr(false, front, card));
  SetSpriteName(simbol_B, GameDefine::GetCardSimbolImgStr(true, front, card));
  shownCard_ = card;
  shownFront_ = front;
  signsNamed_ = true;
}

// cardImg serves as both face and back, so the signs have to be hidden when the card is closed.
// Colours are set on each open refresh because the name check in NameSigns does not cover them.
void Card::Refresh() {
  if (!widget || !manager_) return;
  const PlayerData& player = manager_->player();
  const bool open = IsOpen();
  number->SetActive(open);
  simbol_S->SetActive(open);
  simbol_B->SetActive(open);
  if (open) {
    const ECardFront front = player.CardFront();
    const ECard card = GetCardNum();
    SetSpriteName(cardImg, GameDefine::GetCardFrontImgStr(front));
    NameSigns(front);
    const engine::Color numColor = services().GetCardNumColor(front, card);
    number->SetColor(numColor);
    simbol_S->SetColor(numColor);
    simbol_B->SetColor(services().GetSimbolBColor(front, card));
  } else {
    SetSpriteName(cardImg, EnumName(player.CardBack()));
  }
}

// The record is open at once, so IsOpen() is already true while the animation still shows the
// back. An inactive card skips the animation and is redrawn directly.
void Card::Open(bool _bEffect) {
  data.Open();
  if (_bEffect && activeInHierarchy()) {
    StartRoutine(ProcessEffectFlip(), "ProcessEffectFlip");
  } else {
    Refresh();
  }
}

void Card::Close() {
  data.Close();
  Refresh();
}

bool Card::IsOpenable() const {
  return !IsOpen() && !next_ && field_ != EField::Bag;
}

// --- rules ---------------------------------------------------------------------------------------

bool Card::IsStackable(const Card* _stack) const {
  // A null `_stack` is treated as ECard::End. The rule is chosen by the field of this card, not by
  // that of `_stack`.
  const ECard self = GetCardNum();
  const ECard other = _stack ? _stack->GetCardNum() : ECard::End;
  const int32_t selfRank = GameDefine::GetCardNumber(self);
  const int32_t otherRank = GameDefine::GetCardNumber(other);
  // Top fields build upwards in one suit: rank 5 takes rank 6 of the same symbol, and only a
  // single card, so a `_stack` with a Next is refused.
  if (GameDefine::IsTopField(field_)) {
    return GameDefine::GetCardSymbol(self) == GameDefine::GetCardSymbol(other) && otherRank == selfRank + 1 &&
           (!_stack || !_stack->Next());
  }
  // Elsewhere piles build downwards in alternating colours: rank 7 takes rank 6 of the other
  // colour, with whatever lies on it.
  return otherRank == selfRank - 1 && GameDefine::GetCardColor(self) != GameDefine::GetCardColor(other);
}

// One drag at a time for the whole table, and a card in flight cannot be caught. In the bag the
// deck decides, and without a deck the answer is no.
bool Card::IsDragAble() const {
  if (manager_->IsCardDrag() || isAniMove) return false;
  if (field_ == EField::Bag) return manager_->BagDeck && manager_->BagDeck->IsDragAble(this);
  return IsOpen();
}

// --- pile and place ----------------------------------------------------------------------------------

void Card::InitDeckBaseData(EField _eField, int _iOrder, bool _bMove) {
  field_ = _eField;
  if (Card* below = manager_->GetFieldCard(_eField, _iOrder)) below->ChangeNextCard(this);
  baseOrder = _iOrder;
  ChangeDepth(_iOrder);
  baseWorldPos = manager_->GetFieldWorldPosition(_eField, _iOrder);
  ReturnToBasePos(!_bMove, true);
}

void Card::ChangeField(EField _eField, int _iOrder) {
  field_ = _eField;
  if (Card* below = manager_->GetFieldCard(_eField, _iOrder)) below->ChangeNextCard(this);
  baseOrder = _iOrder;
  baseWorldPos = manager_->GetFieldWorldPosition(_eField, _iOrder);
  // Comes last because it asks for the last card of the new field_.
  CheckChild();
}

void Card::CheckChild() {
  // A link left over from a former pile would make depth changes and drags carry a card that no
  // longer lies here.
  if (field_ == EField::Bag || manager_->GetLastCard(field_) == this) next_ = nullptr;
}

void Card::ChangeDeckBaseData(engine::Vec3 _vWolrld, int _iOrder) {
  baseWorldPos = _vWolrld;
  baseOrder = _iOrder;
  ReturnToBasePos(false, true);
}

// The routines are stopped before their flags are reset, since a stopped routine cannot do that
// itself. DragAction and effect stay set, so the next flight that finishes still handles them.
void Card::StopAnimations() {
  StopAllRoutines();
  isAniMove = false;
  if (turning_) {
    // A turn cut off half way would leave the card narrow, or showing the wrong side.
    turning_ = false;
    SetTurn(1);
    Refresh();
  }
}

// `_bSelect` matters only for a flight, which sets depth and shadow itself; the forced jump has to
// do both here.
void Card::ReturnToBasePos(bool _bForce, bool _bSelect) {
  if (_bForce) {
    ChangeDepth(baseOrder);
    SetPosition(baseWorldPos);
    RestShadow();
    return;
  }
  StopAnimations();
  if (activeInHierarchy()) {
    StartRoutine(ReturnToPos(baseWorldPos, _bSelect), "ReturnToPos");
  } else {
    SetPosition(baseWorldPos);
  }
}

void Card::ReturnToBasePosWithChild() {
  int k = 0;
  for (Card* c = this; c && k < kMaxChain; c = c->next_, ++k) c->ReturnToBasePos(false, true);
}

// Only the position differs from a return: the flight still ends at the depth of baseOrder. An
// inactive card stays where it is.
void Card::MoveToPos(engine::Vec3 _vPos, bool _bSelect) {
  StopAnimations();
  if (activeInHierarchy()) StartRoutine(ReturnToPos(_vPos, _bSelect), "ReturnToPos");
}

void Card::ChangeDepth(int _depth) {
  int k = 0;
  for (Card* c = this; c && k < kMaxChain; c = c->next_, ++k) {
    // The k-th card of the chain sits k steps higher, its shadow one below its image and its signs
    // one above. With `_depth` 3 the next card's image is at 4 * CardDepthGap. The gap must be
    // above 2, or one card's signs would reach the shadow of the next.
    const int a = (_depth + k) * GameDefine::CardDepthGap;
    if (!c->widget) continue;
    c->widget->SetDepth(a);
    c->cardImg->SetDepth(a);
    c->number->SetDepth(a + 1);
    c->simbol_S->SetDepth(a + 1);
    c->simbol_B->SetDepth(a + 1);
    c->shadow->SetDepth(a - 1);
  }
}

// Putting down leaves the shadow on; RestShadow settles it when the flight ends.
void Card::Pick(bool _active) {
  int k = 0;
  for (Card* c = this; c && k < kMaxChain; c = c->next_, ++k) {
    for (engine::Tween* t : c->pickTweens) t->Play(_active);
    if (_active && c->shadow) c->shadow->SetActive(true);  // lifted off the pile
  }
}

const Card* Card::CardUnder() const {
  const std::vector<Card*>* pile = &manager_->GetCardList(field_);
  // The stock and the waste are two piles within the bag.
  if (field_ == EField::Bag && manager_->BagDeck) {
    const CardBag& bag = *manager_->BagDeck;
    for (const std::vector<Card*>* part : {&bag.remain, &bag.open})
      if (std::find(part->begin(), part->end(), this) != part->end()) pile = part;
  }
  const auto it = std::find(pile->begin(), pile->end(), this);
  if (it != pile->end()) return it == pile->begin() ? nullptr : *(it - 1);
  // A card being placed joins its pile just after: it will lie on the card before its place.
  const size_t order = static_cast<size_t>(std::max(baseOrder, 0));
  // With baseOrder 3 and three cards in the pile, the card under is at index 2. Order 0 has none,
  // and an order beyond the end gives null. The clamp above keeps a negative order from wrapping
  // to a huge index.
  return order > 0 && order <= pile->size() ? (*pile)[order - 1] : nullptr;
}

void Card::RestShadow() {
  if (!shadow || !manager_) return;
  const Card* under = CardUnder();
  // Compares resting places rather than current positions, so a neighbour still in flight does not
  // change the result.
  shadow->SetActive(!under || (under->baseWorldPos - baseWorldPos).Length() > 0.01f);
}

// The same step for each card keeps their spacing. Resting places are untouched, which is what
// lets a refused drop fly back.
void Card::MoveWithChild(engine::Vec3 _move) {
  int k = 0;
  for (Card* c = this; c && k < kMaxChain; c = c->next_, ++k) c->SetPosition(c->position() + _move);
}

// Counts the cards above this one, not the card itself: with two cards lying on it the result is
// 2.
int Card::NextCount() const {
  int n = 0;
  for (const Card* c = next_; c && n < kMaxChain; c = c->next_) ++n;
  return n;
}

void Card::CheckClose() {
  if (next_ && !IsStackable(next_)) Close();
}

// --- animations (unscaled time) ------------------------------------------------------------------------

void Card::SetTurn(float horizontalScale) {
  const engine::Vec3 s = localScale();
  SetLocalScale({horizontalScale, s.y, s.z});
}

engine::Routine Card::ReturnToPos(engine::Vec3 _vPos, bool _bSelect) {
  isAniMove = true;
  if (shadow) shadow->SetActive(true);
  // `_bSelect` raises the card above the piles it crosses; the depth goes back to baseOrder after
  // landing.
  ChangeDepth(baseOrder + (_bSelect ? GameDefine::SelectedCardDepth : 0));
  const engine::Vec3 start = position();
  float t = 0;
  bool arrived = false;
  while (!arrived) {
    t += engine().time().unscaledDeltaTime();
    const float f = t / GameDefine::ReturnTime;
    if (f > 1) {
      SetPosition(_vPos);
      arrived = true;
    } else {
      SetPosition(start + (_vPos - start) * f);
    }
    // The landing step waits a frame too, so the card is drawn in place before the effect and
    // DragAction run.
    co_await engine::NextFrame();
  }
  ChangeDepth(baseOrder);
  RestShadow();
  if (effect) {
    effect = false;
    services().StartFx(EFx::WhiteBox, this);
  }
  if (DragAction) {
    // Moved out and cleared before the call, so it runs once and the action may set a new
    // DragAction without losing it.
    std::function<void()> action = std::move(DragAction);
    DragAction = nullptr;
    action();
  }
  // Cleared last: while the action runs, IsDragAble still refuses this card.
  isAniMove = false;
}

engine::Routine Card::ProcessEffectFlip() {
  turning_ = true;
  float t = 0;
  for (;;) {  // the back narrows
    t += engine().time().unscaledDeltaTime();
    const float f = t / GameDefine::FlipTime;
    if (f > 1) {
      SetTurn(0);
      break;
    }
    SetTurn(1 - f);
    co_await engine::NextFrame();
  }
  // The picture changes at zero width, where the swap cannot be seen. Open() has already opened
  // the record, so this draws the face.
  Refresh();
  t = 0;
  for (;;) {  // the face widens
    t += engine().time().unscaledDeltaTime();
    const float f = t / GameDefine::FlipTime;
    if (f > 1) {
      SetTurn(1);
      break;
    }
    SetTurn(f);
    co_await engine::NextFrame();
  }
  turning_ = false;
}

engine::Routine Card::ProcessEffectBottomDeal(float _fMoveY) {
  data.Open();
  Refresh();
  // Out of its pile, above the cards it lay among.
  ChangeDepth(baseOrder + GameDefine::SelectedCardDepth);
  // The rise works on the local position and leaves baseWorldPos alone, so a later return brings
  // the card back down. After 0.225 s, f is 0.5 and half of `_fMoveY` is covered.
  const engine::Vec3 start = localPosition();
  const engine::Vec3 end{start.x, start.y + _fMoveY, start.z};
  float t = 0;
  for (;;) {
    t += engine().time().unscaledDeltaTime();
    const float f = t / kRiseTime;
    if (f >= 1) {
      SetLocalPosition(end);
      break;
    }
    SetLocalPosition(start + (end - start) * f);
    co_await engine::NextFrame();
  }
}

// --- press, drag and release -------------------------------------------------------------------------------

void Card::OnPress(bool _bPressed, const engine::Touch* touch) {
  const int finger = touch ? touch->fingerId : 0;
  if (_bPressed) {
    if (dragChecker) return;  // another finger already holds this card
    drag = false;
    click = true;
    lastWorldPos = touch ? engine::Vec3(touch->ui) : position();
    services().StartUIFx(EFx::Click, lastWorldPos);
    // A card that may not be dragged still keeps click set and has shown its click effect; its
    // release then just clears click.
    if (!IsDragAble()) {
      dragChecker = false;
      return;
    }
    services().PlaySlect();
    Pick(true);
    if (UIGamePlay* gamePlay = services().GamePlay(); gamePlay && gamePlay->time) gamePlay->time->CheckTimer();
    // Has to follow the IsDragAble check, which refuses while a drag is on. The drag is ended by
    // DragAction after the return flight, not at the release.
    manager_->StartCardDrag();
    CardManager* table = manager_;
    DragAction = [table] { table->EndCardDrag(); };
    dragChecker = true;
    pickFinger_ = finger;
    ChangeDepth(baseOrder + GameDefine::SelectedCardDepth);
    return;
  }

  if (dragChecker && finger != pickFinger_) return;
  if (dragChecker) {
    dragChecker = false;
    pickFinger_ = -1;
    // The manager decides first, because the return below flies to whatever resting place this
    // leaves. The end sound is for a card that moved but was not placed.
    if (!manager_->ReleaseCard(this, click) && drag) services().PlaySfx(ESound_FX::slect_End);
    ReturnToBasePosWithChild();
    Pick(false);
  }
  click = false;
}

void Card::OnDrag(const engine::Touch& touch) {
  if (dragChecker && touch.fingerId != pickFinger_) return;
  drag = true;
  const engine::Vec3 point(touch.ui);
  const engine::Vec3 m = point - lastWorldPos;
  // While click holds, lastWorldPos stays at the press point, so small steps add up against the
  // limit of 0.03 * 640 = 19.2 units. Pressed at x 100, a drag to 110 is still a click, 125 ends
  // it without moving the card, and 130 moves it by the full 30, so it catches up with the finger.
  if (click) {
    // The first step beyond the click distance only ends the click.
    if (m.Length() > clickConstant) click = false;
    return;
  }
  lastWorldPos = point;
  if (dragChecker) MoveWithChild(m);
}

// --- template ------------------------------------------------------------------------------------------------

void RegisterCardTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/Card/Card", [] {
    auto card = std::make_unique<Card>();
    auto* widget = card->AddChild<CardWidget>(card.get());
    widget->SetSize(Card::kLayoutSize);
    widget->SetCollider(true);
    // Only body is scaled by the pick, so the touch collider beside it keeps its size.
    auto* body = card->AddChild<engine::SceneObject>("body");
    AddPart(body, "shadow", "card_shadow", kShadowBox);
    AddPart(body, "cardImg", "card_back_02", {0, 0, 1, 1});
    AddPart(body, "number", "", kNumberBox);
    AddPart(body, "simbol_S", "", kSmallSuitBox);
    AddPart(body, "simbol_B", "", kBigSymbolBox);
    // Picked up: the card lifts a little towards the finger.
    auto* lift = body->AddChild<engine::TweenScale>();
    // FetchParts finds this tween because it is a direct child of body. At full lift the 60 unit
    // width becomes 63.6.
    lift->from = {1, 1, 1};
    lift->to = {1.06f, 1.06f, 1};
    lift->duration = 0.08f;
    lift->curve = engine::TweenCurve::EaseOut;
    return card;
  });
}
