#include <gtest/gtest.h>

#include "island/Altar.h"
#include "island/IslandDevelopTestSupport.h"
#include "island/NaviLand.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"
#include "island/WorldCamera.h"
#include "services/AndroidReview.h"
#include "table/CardManager.h"
#include "ui/UIIn3D.h"

namespace {

class DevelopTest : public testsupport::IslandDevelopGame {};

TEST(DevelopGaugeTest, TheGaugeIsTheBalancesShareOfThePriceInFloatingPoint) {
  struct Case {
    int64_t balance, price;
    float gauge;
  };
  for (const Case& c : {Case{250, 1000, 0.25f}, Case{0, 500, 0}, Case{499, 500, 0.998f}, Case{500, 500, 1},
                        Case{9000, 500, 18}, Case{-5, 500, 0}, Case{10, 0, 1}, Case{0, 0, 1}})
    EXPECT_FLOAT_EQ(UIDevelop::GaugeOf(c.balance, c.price), c.gauge) << c.balance << " of " << c.price;
}

TEST_F(DevelopTest, APartialGaugeShowsItsPercentAndAFullOneLightsTheButton) {
  BootPlayer(5, 0);  // the next step costs 4400
  ASSERT_TRUE(develop().IsShown());
  EXPECT_FALSE(develop().IsClickable());
  struct Case {
    float value;
    const char* label;
  };
  for (const Case& c : {Case{0.25f, "25%"}, Case{0.29f, "29%"}, Case{0, "0%"}, Case{0.999f, "99%"}}) {
    EXPECT_TRUE(develop().GaugeSet(c.value));
    EXPECT_FLOAT_EQ(develop().GaugeValue(), c.value);
    EXPECT_EQ(develop().LabelText(), c.label);
    EXPECT_FALSE(develop().IsClickable());
    EXPECT_FALSE(develop().effectObj->activeSelf());
  }
  EXPECT_FALSE(develop().GaugeSet(1));
  EXPECT_FLOAT_EQ(develop().GaugeValue(), 1);
  EXPECT_EQ(develop().LabelText(), "");
  EXPECT_TRUE(develop().effectObj->activeSelf()) << "the glow";
  EXPECT_TRUE(develop().IsClickable());
}

TEST_F(DevelopTest, FishEarnedRunTheGaugeOverASecondToTheirShare) {
  BootPlayer(0, 125);  // a quarter of the first price, 500
  EXPECT_FLOAT_EQ(develop().GaugeValue(), 0.25f);
  game().playerData.AddCurrency(ECurrency::Fish, 250);
  develop().ChangeGauge();
  StepSeconds(0.5);
  EXPECT_GT(develop().GaugeValue(), 0.25f);
  EXPECT_LT(develop().GaugeValue(), 0.75f) << "still on its way";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(develop().GaugeValue(), 0.75f);
  EXPECT_EQ(develop().LabelText(), "75%");
  game().playerData.AddCurrency(ECurrency::Fish, 125);
  develop().ChangeGauge();
  StepSeconds(1.1);
  EXPECT_TRUE(develop().IsClickable()) << "exactly the price";
}

TEST_F(DevelopTest, APressPaysTheStepOpensItsRegionFliesThereAndSavesBothTogether) {
  BootPlayer(5, 4400 + 100);
  ASSERT_TRUE(develop().IsClickable());
  NaviRegion* cove = map().land->regions[3];
  ASSERT_FALSE(cove->IsOpen());
  TapDevelop();
  // The spend and the step land in the same frame and in the store.
  EXPECT_EQ(Fish(), 100);
  EXPECT_EQ(LandStep(), 6);
  PlayerData stored;
  stored.LoadPlayerData();
  EXPECT_EQ(stored.CurrentLandStep(), 6);
  EXPECT_EQ(stored.GetCurrency(ECurrency::Fish), 100);
  EXPECT_TRUE(develop().IsDeveloping());
  EXPECT_FALSE(develop().IsClickable());
  EXPECT_TRUE(game().WorldCam->isAni) << "flying to the new region";
  ASSERT_TRUE(StepUntilDeveloped());
  EXPECT_TRUE(cove->IsOpen());
  const engine::Vec3 cam = game().WorldCam->Position();
  EXPECT_NEAR(cam.x, cove->position().x, 0.5f);
  EXPECT_FLOAT_EQ(game().WorldCam->Size(), 4);
  float rect[4];
  MapManager::CameraRectOf(map().OpenRegionList(), rect);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(game().WorldCam->MoveRect[i], rect[i]) << "bounds " << i;
  EXPECT_EQ(map().GetMaxCatCount(), 12);
  EXPECT_NEAR(develop().GaugeValue(), 100.0f / 5000, 1e-6) << "towards the following price";
  EXPECT_FALSE(develop().IsClickable());
  EXPECT_TRUE(game().LandPotal->ForceMode || game().LandPotal->doing) << "the portal was asked for a visit";
}

TEST_F(DevelopTest, APressWhileAWonHandAwaitsItsPayOutIsStoredWithThePayOutNotBefore) {
  BootPlayer(5, 4400 + 100);
  ASSERT_TRUE(develop().IsClickable());
  // A hand has just been won: its store holds back every save until its pay-out is over.
  game().CardMgr->FinishHand();
  ASSERT_FALSE(game().CanSave());
  TapDevelop();
  EXPECT_EQ(Fish(), 100);
  EXPECT_EQ(LandStep(), 6);
  ASSERT_TRUE(StepUntilDeveloped());
  {
    // Neither the spend nor the step is on disk yet: a kill now keeps the fish and the old step together.
    PlayerData stored;
    stored.LoadPlayerData();
    EXPECT_EQ(stored.CurrentLandStep(), 5);
    EXPECT_EQ(stored.GetCurrency(ECurrency::Fish), 4500);
  }
  // The pay-out's end releases the hand and its save writes both at once.
  game().CardMgr->ClearPlayData();
  ASSERT_TRUE(game().CanSave());
  game().PauseSave();
  engine().prefs().Flush();
  PlayerData stored;
  stored.LoadPlayerData();
  EXPECT_EQ(stored.CurrentLandStep(), 6);
  EXPECT_EQ(stored.GetCurrency(ECurrency::Fish), 100) << "paid once";
}

TEST_F(DevelopTest, FishLostAfterTheGaugeFilledPayNothingAndLeaveTheButtonOff) {
  BootPlayer(5, 4400);
  ASSERT_TRUE(develop().IsClickable());
  ASSERT_TRUE(game().playerData.UseCurrecny(ECurrency::Fish, 1));
  TapDevelop();
  StepUntilDeveloped();
  EXPECT_EQ(Fish(), 4399);
  EXPECT_EQ(LandStep(), 5);
  EXPECT_FALSE(map().land->regions[3]->IsOpen());
  EXPECT_FALSE(develop().IsClickable());
  EXPECT_TRUE(logs.Contains("4399 fish do not pay 4400"));
  game().playerData.AddCurrency(ECurrency::Fish, 1);
  develop().ChangeGauge();
  StepSeconds(1.1);
  EXPECT_TRUE(develop().IsClickable()) << "found full again";
}

TEST_F(DevelopTest, FishForTwoStepsStillDevelopOneStepPerPressEvenDuringTheFlight) {
  BootPlayer(5, 4400 + 5000);
  TapDevelop();
  ASSERT_TRUE(develop().IsDeveloping());
  // The gauge of the following step fills during the routine: the button stays off.
  for (int i = 0; i < 30; ++i) {
    TapDevelop();
    EXPECT_FALSE(develop().IsClickable());
  }
  ASSERT_TRUE(StepUntilDeveloped());
  EXPECT_EQ(LandStep(), 6);
  EXPECT_EQ(Fish(), 5000);
  EXPECT_TRUE(develop().IsClickable()) << "the routine's end lights it for the next step";
  TapDevelop();
  ASSERT_TRUE(StepUntilDeveloped());
  EXPECT_EQ(LandStep(), 7);
  EXPECT_EQ(Fish(), 0);
}

TEST_F(DevelopTest, DuringAHandTheCoveredButtonDoesNotDevelop) {
  BootPlayer(5, 4400);
  ASSERT_TRUE(develop().IsClickable());
  play().OnBtnEvent_StartPlay();
  for (int i = 0; i < 600 && play().step != EGameStep::Play; ++i) Step();
  ASSERT_EQ(play().step, EGameStep::Play);
  develop().OnButtonEvent_Develop();
  TapDevelop();
  Step(5);
  EXPECT_EQ(LandStep(), 5);
  EXPECT_EQ(Fish(), 4400);
  EXPECT_FALSE(develop().IsDeveloping());
}

// Wherever the camera puts the altar, the lit button gives way to the start button: with its point on the
// start button (zoomed in and out) it is hidden and a tap there starts a hand; clear of it, it shows.
TEST_F(DevelopTest, TheButtonNeverCoversTheStartButtonNorTakesItsTaps) {
  struct Case {
    float size;
    float lift;  // interface units from the start button's centre to the button's point
    bool shown;
  } cases[] = {{5, 0, false}, {2, 0, false}, {5, 40, false}, {2, 120, false}, {5, 320, true}, {2, 520, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " lift " << c.lift);
    Restart();
    engine().SetScreenSize({720, 1280});
    BootPlayer(5, 4400);
    ASSERT_TRUE(develop().IsClickable());
    auto* start = play().Btn_Start;
    ASSERT_TRUE(start->activeInHierarchy());
    // The camera moved so the develop point lies `lift` above the start button's centre.
    const engine::Vec3 s = start->position();
    engine::Engine& e = engine();
    auto worldAt = [&e](engine::Vec2 ui) {
      return e.worldCamera().ScreenToWorld(e.interfaceCamera().InterfaceToScreen(ui));
    };
    WorldCamera& cam = *game().WorldCam;
    cam.SetMoveRect(-100, 100, 100, -100);  // the bounds of a large island: any view
    cam.SetView(cam.Position(), c.size);
    const engine::Vec2 point = map().land->altar->developingOffset->position().xy();
    const engine::Vec2 d = point - worldAt({s.x, s.y + c.lift});
    cam.SetView(cam.Position() + engine::Vec3{d, 0}, c.size);
    Step(2);
    ASSERT_NEAR(develop().developObj->position().y, s.y + c.lift, 1);
    EXPECT_EQ(develop().IsShown(), c.shown);
    // A tap on the start button's centre starts a hand and develops nothing.
    ASSERT_TRUE(RunScript("tap-button Btn_Start\n"));
    for (int i = 0; i < 600 && play().step != EGameStep::Play; ++i) Step();
    EXPECT_EQ(play().step, EGameStep::Play);
    EXPECT_EQ(LandStep(), 5);
    EXPECT_FALSE(develop().IsDeveloping());
  }
}

TEST_F(DevelopTest, EveryThirdStepAsksForAReviewUntilThePlayerWentToTheStorePage) {
  BootPlayer(2, 2000 + 2800 + 3600 + 4400);
  auto launched = [&] {
    return game().review && game().review->_reviewManager ? game().review->_reviewManager->launched() : 0;
  };
  for (int expected : {1, 1, 1}) {  // steps 3, 4, 5
    TapDevelop();
    ASSERT_TRUE(StepUntilDeveloped());
    StepSeconds(0.1);
    EXPECT_EQ(launched(), expected) << "after step " << LandStep();
  }
  EXPECT_TRUE(logs.Contains("Review service: review-flow-1 shown"));
  game().playerData.LoginData().Review = true;
  TapDevelop();
  ASSERT_TRUE(StepUntilDeveloped());
  StepSeconds(0.1);
  EXPECT_EQ(LandStep(), 6);
  EXPECT_EQ(launched(), 1) << "the store page was visited: no more requests";
}

TEST_F(DevelopTest, TheLastStepHidesTheButtonAfterItsGauge) {
  BootPlayer(19, 13000);
  ASSERT_TRUE(develop().IsClickable());
  TapDevelop();
  ASSERT_TRUE(StepUntilDeveloped());
  EXPECT_EQ(LandStep(), 20);
  EXPECT_EQ(Fish(), 0);
  EXPECT_FALSE(develop().IsShown());
  EXPECT_EQ(map().GetNextStepData(), nullptr);
  develop().ActiveDevelop(map().GetDevelopScreenPoint());
  EXPECT_FALSE(develop().IsShown()) << "nothing left to develop";
  develop().OnButtonEvent_Develop();
  Step(3);
  EXPECT_EQ(LandStep(), 20);
}

}  // namespace
