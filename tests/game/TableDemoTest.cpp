// The table demo (--table-demo) as the app builds it: its play screen has no
// clear step, so a won hand is counted and the next one dealt at once.

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/TableDemoScene.h"
#include "support/EngineFixture.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/UIManager.h"

namespace {

class TableDemoTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({720, 1280});
  }

  // A stored hand with every suit on its foundation: the demo resumes it won.
  void StoreWonHand() {
    PlayerData& player = GameManager::instance().playerData;
    player.LoadPlayerData();
    player.SetTutorialStep(6);
    LocalCardData& hand = player.GetPlayCardData();
    hand.Clear();
    std::vector<CardData>* tops[4] = {&hand.top_1, &hand.top_2, &hand.top_3, &hand.top_4};
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 0; rank < 13; ++rank) {
        CardData card(static_cast<ECard>(suit * 13 + rank));
        card.Open();
        tops[suit]->push_back(card);
      }
    player.SavePlayerData();
    engine().prefs().Flush();
  }
};

TEST_F(TableDemoTest, AWonHandIsCountedAndTheNextOneDealt) {
  StoreWonHand();
  game::BuildTableDemoScene(engine());
  PlayerData& player = GameManager::instance().playerData;
  CardManager& table = *GameManager::instance().CardMgr;
  const auto wins = player.Wins();

  StepSeconds(5);
  EXPECT_EQ(player.Wins(), wins + 1);
  const StatisticsData& drawOne = player.GetStatistics(false);
  EXPECT_EQ(drawOne.played, 1);
  EXPECT_EQ(drawOne.won, 1);
  for (EField top : {EField::Top_1, EField::Top_2, EField::Top_3, EField::Top_4})
    EXPECT_TRUE(table.GetCardList(top).empty()) << "the won hand is cleared";
  size_t inColumns = 0;
  for (int f = static_cast<int>(EField::Field_1); f <= static_cast<int>(EField::Field_7); ++f)
    inColumns += table.GetCardList(static_cast<EField>(f)).size();
  EXPECT_EQ(inColumns, 28u) << "a new hand is dealt";
  EXPECT_FALSE(table.IsCardDrag()) << "and can be played";
  EXPECT_EQ(UIManager::instance().GamePlay->step, EGameStep::Play) << "the demo's screen never leaves its Play step";
}

}  // namespace
