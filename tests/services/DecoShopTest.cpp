// The card decoration shop through its buttons: buying with hearts, choosing,
// the advertisement front, the link fronts and the sample cards.

#include <gtest/gtest.h>

#include "core/GameDefine.h"
#include "engine/platform/BrowserService.h"
#include "game/GameManager.h"
#include "support/EconomyGame.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"
#include "ui/UICardShopCell.h"
#include "ui/UIExtendButton.h"
#include "ui/UIManager.h"

namespace {

// Each test boots the game with a chosen number of hearts, opens the card shop and taps cells by
// their object names, then compares the player's hearts and decorations with the popups and
// colours on screen. Popups open and close over several frames, so the tests step the engine
// between a tap and the next one that depends on it. The helpers return null or a placeholder text
// when something is absent, which lets the calling test fail on its own assertion.
class DecoShopTest : public testsupport::EconomyGame {
 protected:
  PopUpShop* OpenCardShop() {
    if (!Tap("Card")) return nullptr;
    Step(20);
    return dynamic_cast<PopUpShop*>(Open(EPopUp::CardShop));
  }
  // The name is a path below the shop's offset node, such as
  // "Content_Back/Cell_Deco_card_back_05". A node of another cell type gives null, as a null node
  // does, so callers assert the result before using it.
  template <typename Cell>
  Cell* CellOf(PopUpShop* shop, const std::string& name) {
    engine::SceneObject* node = shop->offset->Find(name);
    return dynamic_cast<Cell*>(node);
  }
  // The sprite of a face-up card on the table.
  std::string OpenCardFace() {
    for (EField f : {EField::Field_1, EField::Field_2, EField::Field_3})
      for (Card* c : game().CardMgr->GetCardList(f))
        if (c->IsOpen()) return c->cardImg->spriteName();
    // Matches no sprite name, so a table without an open card in these three piles fails the
    // comparison.
    return "<none>";
  }
};

TEST_F(DecoShopTest, TheFourHundredHeartFrontNeedsAllFourHundredAndShowsAtOnce) {
  // One heart under the price: the single heart added later makes exactly 400, and the purchase
  // must then leave 0.
  BootWith(399);
  play().OnBtnEvent_StartPlay();
  StepSeconds(2);  // the hand is dealt
  // The bottom menu is away during a hand: the card shop opens as its button opens it.
  ASSERT_TRUE(popUps().OpenPopUp(EPopUp::CardShop, {EShopTab::Front}));
  Step(20);
  ASSERT_TRUE(Tap("Deco_card_5_"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box)) << "one heart short";
  // The balance is checked before the question is asked, so a player who is short gets the box
  // instead of a question that could not be honoured.
  EXPECT_FALSE(popUps().IsOpen(EPopUp::RequestPurchase));
  ASSERT_TRUE(Tap("No"));
  Step(30);
  player().AddCurrency(ECurrency::Heart, 1);
  ASSERT_TRUE(Tap("Deco_card_5_"));
  ASSERT_TRUE(popUps().IsOpen(EPopUp::RequestPurchase));
  ASSERT_TRUE(Tap("Purchase_Yes"));
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(player().CardFront(), ECardFront::card_5_);
  EXPECT_EQ(OpenCardFace(), GameDefine::GetCardFrontImgStr(ECardFront::card_5_)) << "the table changed at once";
  EXPECT_TRUE(popUps().IsOpen(EPopUp::DecoPurchased));
}

TEST_F(DecoShopTest, TwoQuestionsForOneDecorationChargeOnce) {
  BootWith(600);  // enough for two
  PopUpShop* shop = OpenCardShop();
  ASSERT_TRUE(shop);
  ASSERT_TRUE(Tap("Tab_Back"));
  auto* cell = CellOf<UICardShopCell_Back>(shop, "Content_Back/Cell_Deco_card_back_05");
  ASSERT_TRUE(cell);
  // Two taps in one frame, before the first question covers the cell: two questions stack.
  cell->RequestBuy();
  cell->RequestBuy();
  Step(20);
  ASSERT_TRUE(Tap("Purchase_Yes"));
  Step(30);
  // The first purchase puts its notice up, and it has to go before the second question can be
  // tapped.
  CloseNotice();
  ASSERT_TRUE(Tap("Purchase_Yes")) << "the second question";
  // 600 - 300 = 300. A second charge would leave 0; the start balance covers both, so a lack of
  // hearts can't be what stopped it.
  EXPECT_EQ(Hearts(), 300) << "the back's 300 hearts taken once";
  EXPECT_EQ(player().CardBack(), ECardBack::card_back_05);
}

TEST_F(DecoShopTest, TheFrontInUseShowsOnlyItsMarkAndAnOwnedTableauRecoloursAtOnce) {
  BootWith(100);
  PopUpShop* shop = OpenCardShop();
  ASSERT_TRUE(shop);
  auto* inUse = CellOf<UICardShopCell_Front>(shop, "Content_Front/Cell_Deco_card_2_");
  ASSERT_TRUE(inUse);
  // The first button object is the in-use mark; the other two must stay hidden while this front is
  // chosen.
  EXPECT_TRUE(inUse->Btns[0]->activeSelf());
  EXPECT_FALSE(inUse->Btns[1]->activeSelf());
  EXPECT_FALSE(inUse->Btns[2]->activeSelf());
  ASSERT_TRUE(Tap("Deco_card_2_"));
  // The one active popup is the card shop itself; a question or a notice would make it 2.
  EXPECT_EQ(popUps().GetPopUpActiveCount(), 1) << "tapping the mark does nothing";

  ASSERT_TRUE(Tap("Tab_Tableau"));
  ASSERT_TRUE(Tap("Deco_tablo_04"));
  ASSERT_TRUE(Tap("Purchase_Yes"));
  CloseNotice();
  const engine::Color bought = UIManager::instance().GetTableauColor(ECardTablo::tablo_04);
  EXPECT_EQ(shop->basicColor, bought);
  ASSERT_TRUE(Tap("Deco_tablo_01"));  // owned from the start: chosen without a question
  const engine::Color first = UIManager::instance().GetTableauColor(ECardTablo::tablo_01);
  EXPECT_EQ(player().CardTablo(), ECardTablo::tablo_01);
  EXPECT_EQ(shop->basicColor, first) << "the open card shop";
  EXPECT_EQ(play().extendBtn->color(), first) << "the extend button";
  // All 100 hearts went on tablo_04, so going back to tablo_01 was free.
  EXPECT_EQ(Hearts(), 0);
}

TEST_F(DecoShopTest, TheAdvertisementFrontIsGrantedOnlyForAWatchedAdvertisement) {
  BootWith(0);
  ASSERT_TRUE(OpenCardShop());
  ASSERT_TRUE(Tap("Deco_card_1_"));
  ASSERT_TRUE(popUps().IsOpen(EPopUp::RequestPurchase_Explain));
  ASSERT_TRUE(Tap("Explain_Ad"));
  Step(3);
  ASSERT_TRUE(CloseAdvertisementEarly());
  Step(30);  // the question has closed
  EXPECT_FALSE(player().HasDeco(ECardFront::card_1_)) << "cut short";
  // An advertisement cut short must leave the front on offer, since the same cell is tapped again
  // below.
  EXPECT_EQ(player().GetDecoState(ECardFront::card_1_), ECardDecoState::Buyable);
  ASSERT_TRUE(Tap("Deco_card_1_"));
  ASSERT_TRUE(Tap("Explain_Ad"));
  FinishAdvertisement();
  EXPECT_TRUE(player().HasDeco(ECardFront::card_1_));
  EXPECT_EQ(player().CardFront(), ECardFront::card_1_);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::DecoPurchased));
}

TEST_F(DecoShopTest, ALinkFrontIsGrantedWhenTheGameReturnsAfterThePageWasOpened) {
  BootWith(0);
  ASSERT_TRUE(OpenCardShop());
  // The count is compared with its value at this point, so pages opened earlier don't matter.
  const int opened = engine::platform::BrowserService::openedCount();
  ASSERT_TRUE(Tap("Deco_card_8_"));
  ASSERT_TRUE(popUps().IsOpen(EPopUp::RequestPurchase_Explain));
  ASSERT_TRUE(Tap("Explain_No"));
  Step(30);
  // A pause and return after the refusal must grant nothing: the return counts only once the link
  // has been followed.
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step();
  EXPECT_FALSE(player().HasDeco(ECardFront::card_8_)) << "answered no";

  ASSERT_TRUE(Tap("Deco_card_8_"));
  ASSERT_TRUE(Tap("Explain_Link"));
  EXPECT_EQ(engine::platform::BrowserService::openedCount(), opened + 1);
  EXPECT_EQ(engine::platform::BrowserService::lastOpened(), engine().settings().GetString("links.Brackenhop"));
  // Frames passing with the page open are not enough; the grant waits for the pause and resume
  // that follow.
  Step(30);
  EXPECT_FALSE(player().HasDeco(ECardFront::card_8_)) << "not before the game returns";
  engine().NotifyPause(true);
  Step();
  engine().NotifyPause(false);
  Step();
  EXPECT_TRUE(player().HasDeco(ECardFront::card_8_));
  EXPECT_EQ(player().CardFront(), ECardFront::card_8_);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::DecoPurchased));
}

TEST_F(DecoShopTest, SamplesAlternateBetweenFaceAndNumberCardsStartingWithAFace) {
  BootWith(0);
  PopUpShop* shop = OpenCardShop();
  ASSERT_TRUE(shop);
  // The values 0 to 7 are cast to fronts, and each enum name completes the name of its cell.
  for (int front = 0; front < 8; ++front) {
    std::string name = "Content_Front/Cell_Deco_" + std::string(EnumName(static_cast<ECardFront>(front)));
    auto* cell = CellOf<UICardShopCell_Front>(shop, name);
    ASSERT_TRUE(cell) << name;
    // Jack, queen and king count as faces; an ace falls on the number side.
    auto isFace = [](ECard c) { return GameDefine::IsJ(c) || GameDefine::IsQ(c) || GameDefine::IsK(c); };
    EXPECT_TRUE(isFace(cell->card)) << name << ": the first sample";
    for (int flip = 0; flip < 6; ++flip) {
      // Taken before the flip, because each flip is judged against the card it replaced: face,
      // number, face and so on, ending on a face after six.
      const ECard before = cell->card;
      cell->RequestFlip();
      Step(6);
      EXPECT_NE(isFace(cell->card), isFace(before)) << name;
      // Compared exactly, so a flip that stops just short of full width, at 0.99 say, fails.
      EXPECT_EQ(cell->flipObj->localScale().x, 1.0f) << "the flip ends at full width";
    }
  }
}

}  // namespace
