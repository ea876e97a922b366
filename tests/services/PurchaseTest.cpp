// The product catalogue: its entries and queries, purchases in hearts and by
// advertisement, the grants, and a purchase being stored at once.

#include <gtest/gtest.h>

#include <optional>

#include "engine/PreferenceStore.h"
#include "game/GameManager.h"
#include "services/PurchaseManager.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"

namespace {

// Runs the purchase catalogue against a booted game and compares balances, answers and pop-ups
// before and after. BuyProduct reports through a callback: a heart purchase that succeeds answers
// before the call returns, while an advertisement product answers once the advertisement ends. Buy
// wraps the first kind and returns an empty optional when no answer came. OnConsumeProcess is
// called directly where only the grant matters, without any payment.
class PurchaseTest : public testsupport::EconomyGame {
 protected:
  PurchaseManager& catalogue() { return *game().PurchaseMgr; }
  // Buys and returns the callback's answer, if any.
  std::optional<EPurchaseResult> Buy(EProduct product) {
    std::optional<EPurchaseResult> got;
    // The callback writes to a local variable, so Buy is meant for products that answer before
    // BuyProduct returns. For an advertisement product, keep the variable in the test body, where
    // it lives until the advertisement ends.
    catalogue().BuyProduct(product, [&got](EPurchaseResult r) { got = r; });
    return got;
  }
};

TEST_F(PurchaseTest, TheCatalogueAnswersPricesAndRewardsOfItsFourteenProducts) {
  BootWith(0);
  catalogue().Init();
  EXPECT_EQ(catalogue().productList.size(), 14u) << "building twice adds nothing";
  EXPECT_EQ(catalogue().productList.front().product, EProduct::item_bottomdeal_1);
  EXPECT_EQ(catalogue().productList.back().product, EProduct::ad_item_shuffle);
  struct Row {
    EProduct product;
    ECurrency type;
    int64_t price, reward;
    const char* priceText;
  };
  // Heart prices are shown as the bare number, advertisement prices as a text although their value
  // is 1. The last row fixes the answers for a product that is not in the catalogue: End, zero,
  // zero and an empty text.
  const Row rows[] = {{EProduct::item_bottomdeal_2, ECurrency::Heart, 300, 10, "300"},
                      {EProduct::item_shuffle_3, ECurrency::Heart, 900, 30, "900"},
                      {EProduct::item_revert_1, ECurrency::Heart, 45, 3, "45"},
                      {EProduct::ad_heart, ECurrency::AD, 1, 5, "Watch ad"},
                      {EProduct::ad_item_balloon, ECurrency::AD, 1, 1, "Watch ad"},
                      {EProduct::None, ECurrency::End, 0, 0, ""}};
  for (const Row& r : rows) {
    // All rows share the same expectations, so the trace adds the product's number to a failure
    // message to tell them apart.
    SCOPED_TRACE(static_cast<int>(r.product));
    EXPECT_EQ(catalogue().GetPriceType(r.product), r.type);
    EXPECT_EQ(catalogue().GetPriceValue(r.product), r.price);
    EXPECT_EQ(catalogue().GetRewardValue(r.product), r.reward);
    EXPECT_EQ(catalogue().GetPriceString(r.product), r.priceText);
  }
  // Asserted, not just expected, because the next line dereferences the result.
  ASSERT_TRUE(catalogue().GetData("ad_heart"));
  EXPECT_EQ(catalogue().GetData("ad_heart")->product, EProduct::ad_heart);
  EXPECT_FALSE(catalogue().GetData("AD_HEART")) << "names match exactly";
}

TEST_F(PurchaseTest, HeartsExactlyAtThePriceBuyThePackAndOneShortBuysNothing) {
  // The 944 hearts pay 45 for item_revert_1 and leave 899, one short of the 900 that
  // item_shuffle_3 costs.
  BootWith(45 + 899);
  const int64_t revert = player().GetCurrency(ECurrency::Skill_Revert);
  const int64_t shuffle = player().GetCurrency(ECurrency::Skill_Shuffle);
  ASSERT_EQ(Buy(EProduct::item_revert_1), EPurchaseResult::Purchased);
  EXPECT_EQ(Hearts(), 899);
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Revert), revert + 3);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Purchased));
  // Clears the purchase notice so that the next checks see only what the second purchase opens.
  CloseAllPopUps();

  EXPECT_EQ(Buy(EProduct::item_shuffle_3), std::nullopt) << "no answer when hearts are short";
  EXPECT_EQ(Hearts(), 899);
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Shuffle), shuffle);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box));
  ASSERT_TRUE(Tap("Yes"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Shop)) << "yes leads to the heart shop";
  // An unknown product does get an answer, unlike a purchase with too few hearts, where the box
  // takes over and the callback stays silent.
  EXPECT_EQ(Buy(EProduct::None), EPurchaseResult::PurchasingUnavailable);
}

TEST_F(PurchaseTest, AnAdvertisementProductIsGrantedOnlyWhenWatchedToTheEnd) {
  BootWith(0);
  std::optional<EPurchaseResult> got;
  catalogue().BuyProduct(EProduct::ad_heart, [&got](EPurchaseResult r) { got = r; });
  Step(2);
  EXPECT_EQ(Hearts(), 0) << "nothing before the advertisement ended";
  ASSERT_TRUE(CloseAdvertisementEarly());
  EXPECT_EQ(got, EPurchaseResult::Cancelled);
  EXPECT_EQ(Hearts(), 0);

  // Removes the Cancelled answer, so the check below can pass only on a new one.
  got.reset();
  catalogue().BuyProduct(EProduct::ad_heart, [&got](EPurchaseResult r) { got = r; });
  FinishAdvertisement();
  EXPECT_EQ(got, EPurchaseResult::Purchased);
  EXPECT_EQ(Hearts(), 5);
}

TEST_F(PurchaseTest, GrantsGoByProductAndTheBalloonGrantsNothingHere) {
  BootWith(0);
  const int64_t bottomDeal = player().GetCurrency(ECurrency::Skill_BottomDeal);
  const int64_t shuffle = player().GetCurrency(ECurrency::Skill_Shuffle);
  // Grants can be asked for by name or by enum value. An unknown name is ignored, and the balloon
  // product adds no fish here, so only the +10 and the +1 show up below.
  catalogue().OnConsumeProcess("item_bottomdeal_2");
  catalogue().OnConsumeProcess("no_such_product");
  catalogue().OnConsumeProcess(EProduct::ad_item_balloon);
  catalogue().OnConsumeProcess(EProduct::ad_item_shuffle);
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_BottomDeal), bottomDeal + 10);
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Shuffle), shuffle + 1);
  EXPECT_EQ(player().GetCurrency(ECurrency::Fish), 0);
}

TEST_F(PurchaseTest, APurchaseIsOnDiskTheFrameItIsMade) {
  BootWith(200);
  const int64_t revert = player().GetCurrency(ECurrency::Skill_Revert);
  ASSERT_EQ(Buy(EProduct::item_revert_2), EPurchaseResult::Purchased);
  Step();  // the preference store writes at the end of the frame
  // What a kill now leaves: the file on disk holds the records of the purchase.
  engine::PreferenceStore onDisk;
  // A second store opened on the same folder reads the file itself, not the values the running
  // engine holds in memory.
  ASSERT_TRUE(onDisk.Open(dataDir()));
  EXPECT_EQ(onDisk.GetString("Currency"), engine().prefs().GetString("Currency"));
  PlayerData stored;
  stored.LoadPlayerData();
  // The 200 hearts less the 150 that item_revert_2 costs leave 50, and the pack adds 10.
  EXPECT_EQ(stored.GetCurrency(ECurrency::Heart), 50);
  EXPECT_EQ(stored.GetCurrency(ECurrency::Skill_Revert), revert + 10);
}

}  // namespace
