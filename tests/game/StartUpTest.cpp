// The game booted headless: the start-up of a new and of a returning player,
// the pause save, the screen saver, the play screen's steps and its menus.

#include <gtest/gtest.h>

#include <functional>

#include "characters/CharacterManager.h"
#include "characters/Priest.h"
#include "data/LocalDataManager.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "support/TestGame.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIExtendButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"
#include "ui/UITimeTopMenu.h"

namespace {

// Boots the whole game and checks what start-up, a pause, a reload and the play screen's steps
// leave on the screen, in memory and in the store. The order matters: records and settings are
// written before Boot, because start-up reads them, and frames are then stepped until the game is
// loaded or the play screen reaches a step. The tests share the game's single player data object,
// while a separate PlayerData stands for what lies only in the store.
class StartUpTest : public testsupport::TestGame {
 protected:
  // A returning player: past the tutorial, with records in the store.
  void SaveReturningPlayer() {
    PlayerData& p = GameManager::instance().playerData;
    // Loading first makes the changes build on what the store holds. With an empty store the
    // player ends up with exactly 40 fish, the number later tests count on.
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.AddCurrency(ECurrency::Fish, 40);
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  void StepUntilStep(EGameStep step, double maxSeconds = 10) {
    // The limit is in engine seconds. Running out of it is not reported, so callers must check the
    // step themselves.
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (play().step != step && engine().time().realtimeSinceStartup() < end) Step();
  }
  // A returning player boots and presses start; true once the hand is in play.
  bool StartReturningPlayersHand() {
    SaveReturningPlayer();
    Boot();
    if (!StepUntilLoaded()) return false;
    // An open pop-up holds the hand's timer, so the gift has to go before play begins.
    UIManager::instance().PopUpMgr->ClearAllPopup();  // the day's gift, closed by the player
    play().OnBtnEvent_StartPlay();
    // The step can read Play while its change and the deal are still running. A test that needs a
    // still table must also wait for isChangeStep and IsCardDrag.
    StepUntilStep(EGameStep::Play);
    return play().step == EGameStep::Play;
  }
};

TEST_F(StartUpTest, ANewPlayerStartsTheTutorialDealWithoutPriestOrIslandTouches) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_FALSE(game().CharMgr->priest->activeSelf());
  EXPECT_FALSE(game().InputMgr->touchEvent);
  EXPECT_GT(game().CharMgr->runningRoutineCount(), 0) << "the free-heart process runs";
  ASSERT_TRUE(PlayFirstScenes());
  EXPECT_EQ(play().step, EGameStep::Play);
  PlayerData& p = game().playerData;
  EXPECT_EQ(p.TutorialStep(), 3) << "the tutorial hand was dealt and the skills shown";
  EXPECT_EQ(p.GetCurrency(ECurrency::Skill_Shuffle), 5);
  // The hand keeps the deck it was dealt from, so the same tutorial deal can be replayed later.
  EXPECT_EQ(p.GetPlayCardData().deck, game().CardMgr->TutorialDeck());
}

TEST_F(StartUpTest, AReturningPlayerStartsOnTheIslandWithThePriestAndOwnedFish) {
  SaveReturningPlayer();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_TRUE(game().CharMgr->priest->activeSelf());
  EXPECT_TRUE(game().InputMgr->touchEvent);
  EXPECT_EQ(play().step, EGameStep::Ready);
  EXPECT_EQ(play().currency->FishText(), "40") << "the fish owned outside a hand";
  play().OnBtnEvent_StartPlay();
  StepUntilStep(EGameStep::Play);
  Step(5);
  // One label serves two values: the owned fish without a sign on the island, and the hand's
  // points with a plus sign during play.
  EXPECT_EQ(play().currency->FishText(), "+0") << "the hand's points in play";
}

// Each step of the start-up shows on the screen in its turn: the frame where each is first seen
// must follow the one before it (the waits between the steps keep them apart).
TEST_F(StartUpTest, TheStartUpStepsComeInTheirOrder) {
  SaveReturningPlayer();
  // Korean goes in through a separate object, so the game's own copy does not have it. As the
  // system language is set to English below, the Korean text can only come from the stored record.
  PlayerData stored;
  stored.LoadPlayerData();
  stored.SetLanguage(ELanguage::Korea);
  stored.SavePlayerData();
  engine().prefs().Flush();
  engine().settings().SetString("app.lang", "en");
  Boot();
  // The frame stays at -1 until the condition first holds and is not changed afterwards, so a
  // state that later ends still counts.
  struct Mark {
    const char* step;
    std::function<bool()> seen;
    int frame = -1;
  };
  UILogo* intro = UIManager::instance().Intro;
  Mark marks[] = {
      {"the player's language", [this] { return engine().localization().Get("Confirm") == "확인"; }},
      {"the table shown", [this] { return game().CardMgr->activeSelf(); }},
      {"the island and the priest",
       [this] { return game().MapMgr->land && game().CharMgr->priest && game().CharMgr->priest->activeSelf(); }},
      {"the play screen set up", [this] { return !play().extendBtn->activeSelf(); }},
      {"the intro past its loading sign", [intro] { return !intro->Loading->activeSelf(); }},
      {"the intro over", [intro] { return !intro->activeSelf(); }},
      {"the play screen ready", [this] { return play().step == EGameStep::Ready; }},
      {"loaded", [this] { return game().load; }},
  };
  // The marks are checked after the step, so the frame that sets load is still recorded before the
  // loop ends. The 1800 frames only stop a start-up that hangs.
  for (int frame = 0; frame < 60 * 30 && !game().load; ++frame) {
    Step();
    for (Mark& m : marks)
      if (m.frame < 0 && m.seen()) m.frame = frame;
  }
  for (const Mark& m : marks) ASSERT_GE(m.frame, 0) << m.step << " never seen";
  EXPECT_LE(marks[0].frame, marks[1].frame) << "records and language before the menus";
  // These steps have waits between them, so sharing a frame is a failure here. The pairs compared
  // with "less or equal" may fall in the same frame.
  for (size_t i = 2; i < 6; ++i) EXPECT_LT(marks[i - 1].frame, marks[i].frame) << marks[i].step;
  EXPECT_LE(marks[5].frame, marks[6].frame) << marks[6].step;
  EXPECT_LE(marks[6].frame, marks[7].frame) << marks[7].step;
}

TEST_F(StartUpTest, APauseBeforeStartUpEndsWritesNothing) {
  Boot();
  Step(2);
  ASSERT_FALSE(game().load);
  // This gives the early save something to write, so a missing key means the save was refused.
  game().playerData.AddCurrency(ECurrency::Fish, 7);
  game().PauseSave();
  engine().prefs().Flush();
  EXPECT_FALSE(engine().prefs().HasKey("Currency"));
  ASSERT_TRUE(StepUntilLoaded());
  game().PauseSave();
  // The same call after loading does write the key, which shows that the check above looked for
  // the right one.
  EXPECT_TRUE(engine().prefs().HasKey("Currency"));
}

TEST_F(StartUpTest, TheScreenSaverWithNoCatOnlyResetsItsTime) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  const float started = game().screenSaverTime;
  StepSeconds(59);
  EXPECT_EQ(game().screenSaverTime, started) << "the first check comes after 60 s";
  StepSeconds(2);
  // 59 and 2 seconds make 61, just past the check at 60, so the new time lies more than 59 seconds
  // after the first.
  EXPECT_GT(game().screenSaverTime, started + 59);
}

TEST_F(StartUpTest, TheExtendButtonIsIgnoredDuringAStepChange) {
  ASSERT_TRUE(StartReturningPlayersHand());
  while (play().isChangeStep) Step();
  // The deal holds the table's drag state: cards are moving.
  ASSERT_TRUE(game().CardMgr->IsCardDrag());
  play().OnBtnEvent_Extend();
  Step();
  EXPECT_FALSE(play().isChangeStep) << "ignored while cards move";
  while (game().CardMgr->IsCardDrag()) Step();
  play().OnBtnEvent_Extend();
  Step();
  ASSERT_TRUE(play().isChangeStep);
  play().OnBtnEvent_Extend();  // mid-change: nothing
  StepSeconds(3);
  // Ending on Hide with no change running shows that the press made during the change was dropped,
  // not queued.
  EXPECT_EQ(play().step, EGameStep::Hide);
  EXPECT_FALSE(play().isChangeStep);
  // A change to the step already shown changes nothing and leaves the button usable.
  play().StartRoutine(play().ProcessChangeGameStep(EGameStep::Hide));
  // Read with no frame stepped in between: the routine must leave the flag clear at once, or the
  // next press would be ignored.
  EXPECT_FALSE(play().isChangeStep);
  play().OnBtnEvent_Extend();
  StepSeconds(3);
  EXPECT_EQ(play().step, EGameStep::Play);
}

TEST_F(StartUpTest, TheTimerIsHeldByPopUpsAndAHiddenTable) {
  ASSERT_TRUE(StartReturningPlayersHand());
  StepSeconds(3);
  UITimeTopMenu& timer = *play().time;
  EXPECT_FALSE(timer.start) << "a fresh hand waits for its first move";
  timer.CheckTimer();
  StepSeconds(2);
  // A reference, so each later check reads the running value of the hand in play.
  float& handTime = game().playerData.GetPlayCardData().time;
  EXPECT_NEAR(handTime, 2, 0.05);
  PopUpManager& popups = *UIManager::instance().PopUpMgr;
  popups.OpenBox("?", "Yes", "No", nullptr);
  StepSeconds(2);
  EXPECT_NEAR(handTime, 2, 0.05) << "an open pop-up holds the time";
  popups.ClearAllPopup();
  StepSeconds(1);
  // Two seconds before the pop-up and one after it make 3; the two seconds while it was open are
  // not added.
  EXPECT_NEAR(handTime, 3, 0.05) << "closing it releases the hold";
  play().OnBtnEvent_Extend();
  StepSeconds(3);
  ASSERT_EQ(play().step, EGameStep::Hide);
  // Taken once the table is hidden, since the timer may have run on for a moment after the press.
  const float hidden = handTime;
  popups.OpenBox("?", "Yes", "No", nullptr);
  Step();
  popups.ClearAllPopup();
  StepSeconds(2);
  EXPECT_EQ(handTime, hidden) << "closing a pop-up while the table is hidden does not restart the timer";
}

TEST_F(StartUpTest, ChangeCurrencyForASkillChangesNothingAndTopBarsClearTheNotch) {
  SaveReturningPlayer();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  UICurrencyTopMenu& bar = *play().currency;
  const std::string fish = bar.fish->label->text(), heart = bar.heart->label->text();
  game().playerData.AddCurrency(ECurrency::Skill_Revert, 3);
  bar.ChangeCurrency(ECurrency::Skill_Revert, true, true);
  EXPECT_EQ(bar.fish->label->text(), fish);
  EXPECT_EQ(bar.heart->label->text(), heart);

  UITopMenu menu;
  menu.TweenPositions = {{0, 700, 0}, {0, 590, 0}};
  menu.Init(0.9f);
  // Only the shown position, index 1, moves down for the notch: 590 becomes about 545.56.
  EXPECT_NEAR(menu.GetTweenPos(1).y, 590 - 44.44f, 0.01);
  EXPECT_EQ(menu.GetTweenPos(0).y, 700) << "the hidden position stays";
  EXPECT_EQ(menu.GetTweenPos(5).y, 0) << "an index beyond the list";
}

TEST_F(StartUpTest, StoppingAHandGoesToTheClearStepWithoutRaisingTheStreak) {
  ASSERT_TRUE(StartReturningPlayersHand());
  StepSeconds(4);
  play().Play_StopGame();
  StepUntilStep(EGameStep::Clear);
  // The step turns to Clear before the pay-out is over, and the hand is wiped only at its end.
  StepSeconds(6);
  EXPECT_EQ(play().step, EGameStep::Clear);
  EXPECT_EQ(game().playerData.Wins(), 0);
  EXPECT_EQ(game().CardMgr->GetCardPoint(), 0) << "the hand is wiped after the pay-out";
  EXPECT_FALSE(game().playerData.GetPlayCardData().IsValid());
}

TEST_F(StartUpTest, AReloadReadsTheStoredRecordsAndReturnsToTheIsland) {
  ASSERT_TRUE(StartReturningPlayersHand());
  StepSeconds(4);
  // What a cloud load leaves in the store: more fish than the game holds in memory.
  PlayerData stored;
  stored.LoadPlayerData();
  stored.AddCurrency(ECurrency::Fish, 100);
  stored.SavePlayerData();
  game().ReloadSystem();
  // The flag drops within the call itself, which is why the pause save on the next line already
  // writes nothing.
  EXPECT_FALSE(game().load);
  game().PauseSave();  // during the reload nothing is written over the new records
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(play().step, EGameStep::Ready);
  // The stored 40 plus 100. Had the reload kept the memory's records, or the pause save written
  // them back, this would be 40.
  EXPECT_EQ(game().playerData.GetCurrency(ECurrency::Fish), 140);
  EXPECT_EQ(play().currency->FishText(), "140");
  EXPECT_TRUE(game().CharMgr->priest->activeSelf());
}

}  // namespace
