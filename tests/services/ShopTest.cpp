// The shop in the running game, through its buttons: tabs, heart offers with
// the purchase question, advertisement offers with their daily limits.

#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"

namespace {

// Plays the shop through named buttons and reads the outcome from texts, balances and open
// pop-ups. A heart offer runs from its buy button over the purchase question to the grant, and the
// hearts are checked both before the question and after yes. An advertisement offer skips the
// question, pays when the advertisement ends and moves the daily count on its cell. Tests set the
// clock themselves, so a day changes exactly where they say.
class ShopTest : public testsupport::EconomyGame {
 protected:
  // Gives null when the main button cannot be tapped or no shop is open. Any tab other than Heart
  // is treated as Item, so pass only these two.
  PopUpShop* OpenShopOn(EShopTab tab) {
    if (!Tap("Shop")) return nullptr;
    Step(20);
    auto* shop = dynamic_cast<PopUpShop*>(Open(EPopUp::Shop));
    // The shop keeps the tab shown last, so the tab button is tapped only when another tab is
    // selected.
    if (shop && tab != shop->selected) Tap("Tab_" + std::string(tab == EShopTab::Heart ? "Heart" : "Item"));
    return shop;
  }
  int64_t Skill(ECurrency c) { return player().GetCurrency(c); }
};

TEST_F(ShopTest, TheMainButtonsOpenBothShopsAndTheDumpNamesTheirTabs) {
  BootWith(0);
  ASSERT_TRUE(Tap("Shop"));
  Step(20);
  auto* shop = dynamic_cast<PopUpShop*>(Open(EPopUp::Shop));
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->selected, EShopTab::Heart) << "a shop never given a tab";
  ASSERT_TRUE(Tap("Tab_Item"));
  EXPECT_EQ(Text(shop, "Cell_item_revert_1/content"), "+3");
  EXPECT_EQ(Text(shop, "Cell_item_bottomdeal_2/Buy_item_bottomdeal_2/price"), "300");
  EXPECT_EQ(Text(shop, "Cell_ad_item_shuffle/value"), "(0/5)");
  EXPECT_NE(app::DumpState(engine()).find(R"("tab": "Item")"), std::string::npos);
  ASSERT_TRUE(Tap("Close"));
  Step(30);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Shop));
  ASSERT_TRUE(Tap("Shop"));
  // The old pointer is still good for this check because the closed shop stays in the pool and is
  // opened again.
  EXPECT_EQ(shop->selected, EShopTab::Item) << "the tab shown last";
  CloseAllPopUps();

  ASSERT_TRUE(Tap("Card"));
  Step(20);
  auto* cards = dynamic_cast<PopUpShop*>(Open(EPopUp::CardShop));
  ASSERT_TRUE(cards);
  EXPECT_EQ(cards->selected, EShopTab::Front);
  EXPECT_NE(app::DumpState(engine()).find(R"("kind": "CardShop")"), std::string::npos);
}

TEST_F(ShopTest, AHeartPackIsBoughtThroughTheQuestionWithHeartsExactlyAtThePrice) {
  BootWith(90);
  const int64_t before = Skill(ECurrency::Skill_Shuffle);
  ASSERT_TRUE(OpenShopOn(EShopTab::Item));
  ASSERT_TRUE(Tap("Buy_item_shuffle_1"));
  ASSERT_TRUE(popUps().IsOpen(EPopUp::RequestPurchase));
  EXPECT_EQ(Hearts(), 90) << "nothing is taken before the answer";
  ASSERT_TRUE(Tap("Purchase_Yes"));
  // Not asserted, since the closing question may refuse the tap. The balances below decide: 90
  // hearts pay for one pack of 3.
  Tap("Purchase_Yes");  // a second tap while it closes must buy nothing more
  Step(30);
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(Skill(ECurrency::Skill_Shuffle), before + 3) << "bought once";
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Purchased));
}

TEST_F(ShopTest, HeartsOneShortOpenTheBoxAndYesSwitchesToTheHeartTab) {
  BootWith(44);
  PopUpShop* shop = OpenShopOn(EShopTab::Item);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(Tap("Buy_item_revert_1"));
  // With 44 hearts against a price of 45 the question is never asked, and the box comes instead.
  EXPECT_FALSE(popUps().IsOpen(EPopUp::RequestPurchase));
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Box));
  ASSERT_TRUE(Tap("Yes"));
  EXPECT_EQ(shop->selected, EShopTab::Heart);
  Step(30);
  int shops = 0;
  // The pool also holds closed pop-ups, so only active ones are counted. Each true adds one.
  for (PopUp* p : popUps().pool) shops += p->Is(EPopUp::Shop) && p->Active();
  EXPECT_EQ(shops, 1) << "the open shop switched, none was opened";
  EXPECT_EQ(Hearts(), 44);
}

TEST_F(ShopTest, HeartsSpentWhileTheQuestionIsOpenBuyNothing) {
  BootWith(45);
  const int64_t before = Skill(ECurrency::Skill_Revert);
  ASSERT_TRUE(OpenShopOn(EShopTab::Item));
  ASSERT_TRUE(Tap("Buy_item_revert_1"));
  // Takes one heart after the question has opened, leaving 44 of the 45 needed. The purchase must
  // therefore check the balance again on yes.
  ASSERT_TRUE(player().UseCurrecny(ECurrency::Heart, 1));
  ASSERT_TRUE(Tap("Purchase_Yes"));
  EXPECT_EQ(Hearts(), 44);
  EXPECT_EQ(Skill(ECurrency::Skill_Revert), before);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box)) << "the not-enough box instead";
}

TEST_F(ShopTest, AnAdvertisementOfferCountsItsDailyLimitAcrossMidnight) {
  BootWith(0);
  clock().Set({2026, 12, 24, 23, 0, 0});
  PopUpShop* shop = OpenShopOn(EShopTab::Heart);
  ASSERT_TRUE(shop);
  // Five advertisements at 5 hearts each give 25 and use up the day's limit. Each notice is closed
  // so that the next tap reaches the shop.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Tap("Buy_ad_heart"));
    FinishAdvertisement();
    CloseNotice();
  }
  EXPECT_EQ(Hearts(), 25);
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(5/5)");
  // The sixth tap still hits the button, but it opens the box and no advertisement.
  ASSERT_TRUE(Tap("Buy_ad_heart"));
  EXPECT_FALSE(AdShowing());
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box)) << "DailyAdDone";
  CloseNotice();

  // An advertisement left early grants nothing and uses nothing of the next day's limit.
  clock().Set({2026, 12, 25, 0, 0, 1});
  // Going to the other tab and back makes the shop show its cells again, now with the new day's
  // count.
  ASSERT_TRUE(Tap("Tab_Item"));
  ASSERT_TRUE(Tap("Tab_Heart"));
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(0/5)") << "a new day, shown again on the tab";
  ASSERT_TRUE(Tap("Buy_ad_heart"));
  ASSERT_TRUE(CloseAdvertisementEarly());
  EXPECT_EQ(Hearts(), 25);
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(0/5)");
  ASSERT_TRUE(Tap("Buy_ad_heart"));
  FinishAdvertisement();
  EXPECT_EQ(Hearts(), 30);
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(1/5)");

  // The clock moved back a day: the limit of the later day is free again, not locked until it returns.
  CloseNotice();
  // Four more on top of the one already counted fill the limit of 25 December and bring the hearts
  // from 30 to 50.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Tap("Buy_ad_heart"));
    FinishAdvertisement();
    CloseNotice();
  }
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(5/5)");
  clock().Set({2026, 12, 24, 12, 0, 0});
  ASSERT_TRUE(Tap("Buy_ad_heart"));
  FinishAdvertisement();
  // One more advertisement makes 55. The count starts again at 1, although five were already
  // watched on 24 December, because a change of date in either direction begins a new count.
  EXPECT_EQ(Hearts(), 55);
  EXPECT_EQ(Text(shop, "Cell_ad_heart/value"), "(1/5)");
}

}  // namespace
