// The reward and confirmation pop-ups: the daily gift, the present balloon,
// the notices' opening guard, the streak question and the retry question.

#include <gtest/gtest.h>

#include <vector>

#include "data/LocalDataManager.h"
#include "game/GameManager.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpPresentBalloon.h"
#include "ui/PopUpStopBox.h"

namespace {

// Opens the gift, balloon, notice and question pop-ups, answers them through their buttons and
// checks that a reward is paid or an answer given just once. Opening and closing take frames, so
// the tests step between one tap and the next. Balances are read beforehand and compared as
// differences where the reward is random. The two questions report to a callback that appends to
// answers, so the vector shows how often they answered as well as what. Pop-ups are pooled, so a
// balloon opened again can be the same object with a new present.
class RewardPopUpTest : public testsupport::EconomyGame {
 protected:
  // Returns null when the manager hands back no balloon, which callers assert. The 20 frames let
  // it finish opening before anyone taps it.
  PopUpPresentBalloon* OpenBalloon() {
    auto* balloon = dynamic_cast<PopUpPresentBalloon*>(popUps().OpenPopUp(EPopUp::PresentBalloon));
    Step(20);
    return balloon;
  }
  int64_t Owned(ECurrency c) { return player().GetCurrency(c); }
  std::vector<bool> answers;
};

TEST_F(RewardPopUpTest, TheDailyGiftComesOncePerCalendarDay) {
  // The date and the tutorial step are put in place before Boot, since the gift is decided while
  // the game starts.
  clock().Set({2026, 12, 24, 9, 0, 0});
  PlayerData& p = game().playerData;
  p.LoadPlayerData();
  p.SetTutorialStep(6);
  p.SavePlayerData();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  Step(2);
  ASSERT_TRUE(popUps().IsOpen(EPopUp::DailyReward)) << "the first start of a day";
  EXPECT_EQ(Owned(ECurrency::Skill_Revert), 1);
  EXPECT_EQ(Owned(ECurrency::Skill_BottomDeal), 1);
  EXPECT_EQ(Owned(ECurrency::Skill_Shuffle), 1);
  EXPECT_EQ(Text(Open(EPopUp::DailyReward), "date"), "12/24/2026");
  ASSERT_TRUE(Tap("Daily_Close"));
  Step(30);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::DailyReward));

  clock().Set({2026, 12, 24, 23, 59, 0});
  // Pausing and resuming plays the part of the player leaving and coming back, which makes the
  // game look at the date again.
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step(2);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::DailyReward)) << "the same day";
  // The calendar date decides, not the hours passed: the first gift came at 9:00 and the next one
  // is due at 0:01, only 15 hours and a minute later.
  clock().Set({2026, 12, 25, 0, 1, 0});
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step(2);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::DailyReward)) << "back after midnight";
  EXPECT_EQ(Owned(ECurrency::Skill_Shuffle), 2);
  ASSERT_TRUE(Tap("Daily_Close"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::DailyReward)) << "the tap that opened it cannot close it";
  // A pop-up can still count as open while it closes, so this also rules out that the early tap
  // started the closing.
  EXPECT_FALSE(Open(EPopUp::DailyReward)->closing());
}

TEST_F(RewardPopUpTest, TheBalloonForHeartsNeedsFiveAndPaysItsPresentOnce) {
  // Four hearts are one short of the balloon's price of five. The single heart added later makes
  // up the exact price, which leaves zero.
  BootWith(4);
  PopUpPresentBalloon* balloon = OpenBalloon();
  ASSERT_TRUE(balloon);
  ASSERT_TRUE(Tap("Balloon_Heart"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box)) << "hearts short";
  EXPECT_TRUE(balloon->Active()) << "the present stays";
  ASSERT_TRUE(Tap("No"));
  Step(30);
  player().AddCurrency(ECurrency::Heart, 1);
  // The present is drawn at random, so the test notes which balance to watch before it pays.
  const ECurrency reward = balloon->reward;
  const int64_t before = Owned(reward);
  ASSERT_TRUE(Tap("Balloon_Heart"));
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(Owned(reward), before + balloon->rewardCount);
  // Fish is paid without a notice and a skill with one. Comparing the two conditions keeps the
  // test valid whichever present was drawn.
  EXPECT_EQ(popUps().IsOpen(EPopUp::Purchased), reward != ECurrency::Fish) << "a notice for skills only";
}

TEST_F(RewardPopUpTest, BalloonPresentsAreSkillsOrSevenHundredToTwoThousandFish) {
  BootWith(0);
  int fish = 0, skills = 0;
  // One opening shows only one present, so the loop opens 40 and then asks for at least one of
  // each kind.
  for (int i = 0; i < 40; ++i) {
    PopUpPresentBalloon* balloon = OpenBalloon();
    ASSERT_TRUE(balloon);
    if (balloon->reward == ECurrency::Fish) {
      ++fish;
      EXPECT_GE(balloon->rewardCount, 700);
      EXPECT_LE(balloon->rewardCount, 2000);
      EXPECT_TRUE(balloon->fish->activeSelf());
      EXPECT_FALSE(balloon->item->activeSelf());
    } else {
      ++skills;
      EXPECT_EQ(balloon->rewardCount, 1);
      EXPECT_EQ(Text(balloon, "Count"), "x1");
    }
    // Clear puts the balloon away without frames for closing, so the next round can open it again
    // straight away.
    balloon->Clear();
  }
  EXPECT_GT(fish, 0);
  EXPECT_GT(skills, 0);
}

TEST_F(RewardPopUpTest, WhileTheBalloonsAdvertisementRunsNoOtherAnswerPays) {
  BootWith(20);
  PopUpPresentBalloon* balloon = OpenBalloon();
  ASSERT_TRUE(balloon);
  const ECurrency reward = balloon->reward;
  const int64_t before = Owned(reward);
  ASSERT_TRUE(Tap("Balloon_Ad"));
  EXPECT_TRUE(balloon->busy());
  // The handlers are called directly because the running advertisement would keep taps away from
  // the buttons. If the heart answer got through, 15 of the 20 hearts would be left.
  balloon->OnClick_Heart();  // a tap that reaches the pop-up before the advertisement covers it
  balloon->OnClick_Ad();
  EXPECT_EQ(Hearts(), 20) << "no hearts while the advertisement runs";
  FinishAdvertisement();
  Step(30);
  EXPECT_EQ(Owned(reward), before + balloon->rewardCount) << "paid once, by the advertisement";
  EXPECT_FALSE(balloon->Active());
}

TEST_F(RewardPopUpTest, AnAnswerArrivingAfterTheBalloonClosedPaysNothing) {
  BootWith(0);
  PopUpPresentBalloon* balloon = OpenBalloon();
  ASSERT_TRUE(balloon);
  ASSERT_TRUE(Tap("Balloon_Ad"));
  Step(2);
  ASSERT_TRUE(AdShowing());
  // The present closes underneath (the back key would close the advertisement, so it is closed as a
  // reload's clearing of the pop-ups closes it); the next balloon opens the pooled pop-up again.
  balloon->Close();
  Step(30);
  ASSERT_FALSE(balloon->Active());
  // The same object must come back, otherwise the late answer would meet a closed pop-up and the
  // test would prove nothing.
  ASSERT_EQ(OpenBalloon(), balloon);
  const int64_t fish = Owned(ECurrency::Fish);
  // The present may be any of the three skills or fish, so the sum of the skills together with the
  // fish covers every reward.
  const int64_t skills =
      Owned(ECurrency::Skill_Revert) + Owned(ECurrency::Skill_BottomDeal) + Owned(ECurrency::Skill_Shuffle);
  FinishAdvertisement();
  Step(30);
  EXPECT_TRUE(balloon->Active()) << "the next present is not closed by the old answer";
  EXPECT_EQ(Owned(ECurrency::Fish), fish);
  EXPECT_EQ(Owned(ECurrency::Skill_Revert) + Owned(ECurrency::Skill_BottomDeal) + Owned(ECurrency::Skill_Shuffle),
            skills);
}

TEST_F(RewardPopUpTest, ThePurchasedNoticeIgnoresTapsForItsFirstMoment) {
  BootWith(0);
  popUps().OpenPopUp(EPopUp::Purchased, {EProduct::item_revert_2, false});
  Step(2);
  EXPECT_EQ(Text(Open(EPopUp::Purchased), "label"), "+10");
  ASSERT_TRUE(Tap("Purchased_Close"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Purchased));
  // The first tap came two frames after opening and was ignored. After a further quarter of a
  // second the same tap closes the notice.
  StepSeconds(0.25);
  ASSERT_TRUE(Tap("Purchased_Close"));
  Step(30);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Purchased));
}

TEST_F(RewardPopUpTest, TheStreakQuestionShowsWhatTheStreakAddsToTheNextWin) {
  BootWith(0);
  // Each win counts 5 percent: 1 win shows 5% and 7 wins show 35%. With 25 wins that would be
  // 125%, but the box shows 100%.
  struct Row {
    int wins;
    const char *percent, *hearts;
  } rows[] = {{25, "100%", "2"}, {7, "35%", "0"}, {1, "5%", "0"}};
  for (const Row& r : rows) {
    player().SetWins(r.wins);
    PopUp* box = popUps().OpenStopBoxPopUp(true, nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box, "fishPercent"), r.percent) << r.wins;
    EXPECT_EQ(Text(box, "heartCount"), r.hearts) << r.wins;
    EXPECT_EQ(Text(box, "useHeartCount"), "15");
    box->Clear();
  }
}

TEST_F(RewardPopUpTest, TheStreakIsKeptForFifteenHeartsOrAWatchedAdvertisement) {
  // Fourteen hearts are one short of the 15 the box asks, so the first try opens the not-enough
  // box over the question.
  BootWith(14);
  player().SetWins(9);
  popUps().OpenStopBoxPopUp(true, [this](bool r) { answers.push_back(r); });
  Step(20);
  ASSERT_TRUE(Tap("Stop_Heart"));
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Box)) << "14 hearts";
  EXPECT_TRUE(popUps().IsOpen(EPopUp::StopBox));
  ASSERT_TRUE(Tap("No"));
  Step(30);
  ASSERT_TRUE(Tap("Stop_AD"));
  Step(2);
  ASSERT_TRUE(CloseAdvertisementEarly());
  EXPECT_TRUE(answers.empty()) << "left early: the question stays";
  ASSERT_TRUE(Tap("Stop_AD"));
  FinishAdvertisement();
  ASSERT_EQ(answers, std::vector<bool>{true});
  // The advertisement keeps the streak at 9 and takes no hearts.
  EXPECT_EQ(player().Wins(), 9);
  EXPECT_EQ(Hearts(), 14);

  answers.clear();
  player().AddCurrency(ECurrency::Heart, 1);
  Step(30);
  popUps().OpenStopBoxPopUp(false, [this](bool r) { answers.push_back(r); });
  Step(20);
  ASSERT_TRUE(Tap("Stop_Heart"));
  // The result is not asserted, since a closing box may no longer take the tap. What counts is
  // that one answer and one payment of 15 hearts remain.
  Tap("Stop_Heart");  // a second tap while it closes
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(player().Wins(), 9);
}

TEST_F(RewardPopUpTest, GivingUpTheStreakOrClosingAnswersOnce) {
  BootWith(0);
  player().SetWins(4);
  popUps().OpenStopBoxPopUp(true, [this](bool r) { answers.push_back(r); });
  Step(20);
  ASSERT_TRUE(Tap("Stop_Close"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  // Closing the box answers false and leaves the streak alone. Stop_Normal below answers true but
  // sets the streak to zero.
  EXPECT_EQ(player().Wins(), 4);
  Step(30);
  popUps().OpenStopBoxPopUp(true, [this](bool r) { answers.push_back(r); });
  Step(20);
  ASSERT_TRUE(Tap("Stop_Normal"));
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(player().Wins(), 0);

  Step(30);
  popUps().OpenRetryBoxPopUp([this](bool r) { answers.push_back(r); });
  Step(20);
  ASSERT_TRUE(Tap("Retry_Later"));
  // The question was already answered with later, so this tap must not add a second answer.
  Tap("Retry_Now");
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
}

}  // namespace
