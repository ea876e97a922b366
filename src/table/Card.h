#pragma once
// Card: one card on the table. It carries its CardData, knows its pile and
// place, links to the card lying on it in a column (Next), draws itself in the
// player's chosen front and back, picks up, follows and drops under a finger,
// and flies, turns over and rises with short animations on unscaled time.
//
// The card's tree (built by the "Prefabs/Card/Card" template in Card.cpp):
//   Card            the pooled object; its horizontal scale is the turn
//     widget        CardWidget: the collider that takes the touches
//     body          what the pick tweens scale
//       shadow, cardImg, number, simbol_S, simbol_B

#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "core/Pool.h"
#include "data/CardData.h"
#include "engine/Widget.h"

namespace engine {
class TemplateRegistry;
class Tween;
struct Touch;
}  // namespace engine
class Card;
class CardManager;
class TableServices;

// The card's root widget: forwards the touches on the card to the card.
class CardWidget : public engine::Widget {
 public:
  explicit CardWidget(Card* card) : engine::Widget("widget"), card_(card) {}
  void OnTouchPress(const engine::Touch& touch) override;
  void OnTouchDrag(const engine::Touch& touch) override;
  void OnTouchRelease(const engine::Touch& touch, bool over) override;

 private:
  Card* card_;
};

class Card : public Pool {
 public:
  // A press that moves less than this is a click (world units of the
  // interface: the interface is two world units high, 1280 interface units).
  static constexpr float kInterfaceUnitsPerWorldUnit = 640;
  static constexpr float kClickConstantWorld = 0.03f;
  static constexpr float kRiseTime = 0.45f;
  // A card's size in layout units.
  static constexpr engine::Vec2 kLayoutSize{60, 88};

  Card();

  // --- taking the card into use -------------------------------------------------
  void Init(const CardData& _data);
  void Init(const CardData& _data, engine::Vec3 _worldPos);
  void Init() override { Pool::Init(); }
  // Back to the pool: no Next, inactive and hidden.
  void Clear() override;
  // The table that owns the card; set once when the table creates it.
  void SetManager(CardManager* manager) { manager_ = manager; }

  // --- record and drawing ----------------------------------------------------------
  // Draws the record in the player's chosen front and back.
  void Refresh();
  bool IsOpen() const { return hasData_ && data.IsOpen(); }
  // Face up; with `_bEffect` the turning animation shows it.
  void Open(bool _bEffect);
  void Close();
  // Face down, nothing lies on it and it is not in the stock or waste.
  bool IsOpenable() const;
  ECard GetCardNum() const { return hasData_ ? data.GetNum() : ECard::End; }
  const CardData& Data() const { return data; }

  // --- rules ---------------------------------------------------------------------------
  // Whether `_stack` (with what lies on it) may be put on this card.
  bool IsStackable(const Card* _stack) const;
  bool IsDragAble() const;

  // --- pile and place ---------------------------------------------------------------------
  Card* Next() const { return next_; }
  void ChangeNextCard(Card* _card) { next_ = _card; }
  EField Field() const { return field_; }
  void SetField(EField _field) { field_ = _field; }
  int baseOrderValue() const { return baseOrder; }
  engine::Vec3 baseWorldPosition() const { return baseWorldPos; }
  bool isMoving() const { return isAniMove; }

  // Joins a pile when created: links the card below, takes its place and depth,
  // and jumps (or, with `_bMove`, flies) there.
  void InitDeckBaseData(EField _eField, int _iOrder, bool _bMove);
  // Moves into another pile or place without moving or changing depth.
  void ChangeField(EField _eField, int _iOrder);
  // Clears Next when this card is now the last of its pile or lies in Bag.
  void CheckChild();
  // A new resting place and order, and a flight there.
  void ChangeDeckBaseData(engine::Vec3 _vWolrld, int _iOrder);
  void ReturnToBasePos(bool _bForce, bool _bSelect);
  void ReturnToBasePosWithChild();
  // A flight that leaves the resting place alone.
  void MoveToPos(engine::Vec3 _vPos, bool _bSelect);
  void ChangeDepth(int _depth);
  void Pick(bool _active);
  void MoveWithChild(engine::Vec3 _move);
  int NextCount() const;
  int GetChildCount() const { return NextCount(); }
  void SetReturnEffect() { effect = true; }
  // Turns this card over when what lies on it may not lie there.
  void CheckClose();
  // The bottom deal's rise: face up at once, then `_fMoveY` higher over 0.45 s.
  engine::Routine ProcessEffectBottomDeal(float _fMoveY);

  // --- touches -------------------------------------------------------------------------------
  // Press (true) and release (false) of a finger on the card; `touch` is none
  // when the press comes from elsewhere.
  void OnPress(bool _bPressed, const engine::Touch* touch);
  void OnDrag(const engine::Touch& touch);

  // Called once when the next flight ends (the table's EndCardDrag).
  std::function<void()> DragAction;

  // --- parts, for the table and the tests -----------------------------------------------------
  CardWidget* widget = nullptr;
  engine::Sprite* cardImg = nullptr;
  engine::Sprite* number = nullptr;
  engine::Sprite* simbol_S = nullptr;
  engine::Sprite* simbol_B = nullptr;
  engine::Sprite* shadow = nullptr;
  std::vector<engine::Tween*> pickTweens;

  bool isDragChecked() const { return dragChecker; }
  bool isClick() const { return click; }

 private:
  void FetchParts();
  void TakeRecord(const CardData& _data);
  // Stops the flight, turn and rise running on the card and shows its record as it is.
  void StopAnimations();
  engine::Routine ReturnToPos(engine::Vec3 _vPos, bool _bSelect);
  // At rest, a card lying exactly on the card under it casts no shadow of its
  // own: a pile's shadows would otherwise darken its edge with every card.
  void RestShadow();
  const Card* CardUnder() const;
  engine::Routine ProcessEffectFlip();
  void SetTurn(float horizontalScale);
  void NameSigns(ECardFront front);
  TableServices& services() const;

  CardManager* manager_ = nullptr;
  CardData data;
  bool hasData_ = false;
  Card* next_ = nullptr;
  EField field_ = EField::End;
  int baseOrder = 0;
  engine::Vec3 baseWorldPos;
  bool dragChecker = false;
  bool drag = false;
  bool click = false;
  float clickConstant = kClickConstantWorld * kInterfaceUnitsPerWorldUnit;
  bool isAniMove = false;
  bool effect = false;
  engine::Vec3 lastWorldPos;
  // The finger that picked the card up; other fingers cannot take it over.
  int pickFinger_ = -1;
  // What the signs show now, so that turning a card renames nothing.
  ECard shownCard_ = ECard::End;
  ECardFront shownFront_ = ECardFront::card_1_;
  bool signsNamed_ = false;
  bool turning_ = false;
};

// "Prefabs/Card/Card": the card object with its sprites, sized in layout units.
void RegisterCardTemplate(engine::TemplateRegistry& registry);
