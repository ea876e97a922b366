// The shop in the running game: its tabs, heart offers and advertisement offers.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"

namespace {

class ShopTest : public testsupport::EconomyGame {};

TEST_F(ShopTest, TheShopButtonOpensTheShopWithItsCells) {
  BootWith(100);
  ASSERT_TRUE(Tap("Shop"));
  Step(20);
  auto* shop = dynamic_cast<PopUpShop*>(Open(EPopUp::Shop));
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->selected, EShopTab::Heart);
  ASSERT_TRUE(Tap("Tab_Item"));
  EXPECT_EQ(shop->selected, EShopTab::Item);
  EXPECT_EQ(Text(shop, "Cell_item_revert_1/content"), "+3");
}

}  // namespace
