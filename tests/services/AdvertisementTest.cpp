// Rewarded advertising: the fall-back between the two networks, one answer per
// request, and every failure answering false instead of locking the layer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/LocalAdNetwork.h"
#include "game/GameManager.h"
#include "services/AdPrimary.h"
#include "services/AdSecondary.h"
#include "services/AdvertisementManager.h"
#include "support/EconomyGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UITimeTopMenu.h"

namespace {

// Drives the advertisement layer through the settings and judges it by the callbacks it makes.
// Each callback adds one entry to the answers, so a missing answer and a doubled one both show in
// the count.
class AdvertisementTest : public testsupport::EconomyGame {
 protected:
  AdvertisementManager& ads() { return AdvertisementManager::instance(); }
  void Set(const char* path, bool value) { engine().settings().SetBool(path, value); }
  // Asks for one advertisement and records every answer.
  void Request() {
    ads().RequestAD([this](bool r) { answers.push_back(r); });
  }
  // Both networks set up and loaded again under the current settings.
  void StartRoutineOnManager() { ads().StartRoutine(ads().InitAdvertisement(), "InitAdvertisement"); }
  // Carries on across requests within a test; a test that counts per case has to clear it first.
  std::vector<bool> answers;
};

// One row of settings with its expected outcome. The box is expected only when both networks have
// nothing to show; being offline also ends without an advertisement but opens no box.
struct NetworkCase {
  const char* name;
  bool primaryReady, primaryFailLoad, secondaryReady, offline;
  const char* shownBy;  // "primary", "secondary" or "" for none
  bool exhaustedBox;
};

TEST_F(AdvertisementTest, EachNetworkSettingLeadsToItsOutcome) {
  const NetworkCase cases[] = {
      {"both ready", true, false, true, false, "primary", false},
      {"first not ready", false, false, true, false, "secondary", false},
      {"first fails to load", true, true, true, false, "secondary", false},
      {"neither ready", false, false, false, false, "", true},
      {"offline", true, false, true, true, "", false},
  };
  // The game boots once for all rows, so each round must leave nothing behind: answers are cleared
  // at its start and pop-ups closed at its end.
  BootWith(0);
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    Set("ads.primary.ready", c.primaryReady);
    Set("ads.primary.failLoad", c.primaryFailLoad);
    Set("ads.secondary.ready", c.secondaryReady);
    Set("network.offline", c.offline);
    // Both networks load again under the new settings.
    StartRoutineOnManager();
    // Gives the routine and both loads time to finish; a request made sooner could still meet the
    // state of the row before.
    Step(10);
    Request();
    Step(2);
    const std::string shownBy = ads().primary()->network()->showing()     ? "primary"
                                : ads().secondary()->network()->showing() ? "secondary"
                                                                          : "";
    EXPECT_EQ(shownBy, c.shownBy);
    // Also called in the rows where nothing is showing. There the request has already been
    // answered false, and the count below confirms that this adds no second answer.
    FinishAdvertisement();
    ASSERT_EQ(answers.size(), 1u) << "one answer per request";
    EXPECT_EQ(answers[0], !std::string(c.shownBy).empty()) << "watched to the end only when shown";
    EXPECT_EQ(popUps().IsOpen(EPopUp::Box), c.exhaustedBox);
    // A layer still marked as showing would refuse the next row's request, as it does any request
    // made while another runs.
    EXPECT_FALSE(ads().IsADShow());
    CloseAllPopUps();
  }
}

TEST_F(AdvertisementTest, OfflineAnswersFalseOneFrameLaterWithoutABox) {
  BootWith(0);
  Set("network.offline", true);
  Request();
  // Callers can rely on the code after their request running before the callback, even when the
  // outcome is known at once.
  EXPECT_TRUE(answers.empty()) << "never within the call";
  Step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0]);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Box));
}

TEST_F(AdvertisementTest, ASecondRequestWhileOneRunsIsAnsweredFalseAndTheFirstStillGetsItsOwn) {
  BootWith(0);
  std::vector<bool> second;
  Request();
  ads().RequestAD([&second](bool r) { second.push_back(r); });
  Step(2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE(second[0]);
  EXPECT_TRUE(answers.empty()) << "the first request is still showing";
  FinishAdvertisement();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0]);
  // The end of the first advertisement must not reach the refused callback a second time.
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdvertisementTest, ClosingThePlaceholderEarlyAnswersFalseOnEitherNetwork) {
  BootWith(0);
  for (bool firstReady : {true, false}) {
    SCOPED_TRACE(firstReady ? "first network" : "second network (skipped)");
    answers.clear();
    Set("ads.primary.ready", firstReady);
    // Readiness takes effect when a network loads, so changing the setting alone would leave the
    // first network's earlier advertisement in place.
    StartRoutineOnManager();
    Step(10);
    Request();
    Step(2);
    ASSERT_TRUE(AdShowing());
    ASSERT_TRUE(CloseAdvertisementEarly());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
  }
}

TEST_F(AdvertisementTest, AFailedShowingAnswersFalseAndLaterRequestsAreServed) {
  Set("ads.primary.failShow", true);
  BootWith(0);
  Request();
  FinishAdvertisement();
  ASSERT_EQ(answers.size(), 1u);
  // The second network does not step in here. Falling back happens when the first has nothing
  // loaded; once a showing has begun and failed, the request is over.
  EXPECT_FALSE(answers[0]);
  EXPECT_FALSE(ads().IsADShow()) << "the layer is free again";
  Set("ads.primary.failShow", false);
  Step(5);  // the first network has loaded its next advertisement
  Request();
  FinishAdvertisement();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1]);
}

TEST_F(AdvertisementTest, ThePlaceholderCountsDownAndItsTimeIsNotPlayTime) {
  engine().settings().SetNumber("ads.countdown", 3);
  BootWith(0);
  play().OnBtnEvent_StartPlay();
  StepSeconds(1);
  ASSERT_EQ(play().step, EGameStep::Play);
  play().time->start = true;  // as after the hand's first move
  StepSeconds(1);
  // Shows that the clock really runs before the advertisement; otherwise the later check for an
  // unchanged time would prove nothing.
  ASSERT_GT(game().playerData.GetPlayCardData().time, 0.5f) << "the hand's clock runs";
  const float before = game().playerData.GetPlayCardData().time;
  Request();
  Step(2);
  ASSERT_TRUE(AdShowing());
  engine::SceneObject* countdown = engine().uiRoot().Find("AdPlaceholder/Countdown");
  ASSERT_TRUE(countdown);
  EXPECT_EQ(static_cast<engine::Label*>(countdown)->text(), "Reward in 3 s");
  // The label rounds up: 3 - 1.1 leaves 1.9 s, shown as 2. The extra tenth carries the test
  // clearly past the change of digit.
  StepSeconds(1.1);
  EXPECT_EQ(static_cast<engine::Label*>(countdown)->text(), "Reward in 2 s");
  FinishAdvertisement();
  // The tolerance covers the few frames around the advertisement. A clock that kept running would
  // be about 3 s ahead.
  EXPECT_NEAR(game().playerData.GetPlayCardData().time, before, 0.1) << "3 s of advertisement";
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0]);
}

}  // namespace
