// The clear panel as the player sees it after a hand: the hand's fish first, then
// each bonus row shown and paid on its own beat; the doubling offer with its "+N"
// label, and OK; a tutorial hand's single, centred OK; a hand of no points that
// pays and rains nothing; an advertisement that fails and leaves the offer open.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "game/GameManager.h"
#include "island/Altar.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "support/TestGame.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "table/UiAddPoint.h"
#include "ui/PopUpManager.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"

namespace {

class ClearPanelTest : public testsupport::TestGame {
 protected:
  // The defaults describe a player past the tutorial, without the three-card bonus and without a
  // streak; each test names only what differs.
  struct Player {
    int32_t tutorialStep = 6;
    bool threeCard = false;
    int32_t wins = 0;
  };
  // The player boots, starts a hand, has `points` on it and stops it: the clear step begins.
  bool StopAHandWith(int64_t points, Player who) {
    // A separate PlayerData writes the player to the preference store, and the flush comes before
    // Boot, so the game loads these values as it would a returning player's.
    PlayerData stored;
    stored.LoadPlayerData();
    stored.SetTutorialStep(who.tutorialStep);
    stored.SetThreeCard(who.threeCard);
    stored.SetWins(who.wins);
    stored.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    if (!StepUntilLoaded()) return false;
    UIManager::instance().PopUpMgr->ClearAllPopup();  // the day's gift, closed by the player
    if (play().step != EGameStep::Play) play().OnBtnEvent_StartPlay();
    // Every wait is bounded by a number of frames, so a game that gets stuck makes the test fail
    // instead of hang.
    for (int i = 0; i < 900 && (play().step != EGameStep::Play || play().isChangeStep); ++i) Step();
    StepSeconds(2);  // the deal
    // The card routines must have ended before the hand is stopped, so that no deal is still
    // running when the points are set.
    for (int i = 0; i < 600 && game().CardMgr->IsRoutineRunning(); ++i) Step();
    if (play().step != EGameStep::Play) return false;
    UIManager::instance().PopUpMgr->ClearAllPopup();
    // Set directly, just before the stop, so the clear step pays exactly this amount whatever
    // cards were dealt.
    game().CardMgr->cardPoint = points;
    play().Play_StopGame();
    for (int i = 0; i < 600 && !clear().activeSelf(); ++i) Step();
    return clear().activeSelf();
  }
  UIGameClear& clear() { return *play().gameClear; }
  int64_t Fish() { return game().playerData.GetCurrency(ECurrency::Fish); }
  int64_t Hearts() { return game().playerData.GetCurrency(ECurrency::Heart); }
  bool Raining() {
    MapManager* map = game().MapMgr;
    // Map, land or altar may be absent; that counts as no rain, so callers need no checks of their
    // own.
    return map && map->land && map->land->altar && map->land->altar->IsRaining();
  }
  int RowsShown() {
    int n = 0;
    for (UiAddPoint* row : clear().AddPoints) n += row->activeSelf() ? 1 : 0;
    return n;
  }
  // Steps until OK shows and the pay-out has ended (at most 10 s).
  void UntilOk() {
    for (int i = 0; i < 600 && (!clear().okBtn->activeSelf() || play().isChangeStep); ++i) Step();
  }
  void Press(engine::Widget* w) {
    // The widget's position is turned into screen coordinates, because touches are given in those.
    // Began and Ended go into separate frames, so the button sees a press and then a release.
    const engine::Vec2 at = engine().interfaceCamera().InterfaceToScreen(w->position().xy());
    engine().input().PushTouch(0, engine::TouchPhase::Began, at);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, at);
    Step();
  }
};

TEST_F(ClearPanelTest, TheHandsFishComeFirstThenEachRowIsShownAndPaidOnItsOwnBeat) {
  // Read from the store before the game boots, so that the comparison at the end covers everything
  // paid from then on.
  const int64_t before = [&] {
    PlayerData p;
    p.LoadPlayerData();
    return p.GetCurrency(ECurrency::Fish);
  }();
  ASSERT_TRUE(StopAHandWith(200, {.threeCard = true, .wins = 12}));
  const int64_t heartsAtStart = Hearts();
  // Frame by frame: fish and hearts move only when a row appears, by that row's amount.
  struct Beat {
    double at;
    int64_t fish, hearts;
  };
  std::vector<Beat> beats;
  int shown = RowsShown();
  int64_t fish = Fish(), hearts = Hearts();
  bool rained = Raining();
  ASSERT_EQ(shown, 0);
  bool paidFirst = false;
  for (int i = 0; i < 600 && !clear().okBtn->activeSelf(); ++i) {
    Step();
    rained = rained || Raining();
    const int now = RowsShown();
    ASSERT_LE(now, shown + 1) << "one row at a time";
    // The hand's own points arrive while no row is visible. Recording the new amount here means
    // that a second payment before the first row fails the check below.
    if (now == shown && shown == 0 && Fish() != fish) {
      EXPECT_EQ(Fish() - fish, 200) << "the hand's points, before any row";
      paidFirst = true;
      fish = Fish();
    }
    // In a frame without a new row nothing may change, neither fish nor hearts.
    if (now == shown) {
      ASSERT_EQ(Fish(), fish) << "fish paid between rows";
      ASSERT_EQ(Hearts(), hearts) << "hearts paid between rows";
      continue;
    }
    ASSERT_TRUE(paidFirst) << "the hand's points come before the rows";
    // Rows appear in the order of AddPoints, so the number shown before this frame is the index of
    // the new one.
    const UiAddPoint* row = clear().AddPoints[static_cast<size_t>(shown)];
    // Row and payment must fall in the same frame: the difference since the last beat is this
    // row's amount and nothing else.
    EXPECT_EQ(Fish() - fish, row->addPoint) << row->name();
    EXPECT_EQ(Hearts() - hearts, row->addHeart) << row->name();
    beats.push_back({engine().time().realtimeSinceStartup(), Fish() - fish, Hearts() - hearts});
    shown = now;
    fish = Fish();
    hearts = Hearts();
  }
  ASSERT_EQ(beats.size(), 4u) << "every row is shown";
  // Beats are measured on the engine's real-time clock, from one row's appearance to the next.
  for (size_t i = 1; i < beats.size(); ++i) EXPECT_GE(beats[i].at - beats[i - 1].at, 0.45) << "row " << i;
  EXPECT_EQ(beats[2].fish, 100) << "three cards: half the hand's points";
  // Twelve wins count as a streak of 11 before this hand: 11 times 5 % of 200 is 110 fish, and the
  // one full ten gives one heart.
  EXPECT_EQ(beats[3].fish, 110) << "the streak of 12 wins: 55 %";
  EXPECT_EQ(beats[3].hearts, 1);
  EXPECT_EQ(Hearts(), heartsAtStart + 1);
  // Rain is only required when a land is loaded, since without one there is no altar for it to
  // fall on.
  EXPECT_TRUE(rained || !game().MapMgr->land) << "the fish rain onto the altar";
  EXPECT_EQ(clear().adBtn->label->text(), "+" + std::to_string(clear().fish_point));
  // The offer covers the hand's points and the bonus rows together, not the points alone.
  EXPECT_EQ(clear().fish_point, Fish() - before) << "the offer doubles all the hand paid";
  EXPECT_TRUE(clear().adBtn->activeSelf());
  EXPECT_GT(clear().okBtn->localPosition().x, 0) << "OK beside the offer";
}

TEST_F(ClearPanelTest, AHandOfNoPointsPaysNoFishAndRainsNothing) {
  ASSERT_TRUE(StopAHandWith(0, {}));
  const int64_t fish = Fish();
  bool rained = Raining();
  for (int i = 0; i < 600 && !clear().okBtn->activeSelf(); ++i) {
    Step();
    rained = rained || Raining();
  }
  ASSERT_TRUE(clear().okBtn->activeSelf());
  // With no points on the hand the bonus rows add no fish either, so the balance is the same when
  // OK appears.
  EXPECT_EQ(Fish(), fish);
  EXPECT_EQ(clear().fish_point, 0);
  EXPECT_FALSE(rained);
  EXPECT_EQ(clear().totalFishPoint->text(), "0");
}

TEST_F(ClearPanelTest, ATutorialHandEndsWithOneCentredOkAndNoOffer) {
  ASSERT_TRUE(StopAHandWith(120, {.tutorialStep = 5}));
  UntilOk();
  ASSERT_TRUE(clear().okBtn->activeSelf());
  EXPECT_FALSE(clear().adBtn->activeSelf());
  // Alone on the panel, OK sits in the middle; beside an offer it is moved to the right.
  EXPECT_EQ(clear().okBtn->localPosition().x, 0);
  StepSeconds(3);
  EXPECT_FALSE(clear().adBtn->activeSelf()) << "the offer does not come later either";
}

TEST_F(ClearPanelTest, AFailedAdvertisementLeavesTheOfferOpenAndADoublingAfterItSkipsTheNextOffer) {
  ASSERT_TRUE(StopAHandWith(150, {}));
  UntilOk();
  ASSERT_TRUE(clear().adBtn->activeSelf());
  const int64_t fish = Fish();
  const int32_t counted = game().playerData.LoginData().ClearCountForAD;
  // Offline mode makes the advertisement fail, while the press still goes through the real touch
  // input.
  engine().settings().SetBool("network.offline", true);
  Press(clear().adBtn);
  StepSeconds(2);
  EXPECT_EQ(Fish(), fish) << "nothing paid for an advertisement not shown";
  EXPECT_FALSE(clear().adWatched);
  EXPECT_TRUE(clear().adBtn->activeSelf());
  EXPECT_EQ(clear().adColor->color(), clear().adActivate) << "the offer still looks open";
  // The network answers later: the offer still doubles.
  clear().RequestADResult(true);
  // fish_point is read after the call and by then holds the doubled total, so half of it is what
  // the doubling has just paid.
  EXPECT_EQ(Fish(), fish + clear().fish_point / 2);
  EXPECT_EQ(clear().adColor->color(), clear().adDeactivate);
  clear().OnClick_OK();
  // The counter moves only in OnClick_OK, and a doubled hand leaves it where it was.
  EXPECT_EQ(game().playerData.LoginData().ClearCountForAD, counted) << "doubled: no advertisement offered after";
}

TEST_F(ClearPanelTest, OkWithoutTheDoublingCountsTheHandTowardsTheNextAdvertisement) {
  ASSERT_TRUE(StopAHandWith(150, {}));
  UntilOk();
  const int32_t counted = game().playerData.LoginData().ClearCountForAD;
  // The result is handed in directly as a failure, without a press, and must not count as a
  // watched advertisement.
  clear().RequestADResult(false);
  EXPECT_FALSE(clear().adWatched);
  clear().OnClick_OK();
  // Compared with the value from before OK, because the stored count need not start at zero.
  EXPECT_EQ(game().playerData.LoginData().ClearCountForAD, counted + 1);
}

}  // namespace
