#pragma once
// CardBag: the stock (tapped to draw) and the waste (the drawn cards, of which
// only the top one can be played). Both live in the table's one pile Bag; the
// bag keeps two views on that list: `remain` (the stock, next card last) and
// `open` (the waste, top card last). The bag object is the stock's anchor and
// takes the taps on it.

#include <vector>

#include "core/GameEnums.h"
#include "engine/Widget.h"

class Card;
class CardManager;
struct CardHistory;
struct LocalCardData;

class CardBag : public engine::Widget {
 public:
  explicit CardBag(CardManager* manager);

  int ViewCount = 3;                          // waste cards fanned and visible
  int OpenCount = 3;                          // cards drawn per tap; each hand sets it
  engine::SceneObject* OpenFlield = nullptr;  // the waste anchor
  bool FlipToLeft = true;
  std::vector<Card*>* bag = nullptr;  // the table's Bag once a hand has started
  std::vector<Card*> open;
  std::vector<Card*> remain;
  Card* dragCard = nullptr;

  void Init() { CalculateOpenPos(); }
  void CalculateOpenPos();
  void NewGame();
  void LoadGame(int _iRemain);
  void SaveGame(LocalCardData& _data) const;
  void Flip();
  void CloseDeck();
  static Card* Pop(std::vector<Card*>& _list);
  void FlipOpenCard();
  void ResetOpenCardPos(bool _bForce);
  engine::Vec3 GetOpenCardPos(int _index) const;
  bool IsDragAble(const Card* _card) const { return dragCard && dragCard == _card; }
  Card* GetDragCard() const { return dragCard; }
  void RemovePickCard(Card* _card);
  void RevertFlip(const CardHistory& _history);
  void RevertDrop(Card* _card);
  // The card taken out of the stock, else out of the waste; none when neither holds it.
  Card* PickBottomDealCard(ECard _card);

  // A tap draws when it began and ended on the stock.
  void OnTouchPress(const engine::Touch& touch) override;
  void OnTouchRelease(const engine::Touch& touch, bool over) override;

 private:
  engine::Vec3 StockPosition() const { return position(); }
  float WorldScale() const;

  CardManager* manager_;
};
