#include <gtest/gtest.h>

#include "engine/Collider.h"
#include "engine/LocalClock.h"
#include "engine/WorldSprite.h"
#include "island/Altar.h"
#include "island/CloudObject.h"
#include "island/IslandDevelopTestSupport.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/PresentBalloon.h"
#include "island/PresentBox.h"
#include "island/WorldCamera.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpPresentBalloon.h"
#include "ui/UIManager.h"

namespace {

class IslandObjectsTest : public testsupport::IslandDevelopGame {
 protected:
  Altar& altar() { return *map().land->altar; }
  PresentBox& box() { return *map().presentBox; }
  PresentBalloon& balloon() { return *box().balloon; }
  void SetClock(int hour, int minute, int second = 0) {
    clock().Set(engine::LocalDateTime{2026, 12, 24, hour, minute, second});
  }
  int OpenPresents() {
    int open = 0;
    for (const PopUp* p : UIManager::instance().PopUpMgr->pool)
      open += p->Active() && p->type == EPopUp::PresentBalloon;
    return open;
  }
};

TEST_F(IslandObjectsTest, ThePileFollowsTheLevelTableAtItsBoundaries) {
  BootPlayer(1, 0);
  EXPECT_EQ(altar().LevelTotalCurrency(0), 12500);
  EXPECT_EQ(altar().LevelTotalCurrency(1), 28500);
  EXPECT_EQ(altar().LevelTotalCurrency(2), 45000);
  EXPECT_EQ(altar().LevelTotalCurrency(3), 60000);
  EXPECT_EQ(altar().LevelTotalCount(3), 70);
  struct Case {
    int64_t fish;
    int32_t pile;
  };
  for (const Case& c :
       {Case{0, 0}, Case{499, 0}, Case{500, 1}, Case{1000, 2}, Case{12500, 25}, Case{12501, 25}, Case{13300, 26},
        Case{20000, 34}, Case{28500, 45}, Case{50000, 63}, Case{60000, 70}, Case{60001, 70}, Case{5000000, 70}})
    EXPECT_EQ(altar().OfferingCountFor(c.fish), c.pile) << c.fish << " fish";
}

TEST_F(IslandObjectsTest, TheBottomRowTakesTwentySixFiguresAndEachRowAboveIsNarrower) {
  BootPlayer(1, 60000);
  ASSERT_EQ(altar().offeringList.size(), 70u) << "drawn when the land starts";
  for (size_t n = 0; n < altar().offeringList.size(); ++n) {
    const engine::Vec3 p = altar().offeringList[n]->localPosition();
    const int row = n <= 25 ? 0 : n <= 45 ? 1 : n <= 60 ? 2 : 3;
    EXPECT_FLOAT_EQ(p.y, row * altar().offset.y) << "figure " << n;
    EXPECT_LE(std::abs(p.x), altar().offset.x - 0.05f * row + 1e-6f) << "figure " << n;
    EXPECT_EQ(altar().offeringList[n]->renderer->spriteName(), "island_offering_fish");
    const float turn = altar().offeringList[n]->localEulerAngles().z;
    EXPECT_EQ(turn, std::floor(turn));
    EXPECT_LT(turn, 360);
  }
  // Spending shrinks the pile only when it is next drawn; the figures go back to the pool.
  ASSERT_TRUE(game().playerData.UseCurrecny(ECurrency::Fish, 59000));
  EXPECT_EQ(altar().offeringList.size(), 70u);
  altar().DrowOffering(altar().CalculateOfferingCount());
  EXPECT_EQ(altar().offeringList.size(), 2u);
  EXPECT_EQ(altar().pool.size(), 70u);
  EXPECT_FALSE(altar().pool.back()->activeSelf());
  altar().DrowOffering(3);
  EXPECT_EQ(altar().pool.size(), 70u) << "reused, not made again";
}

TEST_F(IslandObjectsTest, AGrowingPileUsesFiguresMadeWhenTheLandStarted) {
  BootPlayer(1, 1000);
  ASSERT_EQ(altar().offeringList.size(), 2u);
  ASSERT_EQ(altar().pool.size(), 70u) << "a full pile's figures wait from the start";
  size_t shown = 0;
  for (const Offering* o : altar().pool) {
    shown += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(o->Active(), o->activeSelf());
  }
  EXPECT_EQ(shown, 2u) << "only the pile is drawn";
  const std::vector<Offering*> figures = altar().pool;
  game().playerData.AddCurrency(ECurrency::Fish, 20000 - 1000);
  altar().DrowOffering(altar().CalculateOfferingCount());
  EXPECT_EQ(altar().offeringList.size(), 34u);
  EXPECT_EQ(altar().pool, figures) << "no figure made, none lost";
  for (const Offering* o : altar().offeringList) {
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->renderer->spriteName(), "island_offering_fish");
  }
}

TEST_F(IslandObjectsTest, AnOfferingKindOutsideThePackShowsTheFishAndSaysSo) {
  BootPlayer(1, 1000);
  game().playerData.SetOffering(static_cast<EOffering>(7));
  EXPECT_EQ(altar().GetSprite(), "island_offering_fish");
  EXPECT_EQ(map().GetAltarSprite(), "island_offering_fish");
  EXPECT_EQ(logs.Count("Altar: no offering drawing 7"), 1);
  game().playerData.SetOffering(EOffering::None);
  EXPECT_EQ(altar().GetSprite(), "island_offering_shell");
}

TEST_F(IslandObjectsTest, FishRainOnTheAltarRedrawsThePileTwoSecondsLater) {
  BootPlayer(1, 1000);
  ASSERT_EQ(altar().offeringList.size(), 2u);
  game().playerData.AddCurrency(ECurrency::Fish, 12300);  // 13300: one into the second level
  map().PlayAltarFall();
  EXPECT_TRUE(altar().IsRaining());
  StepSeconds(1.9);
  EXPECT_EQ(altar().offeringList.size(), 2u);
  StepSeconds(0.2);
  EXPECT_EQ(altar().offeringList.size(), 26u);
  EXPECT_FALSE(altar().IsRaining());
}

TEST_F(IslandObjectsTest, APresentComesOnceEachThreeMinuteSlotAndWaitsToBeTapped) {
  SetClock(10, 2, 50);
  BootPlayer(5, 0);
  EXPECT_FALSE(balloon().IsActive());
  SetClock(10, 3, 0);
  for (int i = 0; i < 200 && !balloon().IsActive(); ++i) Step();
  ASSERT_TRUE(balloon().IsActive()) << "the :03 slot";
  const engine::Vec3 landing = balloon().landing;
  EXPECT_NEAR(balloon().position().y, landing.y + PresentBalloon::kDropHeight, 0.1f);
  EXPECT_TRUE(balloon().balloon->activeSelf());
  // It sinks at the cats' fast pace: five units take 25 s.
  StepSeconds(12.5);
  EXPECT_NEAR(balloon().position().y, landing.y + 2.5f, 0.1f);
  StepSeconds(13);
  EXPECT_TRUE(balloon().IsLanded());
  EXPECT_FALSE(balloon().balloon->activeSelf()) << "the balloon flew off";
  // Untapped, it blocks the next slots.
  SetClock(10, 6, 0);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsLanded());
  // A tap on the island opens the present's pop-up once (the camera brings it clear of the buttons).
  game().WorldCam->CameraAniMove(balloon().position(), 4, 0.2f);
  StepSeconds(0.4);
  const int before = OpenPresents();
  const engine::Vec2 at = engine().worldCamera().WorldToScreen(balloon().position().xy());
  engine().input().PushTouch(0, engine::TouchPhase::Began, at);
  Step();
  engine().input().PushTouch(0, engine::TouchPhase::Ended, at);
  Step(2);
  EXPECT_FALSE(balloon().IsActive());
  EXPECT_EQ(OpenPresents(), before + 1);
  balloon().OnInteraction();
  EXPECT_EQ(OpenPresents(), before + 1) << "a closed present opens nothing";
  // The :06 slot was used up while the present waited; once its pop-up is answered, :09 brings the next.
  ASSERT_TRUE(RunScript("tap-button Balloon_Close\nwait 0.5\n"));
  StepSeconds(3.1);
  EXPECT_FALSE(balloon().IsActive());
  SetClock(10, 9, 30);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsActive());
}

TEST_F(IslandObjectsTest, TheSameMinuteAnHourLaterIsANewSlotAcrossAPauseAndAReload) {
  SetClock(10, 3, 0);
  BootPlayer(5, 0);
  StepSeconds(3.1);
  ASSERT_TRUE(balloon().IsActive());
  balloon().Close();
  PresentBox::Settle();  // taken
  // The game is away for an hour; the clock stands at the same minute again.
  engine().NotifyPause(true);
  SetClock(11, 3, 10);
  engine().NotifyPause(false);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsActive()) << "11:03 is not 10:03";
  // A reload keeps the slot: no second present in 11:03 (the first is brought back where it came down).
  const engine::Vec3 landing = balloon().landing;
  game().ReloadSystem();
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_TRUE(balloon().IsLanded());
  EXPECT_EQ(balloon().landing, landing);
  balloon().Close();
  PresentBox::Settle();
  StepSeconds(3.1);
  EXPECT_FALSE(balloon().IsActive());
  SetClock(11, 6, 0);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsActive());
}

// A present is kept from the frame it comes out until its pop-up is answered: a quit or a kill while it
// falls, lies there or has its pop-up open brings it back down where it came; the save that pays it
// forgets it, so it is paid once.
TEST_F(IslandObjectsTest, APresentOutlivesAQuitOrAKillUntilItIsPaidAndIsPaidOnce) {
  SetClock(10, 3, 0);
  game().playerData.LoadPlayerData();
  game().playerData.AddCurrency(ECurrency::Heart, 20);
  game().playerData.SavePlayerData();
  BootPlayer(5, 0);
  StepSeconds(3.1);
  ASSERT_TRUE(balloon().IsActive());
  ASSERT_FALSE(balloon().IsLanded());
  const engine::Vec3 landing = balloon().landing;
  auto stored = [this] { return engine().prefs().HasKey("Present"); };
  EXPECT_TRUE(stored()) << "kept while it falls";
  auto again = [&](bool kill) {
    if (!kill) engine().NotifyQuit();
    Restart();
    engine().SetScreenSize({720, 1280});
    BootPlayer(5, 0);
  };
  auto tap = [&] {
    game().WorldCam->CameraAniMove(balloon().position(), 4, 0.2f);
    StepSeconds(0.4);
    const engine::Vec2 at = engine().worldCamera().WorldToScreen(balloon().position().xy());
    engine().input().PushTouch(0, engine::TouchPhase::Began, at);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, at);
    Step(2);
  };
  // Killed while it falls: down where it was coming, and no second one in the same slot.
  again(true);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsLanded());
  EXPECT_EQ(balloon().landing, landing);
  // Tapped, then quit with its pop-up open: still there, unpaid.
  tap();
  ASSERT_EQ(OpenPresents(), 1);
  EXPECT_TRUE(stored()) << "until its pop-up is answered";
  again(false);
  EXPECT_TRUE(balloon().IsLanded());
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Heart), 20);
  // Tapped and paid with hearts, then killed: paid once, gone for good.
  tap();
  auto* popUp = dynamic_cast<PopUpPresentBalloon*>(UIManager::instance().PopUpMgr->GetLastPopUp());
  ASSERT_TRUE(popUp);
  const ECurrency reward = popUp->reward;
  const int64_t count = popUp->rewardCount, before = game().playerData.GetCurrency(reward);
  ASSERT_TRUE(RunScript("tap-button Balloon_Heart\n"));
  Step();
  EXPECT_FALSE(stored());
  SetClock(10, 4, 0);  // past the slot's minute (a start in it would bring the slot's present)
  again(true);
  EXPECT_FALSE(balloon().IsActive());
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Heart), 20 - GameDefine::ADBalloonHeartCount);
  EXPECT_EQ(game().playerData.GetCurrency(reward), before + count);
  // The next slot brings a new one; declined, it is gone after a quit as well.
  SetClock(10, 6, 0);
  StepSeconds(3.1);
  ASSERT_TRUE(balloon().IsActive());
  tap();
  ASSERT_TRUE(RunScript("tap-button Balloon_Close\nwait 0.5\n"));
  SetClock(10, 7, 0);
  again(false);
  EXPECT_FALSE(balloon().IsActive());
  EXPECT_FALSE(stored());
}

TEST_F(IslandObjectsTest, NoPresentBeforeTheTutorialPassesItsFifthStepAndNoneWithoutALandingPlace) {
  SetClock(10, 3, 0);
  BootPlayer(5, 0, 5);
  box().ForceMode = true;
  StepSeconds(3.1);
  EXPECT_FALSE(balloon().IsActive());
  EXPECT_TRUE(box().ForceMode) << "kept until the box is usable";
  game().playerData.SetTutorialStep(6);
  StepSeconds(3.1);
  EXPECT_TRUE(balloon().IsActive());
  EXPECT_FALSE(box().ForceMode);
  // A starting region with no open node: logged, nothing dropped.
  balloon().Close();
  for (NaviNode* n : map().land->regions.front()->Nodes) n->step = 99;
  EXPECT_FALSE(balloon().PlayBalloon());
  EXPECT_FALSE(balloon().IsActive());
  EXPECT_TRUE(logs.Contains("the starting region has no open node"));
}

TEST_F(IslandObjectsTest, APresentFadesInAsItComesOut) {
  BootPlayer(5, 0);
  balloon().Close();
  ASSERT_TRUE(balloon().PlayBalloon());
  ASSERT_EQ(balloon().tweens.size(), 2u) << "the present and its balloon";
  Step();
  EXPECT_LT(balloon().present->alpha(), 0.5f) << "just out: still faint";
  EXPECT_LT(balloon().balloon->alpha(), 0.5f);
  StepSeconds(PresentBalloon::kFadeInTime + 0.1);
  EXPECT_FLOAT_EQ(balloon().present->alpha(), 1);
  EXPECT_FLOAT_EQ(balloon().balloon->alpha(), 1);
  // The next present fades in again from nothing.
  balloon().Close();
  ASSERT_TRUE(balloon().PlayBalloon());
  Step();
  EXPECT_LT(balloon().present->alpha(), 0.5f);
}

TEST_F(IslandObjectsTest, CloudsDriftAndWrapWithinTheirRange) {
  BootPlayer(1, 0);
  CloudObject* cloud = map().land->FindInChildren<CloudObject>();
  ASSERT_NE(cloud, nullptr);
  cloud->SetLocalPosition({cloud->maxX - cloud->speed * 0.5f, cloud->localPosition().y, 0});
  StepSeconds(0.25);
  EXPECT_GT(cloud->localPosition().x, cloud->maxX - cloud->speed * 0.5f);
  StepSeconds(0.5);
  EXPECT_LT(cloud->localPosition().x, cloud->maxX) << "back at the start of its range";
  EXPECT_GE(cloud->localPosition().x, cloud->minX);
}

}  // namespace
