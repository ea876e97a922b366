#pragma once
// UICardShopCell: one decoration of the card shop (a card front, a card back
// or a tableau). It shows one of three buttons by the decoration's state: the
// in-use mark, the use button or the buy button. Fronts show a sample card
// that flips to another sample when tapped; one front is had for watching an
// advertisement and two for visiting another game's store page.
// UICardShopContent is one decoration tab.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Routine.h"
#include "ui/PopUpShop.h"

class UILabelFixedSize;

class UICardShopCell : public engine::SceneObject {
 public:
  explicit UICardShopCell(std::string name) : engine::SceneObject(std::move(name)) {}

  // [0] the in-use mark (Used), [1] the use button (Usable), [2] the buy button (Buyable).
  std::array<engine::SceneObject*, 3> Btns{};
  UILabelFixedSize* priceLabel = nullptr;

  virtual void Refresh() = 0;
  virtual void Init() = 0;
  virtual void RequestBuy() = 0;

 protected:
  void InitBtn(ECardDecoState _state);
};

class UICardShopCell_Front : public UICardShopCell {
 public:
  explicit UICardShopCell_Front(std::string name = "UICardShopCell_Front") : UICardShopCell(std::move(name)) {}

  ECardFront product = ECardFront::card_2_;
  ECardDecoState state = ECardDecoState::Buyable;
  ECard card = ECard::End;  // the sample shown; End before the first
  engine::SceneObject* flipObj = nullptr;
  engine::Sprite* cardImg = nullptr;
  engine::Sprite* number = nullptr;
  engine::Sprite* simbol_S = nullptr;
  engine::Sprite* simbol_B = nullptr;

  void Init() override;
  void Init(ECard _num);
  void InitCard(ECard _num);
  void Refresh() override;
  void RequestBuy() override;
  void RequestFlip();
  // The next sample: alternately a face card and a number card.
  ECard GetRandomNum() const;

  engine::Routine ProcessEffectFlip();

 protected:
  // Adds, chooses, redraws, refreshes the shop and shows the new-decoration notice.
  void Obtain();
  // A front had another way: the explanation first, whose yes runs `onYes`; owned ones as usual.
  void RequestOtherWay(std::function<void()> onYes);

 private:
  engine::RoutineHandle flip_;
};

class UICardShopCell_Front_Ad : public UICardShopCell_Front {
 public:
  explicit UICardShopCell_Front_Ad(std::string name = "UICardShopCell_Front_Ad")
      : UICardShopCell_Front(std::move(name)) {}
  void Init() override;
  void RequestBuy() override;
};

class UICardShopCell_Front_Link : public UICardShopCell_Front {
 public:
  explicit UICardShopCell_Front_Link(std::string name = "UICardShopCell_Front_Link")
      : UICardShopCell_Front(std::move(name)) {}
  std::string LinkURL;  // the store page of the other game (a setting)
  bool link = false;    // the player has been sent to that page

  void Init() override;
  void RequestBuy() override;
  // Coming back to the game after the page was opened grants the front.
  void OnPause(bool paused) override;
};

class UICardShopCell_Back : public UICardShopCell {
 public:
  explicit UICardShopCell_Back(std::string name = "UICardShopCell_Back") : UICardShopCell(std::move(name)) {}
  ECardBack product = ECardBack::card_back_02;
  ECardDecoState state = ECardDecoState::Buyable;
  engine::Sprite* backImg = nullptr;

  void Init() override;
  void Refresh() override;
  void RequestBuy() override;
};

class UICardShopCell_Tableau : public UICardShopCell {
 public:
  explicit UICardShopCell_Tableau(std::string name = "UICardShopCell_Tableau") : UICardShopCell(std::move(name)) {}
  ECardTablo product = ECardTablo::tablo_01;
  ECardDecoState state = ECardDecoState::Buyable;
  engine::Sprite* tableauImg = nullptr;
  engine::Sprite* decoImg = nullptr;

  void Init() override;
  void Refresh() override;
  void RequestBuy() override;
};

class UICardShopContent : public UIContents {
 public:
  UICardShopContent() : UIContents("UICardShopContent") {}
  EShopTab shop = EShopTab::Front;
  UILabelFixedSize* explain = nullptr;
  std::vector<UICardShopCell*> cells;

  void Open() override;
  void OnEnable() override;

 private:
  void Prepare();
  bool gathered_ = false;
};

// When a card shop is open, lays its tabs out again (every cell of the shown tab refreshes).
void RefreshPopUpCardShop();

// Cells that only show a decoration (no buttons), for the reward pop-ups.
UICardShopCell_Front* BuildDisplayFrontCell(engine::SceneObject* parent);
UICardShopCell_Back* BuildDisplayBackCell(engine::SceneObject* parent);
UICardShopCell_Tableau* BuildDisplayTableauCell(engine::SceneObject* parent);
