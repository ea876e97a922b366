// The priest's tutorial in the booted game, played with the script player's
// real touches: every scene from a new player's first start to the last
// step, the touches the scenes block, and quitting or being killed in the
// middle of each scene, which plays that scene again and loses nothing.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/NormalCat.h"
#include "characters/Priest.h"
#include "characters/TutorialCat.h"
#include "data/LocalDataManager.h"
#include "e2e/TutorialMoves.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "island/Potal.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "support/StoredRecords.h"
#include "support/TestGame.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "table/UISkillGroup.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPointer.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace {

using testsupport::StoredRecords;

class TutorialTest : public testsupport::TestGame {
 protected:
  TutorialManager& tutorial() { return *game().TutorialMgr; }
  PlayerData& player() { return game().playerData; }
  UIDevelop& develop() { return *UIManager::instance().Develop; }
  PopUpManager& popUps() { return *UIManager::instance().PopUpMgr; }
  int Step_() { return player().TutorialStep(); }

  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 60) {
    const double end = engine().time().realtimeSinceStartup() + maxSeconds;
    while (!done() && engine().time().realtimeSinceStartup() < end) Step();
    return done();
  }
  // A player stored at a tutorial step, land step and fish balance, with the skill items of the first scene.
  void StorePlayer(int tutorialStep, int landStep, int64_t fish) {
    PlayerData& p = player();
    p.LoadPlayerData();
    p.SetTutorialStep(tutorialStep);
    p.SetCurrentLandStep(landStep);
    p.AddCurrency(ECurrency::Fish, fish);
    if (tutorialStep > 0)
      for (ECurrency skill : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
        p.AddCurrency(skill, TutorialManager::kFirstSkillItems);
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  void CloseDailyGift() {
    if (popUps().IsOpen(EPopUp::DailyReward)) {
      ASSERT_TRUE(RunScript("tap-button Daily_Close\n"));
    }
  }
  std::string Line(const char* key) { return engine().localization().Get(key); }
  // The line the box shows once it has been printed to its end.
  std::string ReadLine() {
    StepUntil([this] { return subtitle().IsLineComplete(); }, 10);
    return subtitle().ShownText();
  }
  // The land node nearest to a point of the first region's water.
  engine::Vec3 NearestLand(engine::Vec3 p) {
    NaviNode* land = nullptr;
    for (NaviNode* node : game().MapMgr->FirstRegionNodeList(false))
      if (!land || (node->position() - p).Length() < (land->position() - p).Length()) land = node;
    return land ? land->position() : p;
  }
  std::string DragTutorialCat(engine::Vec3 to) {
    return "drag-cat tutorial " + std::to_string(to.x) + " " + std::to_string(to.y) + "\n";
  }
  std::string SkillLabel(ECardSkill skill) {
    for (UISkillButton* b : game().CardMgr->skillGroup->skills)
      if (b->skill == skill && b->label) return b->label->text();
    return "(none)";
  }
  StoredRecords Stored() { return testsupport::ReadStoredRecords(dataDir()); }
  // The cat of the heart scene: the one the hand hangs over.
  NormalCat* CatWithHeart() {
    TutorialPointer* hand = tutorial().pointer;
    auto* cat = hand ? dynamic_cast<NormalCat*>(hand->parent()) : nullptr;
    return cat && cat->HasHeart() ? cat : nullptr;
  }
  // Wins the tutorial hand by its moves, answers the auto-complete question and waits for the pay-out.
  void WinTheTutorialHand() {
    std::ostringstream script;
    std::istringstream moves(e2e::kTutorialMoves);
    for (std::string line; std::getline(moves, line);) script << line << "\nwait 0.4\n";
    script << "wait 1\ntap-button Yes\n";
    ASSERT_TRUE(RunScript(script.str(), 20000)) << "the tutorial hand's moves";
    ASSERT_TRUE(StepUntil([this] { return play().step == EGameStep::Clear; }, 60));
  }
};

// --- the subtitle box --------------------------------------------------------------------------

TEST(UISubtitleText, LinesArePrintedByUtf16Units) {
  struct Case {
    const char* text;
    size_t units;
    size_t length;
    const char* first;
  } cases[] = {
      {"Hello", 0, 5, ""},
      {"Hello", 3, 5, "Hel"},
      {"Hello", 9, 5, "Hello"},
      {"\xEC\x95\x88\xEB\x85\x95", 1, 2, "\xEC\x95\x88"},  // two Hangul syllables: one unit each
      {"a\xF0\x9F\x90\xB1"
       "b",
       2, 4, "a"},  // a cat face is a surrogate pair: both halves or none
      {"a\xF0\x9F\x90\xB1"
       "b",
       3, 4, "a\xF0\x9F\x90\xB1"},
      {"x\ny", 2, 3, "x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UISubtitle::Utf16Length(c.text), c.length);
    EXPECT_EQ(UISubtitle::FirstUnits(c.text, c.units), c.first);
  }
}

TEST_F(TutorialTest, ATapWhileALinePrintsShowsItWholeAndASecondTapGoesOn) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  ASSERT_TRUE(StepUntilSubtitle());
  const std::string line = Line("Tutorial_1_1");
  Step(10);
  const std::string part = subtitle().ShownText();
  ASSERT_FALSE(part.empty());
  ASSERT_LT(part.size(), line.size()) << "still printing";
  EXPECT_EQ(line.compare(0, part.size(), part), 0) << "the line's beginning";
  EXPECT_FALSE(subtitle().IsLineComplete());
  ASSERT_TRUE(TapSubtitle());
  EXPECT_EQ(subtitle().ShownText(), line) << "the first tap shows the whole line";
  EXPECT_TRUE(subtitle().IsLineComplete());
  Step(30);
  EXPECT_TRUE(subtitle().IsShown()) << "and waits for a second tap";
  EXPECT_EQ(Step_(), 0);
  ASSERT_TRUE(TapSubtitle());
  EXPECT_FALSE(subtitle().IsShown()) << "the second tap goes on (the scene's only line before the rescue)";
}

TEST_F(TutorialTest, ADevelopmentStepWithoutLinesLeavesTheBoxHidden) {
  StorePlayer(7, 1, 0);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  CloseDailyGift();
  const int running = tutorial().runningRoutineCount();
  tutorial().StartRoutine(tutorial().ProcessCheckSubtitle(0), "ProcessCheckSubtitle");
  EXPECT_FALSE(subtitle().IsShown()) << "step 0 has no lines";
  EXPECT_EQ(tutorial().runningRoutineCount(), running) << "and the routine ended at once";
  tutorial().StartRoutine(tutorial().ProcessCheckSubtitle(99), "ProcessCheckSubtitle");
  Step();
  EXPECT_FALSE(subtitle().IsShown()) << "no such step";
  // A step with two lines: its pictures in order, each line by its key.
  tutorial().StartRoutine(tutorial().ProcessCheckSubtitle(1), "ProcessCheckSubtitle");
  ASSERT_TRUE(subtitle().IsShown());
  EXPECT_EQ(subtitle().Img(), EPriestImg::happy);
  EXPECT_EQ(ReadLine(), Line("Subtitle_1_1"));
  ASSERT_TRUE(TapSubtitle());
  EXPECT_EQ(subtitle().Img(), EPriestImg::normal);
  EXPECT_EQ(ReadLine(), Line("Subtitle_1_2"));
  ASSERT_TRUE(TapSubtitle());
  EXPECT_FALSE(subtitle().IsShown());
}

// --- the first scene's touches ------------------------------------------------------------------

TEST_F(TutorialTest, TheFirstSceneTakesOnlyTheCatsTouches) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  ASSERT_TRUE(StepUntilSubtitle());
  // While the box is up it covers the island: a drag there picks nothing up.
  ASSERT_TRUE(tutorial().tutorialCat);
  const engine::Vec3 start = tutorial().tutorialCat->position();
  EXPECT_FALSE(RunScript(DragTutorialCat(NearestLand(start)) + "wait 1\n") && tutorial().tutorialCat->IsDragComplete())
      << "the box took the touch";
  EXPECT_FALSE(tutorial().tutorialCat->IsDragComplete());
  ASSERT_TRUE(ReadSubtitles());
  ASSERT_TRUE(tutorial().pointer) << "the hand shows the drag";
  EXPECT_TRUE(tutorial().pointer->drag);
  StepSeconds(1.2);  // the camera's flight to the water
  // No panning, zooming or pressing on nothing.
  const engine::Vec3 view = game().WorldCam->position();
  const float size = engine().worldCamera().orthographicSize();
  ASSERT_TRUE(RunScript("pan 1 1\nzoom 2\ntap-world 0 0\nwait 0.5\n"));
  EXPECT_LT((game().WorldCam->position() - view).Length(), 1e-4f) << "the camera stays";
  EXPECT_FLOAT_EQ(engine().worldCamera().orthographicSize(), size);
  EXPECT_EQ(tutorial().touchCat, nullptr) << "nothing held after a press on the water";
  EXPECT_FALSE(game().InputMgr->touchEvent) << "the island's own input is off";
  // Dropped back into the water it swims to its start and the scene waits.
  ASSERT_TRUE(RunScript(DragTutorialCat(start + engine::Vec3{0.3f, 0, 0}) + "wait 4\n"));
  EXPECT_FALSE(tutorial().tutorialCat->IsDragComplete());
  EXPECT_EQ(tutorial().tutorialCat->state, EState::Swimming);
  EXPECT_LT((tutorial().tutorialCat->position() - start).Length(), 1e-3f);
  EXPECT_TRUE(tutorial().pointer) << "still showing the way";
  // Onto land: the hand goes, the camera turns to the beach and the cat runs to the priest's place.
  ASSERT_TRUE(RunScript(DragTutorialCat(NearestLand(start))));
  Step();
  EXPECT_TRUE(tutorial().tutorialCat->IsDragComplete());
  EXPECT_FALSE(tutorial().tutorialCat->IsDone());
  EXPECT_EQ(tutorial().pointer, nullptr);
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_TRUE(tutorial().tutorialCat->IsDone());
}

TEST_F(TutorialTest, TheCatIsLetGoBeforeItIsRemovedEvenWhileAFingerHoldsIt) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  ASSERT_TRUE(StepUntilSubtitle());
  ASSERT_TRUE(ReadSubtitles());
  StepSeconds(1.2);
  TutorialCat* cat = tutorial().tutorialCat;
  ASSERT_TRUE(RunScript(DragTutorialCat(NearestLand(cat->position()))));
  ASSERT_TRUE(cat->IsDragComplete());
  // A finger comes down on the running cat and stays down; it arrives meanwhile.
  StepSeconds(0.3);
  const engine::Vec2 on = engine().worldCamera().WorldToScreen(cat->position().xy() + engine::Vec2{0, 0.12f});
  engine().input().PushTouch(0, engine::TouchPhase::Began, on);
  Step();
  ASSERT_EQ(tutorial().touchCat, static_cast<NaviCat*>(cat)) << "the finger holds the cat";
  // A second finger reads the lines while the first stays down.
  ASSERT_TRUE(StepUntilSubtitle());
  const engine::Vec3 at = subtitle().catcher->position();
  const engine::Vec2 box = engine().interfaceCamera().InterfaceToScreen({at.x, at.y});
  for (int i = 0; i < 600 && subtitle().IsShown(); ++i) {
    if (subtitle().IsLineComplete()) {
      engine().input().PushTouch(1, engine::TouchPhase::Began, box);
      Step();
      engine().input().PushTouch(1, engine::TouchPhase::Ended, box);
    }
    Step();
  }
  ASSERT_FALSE(subtitle().IsShown());
  Step(2);
  EXPECT_EQ(tutorial().tutorialCat, nullptr) << "the priest took the cat's place";
  EXPECT_EQ(tutorial().touchCat, nullptr) << "no finger holds the removed cat";
  // The held finger moves and lifts: nothing is left to move (a freed cat would be touched here).
  engine().input().PushTouch(0, engine::TouchPhase::Moved, on + engine::Vec2{40, 40});
  Step();
  engine().input().PushTouch(0, engine::TouchPhase::Ended, on + engine::Vec2{40, 40});
  Step();
  EXPECT_TRUE(game().CharMgr->priest->activeSelf());
}

// --- every scene, in order ----------------------------------------------------------------------

TEST_F(TutorialTest, ANewPlayerPlaysEverySceneWithRealTouches) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  // Step 0, the rescue: the sad priest's first line over the water, no priest yet, no table.
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_EQ(Step_(), 0);
  EXPECT_EQ(subtitle().Img(), EPriestImg::sad);
  EXPECT_EQ(ReadLine(), Line("Tutorial_1_1"));
  EXPECT_FALSE(game().CharMgr->priest->activeSelf());
  EXPECT_FALSE(game().CardMgr->activeSelf()) << "the island is in view, not the table";
  ASSERT_TRUE(tutorial().tutorialCat);
  EXPECT_EQ(tutorial().tutorialCat->state, EState::Swimming);
  ASSERT_TRUE(ReadSubtitles());
  StepSeconds(1.2);
  ASSERT_TRUE(RunScript(DragTutorialCat(NearestLand(tutorial().tutorialCat->position()))));
  // The priest's thanks, picture by picture.
  ASSERT_TRUE(StepUntilSubtitle());
  const struct {
    const char* key;
    EPriestImg img;
  } thanks[] = {{"Tutorial_1_2", EPriestImg::normal},
                {"Tutorial_1_3", EPriestImg::normal},
                {"Tutorial_1_4", EPriestImg::happy},
                {"Tutorial_1_5", EPriestImg::happy},
                {"Tutorial_1_6", EPriestImg::normal}};
  for (const auto& t : thanks) {
    EXPECT_EQ(ReadLine(), Line(t.key));
    EXPECT_EQ(subtitle().Img(), t.img) << t.key;
    ASSERT_TRUE(TapSubtitle());
  }
  EXPECT_FALSE(subtitle().IsShown());
  // The priest appears where the cat was, then the guide opens.
  Step(2);
  EXPECT_EQ(tutorial().tutorialCat, nullptr);
  Priest& priest = *game().CharMgr->priest;
  EXPECT_TRUE(priest.activeSelf());
  ASSERT_TRUE(StepUntil([this] { return popUps().IsOpen(EPopUp::HowToPlay); }, 5));
  EXPECT_EQ(Step_(), 0) << "the guide is part of the first scene";
  ASSERT_TRUE(RunScript("wait 0.5\ntap-button BtnClose\n"));
  // Step 1: the items, the island's own touches, the tutorial hand dealt (step 2) with the skill scene.
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_EQ(Step_(), 2);
  EXPECT_TRUE(game().InputMgr->touchEvent);
  EXPECT_EQ(player().GetCurrency(ECurrency::Skill_BottomDeal), 5);
  EXPECT_EQ(player().GetPlayCardData().deck, game().CardMgr->TutorialDeck());
  EXPECT_EQ(SkillLabel(ECardSkill::Revert), "?") << "the skills are not shown yet";
  const struct {
    const char* key;
    EPriestImg img;
    const char* icon;  // null: hidden
  } skills[] = {{"Tutorial_2_1", EPriestImg::normal, nullptr},      {"Tutorial_2_2", EPriestImg::think, "icon_skill1"},
                {"Tutorial_2_3", EPriestImg::think, "icon_skill3"}, {"Tutorial_2_4", EPriestImg::think, "icon_skill2"},
                {"Tutorial_2_5", EPriestImg::happy, nullptr},       {"Tutorial_2_6", EPriestImg::happy, nullptr}};
  for (const auto& s : skills) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(ReadLine(), Line(s.key));
    EXPECT_EQ(subtitle().Img(), s.img);
    EXPECT_EQ(subtitle().skillIcon->activeSelf(), s.icon != nullptr);
    if (s.icon) {
      EXPECT_EQ(subtitle().skillIcon->spriteName(), s.icon);
    }
    ASSERT_TRUE(TapSubtitle());
  }
  Step(2);
  EXPECT_EQ(Step_(), 3);
  EXPECT_EQ(SkillLabel(ECardSkill::Revert), "5");
  EXPECT_EQ(Stored().basic.TutorialStep, 3) << "stored at once";

  // Step 3: the won hand's fish fill the develop gauge and the building scene begins.
  WinTheTutorialHand();
  player().AddCurrency(ECurrency::Fish, 500);  // the fish of a few more won hands
  develop().ChangeGauge();
  ASSERT_TRUE(StepUntilSubtitle());
  EXPECT_EQ(ReadLine(), Line("Tutorial_3_1"));
  EXPECT_EQ(subtitle().Img(), EPriestImg::normal);
  ASSERT_TRUE(TapSubtitle());
  Step(2);
  EXPECT_EQ(Step_(), 4);
  ASSERT_TRUE(develop().pointer) << "the hand points at the develop button";
  // Back to the island; the hand stays on the button until it is pressed.
  ASSERT_TRUE(StepUntil([this] { return play().gameClear->okBtn && play().gameClear->okBtn->activeInHierarchy(); }));
  ASSERT_TRUE(RunScript("wait 0.5\ntap-button okBtn\n"));
  ASSERT_TRUE(StepUntil(
      [this] { return play().step == EGameStep::Play && !play().isChangeStep && !game().CardMgr->IsCardDrag(); }));
  ASSERT_TRUE(RunScript("wait 0.3\ntap-button extendBtn\n"));
  ASSERT_TRUE(StepUntil([this] { return play().step == EGameStep::Hide && !play().isChangeStep; }));
  EXPECT_TRUE(develop().pointer);
  ASSERT_TRUE(RunScript("tap-button developObj\n")) << "the button, lit";
  Step();
  EXPECT_EQ(develop().pointer, nullptr);
  // The step's own lines, then the portal's visit: the camera on the balloon and the portal scene.
  ASSERT_TRUE(StepUntilSubtitle(10));
  EXPECT_EQ(ReadLine(), Line("Subtitle_1_1"));
  ASSERT_TRUE(ReadSubtitles());
  EXPECT_EQ(player().CurrentLandStep(), 1);
  ASSERT_TRUE(StepUntilSubtitle(60));
  EXPECT_EQ(Step_(), 4);
  EXPECT_EQ(subtitle().Img(), EPriestImg::fright);
  EXPECT_EQ(ReadLine(), Line("Tutorial_4_1"));
  EXPECT_TRUE(game().LandPotal->doing);
  ASSERT_TRUE(TapSubtitle());
  EXPECT_EQ(ReadLine(), Line("Tutorial_4_2"));
  // The camera has flown to the balloon (its height shifted while the table's mini view is on).
  EXPECT_NEAR(game().WorldCam->position().x, game().LandPotal->balloon->position().x, 0.05f);
  EXPECT_FLOAT_EQ(game().WorldCam->Size(), Potal::kTutorialZoom);
  EXPECT_EQ(subtitle().Img(), EPriestImg::happy);
  ASSERT_TRUE(TapSubtitle());
  Step();
  EXPECT_EQ(Step_(), 5);
  // Step 5: the first newcomer walks in; once it stands, the priest tells of hearts.
  ASSERT_TRUE(StepUntilSubtitle(60));
  EXPECT_EQ(ReadLine(), Line("Tutorial_4_3"));
  ASSERT_TRUE(TapSubtitle());
  Step();
  NormalCat* cat = CatWithHeart();
  ASSERT_TRUE(cat) << "the cat carries a heart";
  ASSERT_TRUE(tutorial().pointer);
  EXPECT_EQ(tutorial().pointer->parent(), cat) << "the hand hangs over it";
  const int64_t hearts = player().GetCurrency(ECurrency::Heart);
  ASSERT_TRUE(RunScript("tap-cat " + std::to_string(cat->GetID()) + "\n"));
  Step(2);
  EXPECT_EQ(player().GetCurrency(ECurrency::Heart), hearts + 1) << "the heart is the player's";
  EXPECT_EQ(Step_(), 6);
  EXPECT_EQ(Stored().basic.TutorialStep, 6);
  EXPECT_EQ(tutorial().pointer, nullptr);
  ASSERT_TRUE(StepUntilSubtitle(5));
  EXPECT_EQ(ReadLine(), Line("Tutorial_4_4"));
  EXPECT_EQ(subtitle().Img(), EPriestImg::happy);
  ASSERT_TRUE(TapSubtitle());
  EXPECT_EQ(ReadLine(), Line("Tutorial_4_5"));
  ASSERT_TRUE(TapSubtitle());
  // Step 6, the menu scene: on the table the hand shows the extend button.
  ASSERT_TRUE(StepUntil([this] { return play().step == EGameStep::Hide && !play().isChangeStep; }));
  ASSERT_TRUE(RunScript("tap-button extendBtn\n"));
  ASSERT_TRUE(StepUntil(
      [this] { return play().step == EGameStep::Play && !play().isChangeStep && !game().CardMgr->IsCardDrag(); }));
  Step();
  ASSERT_TRUE(tutorial().pointer);
  EXPECT_EQ(tutorial().pointer->name(), "ExtendPointer");
  ASSERT_TRUE(RunScript("tap-button extendBtn\n"));
  ASSERT_TRUE(StepUntilSubtitle(10));
  EXPECT_EQ(tutorial().pointer, nullptr);
  const char* last[] = {"Tutorial_5_1", "Tutorial_5_2", "Tutorial_5_3"};
  for (const char* key : last) {
    EXPECT_EQ(ReadLine(), Line(key));
    ASSERT_TRUE(TapSubtitle());
  }
  Step(2);
  EXPECT_EQ(Step_(), 7);
  EXPECT_EQ(Stored().basic.TutorialStep, 7);
  EXPECT_FALSE(subtitle().IsShown());
}

// On a tall screen the heart scene's pointer must not sit under the currency bar: the camera looks at the
// cat together with its heart's box and the hand over it.
TEST_F(TutorialTest, TheHeartScenesPointerShowsBelowTheCurrencyBar) {
  StorePlayer(5, 1, 0);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  StepUntil([this] { return play().step == EGameStep::Ready && !play().isChangeStep; }, 10);
  CloseDailyGift();
  ASSERT_TRUE(StepUntilSubtitle(90));
  ASSERT_TRUE(ReadSubtitles());
  ASSERT_TRUE(StepUntil([this] { return tutorial().pointer != nullptr; }, 5));
  StepSeconds(1.5);  // the camera's flight to the cat
  engine::SceneObject* hand = tutorial().pointer->hand;
  ASSERT_TRUE(hand);
  const float handTop = engine().worldCamera().WorldToScreen(hand->position().xy() + engine::Vec2{0, 0.135f}).y;
  const engine::Vec3 pill = play().currency->heart->position();
  const float barBottom = engine().interfaceCamera().InterfaceToScreen({pill.x, pill.y - 32}).y;
  EXPECT_GT(handTop, barBottom) << "the hand's top is under the hearts bar";
}

// The visit after the first development brings the step's two cats; the heart goes to the one the
// player sees come to a stop, the first whose walk from the portal ends, not to the first out of the
// portal while it walks on. Over a few seeds the two differ at least once.
TEST_F(TutorialTest, TheHeartGoesToTheNewcomerWhoseWalkEndsFirst) {
  int differed = 0;
  for (uint64_t seed : {1234u, 7u, 21u, 99u}) {
    SCOPED_TRACE(seed);
    if (seed != 1234u) {  // a new game on a fresh store
      Restart();
      engine().SetScreenSize({720, 1280});
      LocalDataManager::instance().DeleteAll(true);
    }
    StorePlayer(4, 0, 600);
    engine().random().Seed(seed);
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    StepUntil([this] { return play().step == EGameStep::Ready && !play().isChangeStep; }, 10);
    CloseDailyGift();
    StepSeconds(0.5);
    ASSERT_TRUE(RunScript("tap-button developObj\n"));
    ASSERT_TRUE(StepUntilSubtitle(10));
    ASSERT_TRUE(ReadSubtitles()) << "the step's lines";
    ASSERT_TRUE(StepUntilSubtitle(60));
    ASSERT_EQ(ReadLine(), Line("Tutorial_4_1"));
    ASSERT_TRUE(ReadSubtitles()) << "the portal scene";
    // Every cat is a newcomer of this visit: the order they start walking and the first to stop.
    std::vector<NormalCat*> walked;
    NormalCat* firstStopped = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          for (NormalCat* cat : game().CharMgr->normalPool) {
            if (!cat->Active()) continue;
            const bool known = std::find(walked.begin(), walked.end(), cat) != walked.end();
            if (cat->state == EState::Moving && !known) walked.push_back(cat);
            if (known && cat->state != EState::Moving && !firstStopped) firstStopped = cat;
          }
          return subtitle().IsShown();
        },
        90));
    ASSERT_EQ(walked.size(), 2u) << "the step's two cats";
    ASSERT_TRUE(firstStopped);
    EXPECT_EQ(ReadLine(), Line("Tutorial_4_3"));
    ASSERT_TRUE(TapSubtitle());
    Step();
    EXPECT_EQ(CatWithHeart(), firstStopped);
    differed += firstStopped != walked.front() ? 1 : 0;
  }
  EXPECT_GT(differed, 0) << "no seed had the first cat out walk the longer way";
}

// --- quitting or being killed in a scene ----------------------------------------------------------

// Where a scene starts: the stored player, and what the player does until its first line shows.
struct SceneCase {
  const char* name;
  int tutorialStep;  // stored before the scene
  int interrupted;   // stored after a quit or a kill in the scene (the tutorial hand's deal keeps step 2)
  int landStep;
  int64_t fish;
  const char* firstLine;
  int nextStep;  // once the scene has been played to its end
};

const SceneCase kScenes[] = {
    {"First", 0, 0, 0, 0, "Tutorial_1_1", 1},      {"Skill", 1, 2, 0, 0, "Tutorial_2_1", 3},
    {"Building", 3, 3, 0, 600, "Tutorial_3_1", 4}, {"Potal", 4, 4, 1, 0, "Tutorial_4_1", 5},
    {"Cat", 5, 5, 1, 0, "Tutorial_4_3", 6},        {"Menu", 6, 6, 1, 0, "Tutorial_5_1", 7},
};

class TutorialResumeTest : public TutorialTest, public ::testing::WithParamInterface<std::tuple<SceneCase, bool>> {
 protected:
  // Boots and plays until the scene's first line shows.
  void ReachScene(const SceneCase& s) {
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    const int step = Step_();
    if (step != 0) {
      StepUntil([this] { return play().step == EGameStep::Ready && !play().isChangeStep; }, 10);
      CloseDailyGift();
    }
    if (step == 1 || step == 2 || step == 6) {
      ASSERT_TRUE(RunScript("wait 0.3\ntap-button Btn_Start\n"));
    }
    if (step == 6) {
      ASSERT_TRUE(StepUntil(
          [this] { return play().step == EGameStep::Play && !play().isChangeStep && !game().CardMgr->IsCardDrag(); }));
      Step();
      ASSERT_TRUE(RunScript("tap-button extendBtn\n"));
    }
    ASSERT_TRUE(StepUntilSubtitle(90));
    ASSERT_EQ(ReadLine(), Line(s.firstLine));
  }
  // Plays the scene from its first line to its end with real touches.
  void FinishScene(const SceneCase& s) {
    if (s.tutorialStep == 0) {
      ASSERT_TRUE(ReadSubtitles());
      StepSeconds(1.2);
      ASSERT_TRUE(RunScript(DragTutorialCat(NearestLand(tutorial().tutorialCat->position()))));
      ASSERT_TRUE(StepUntilSubtitle());
      ASSERT_TRUE(ReadSubtitles());
      ASSERT_TRUE(StepUntil([this] { return popUps().IsOpen(EPopUp::HowToPlay); }, 5));
      ASSERT_TRUE(RunScript("wait 0.5\ntap-button BtnClose\n"));
      ASSERT_TRUE(StepUntil([this] { return Step_() == 1; }, 5));
      return;
    }
    ASSERT_TRUE(ReadSubtitles());
    if (s.tutorialStep == 5) {
      NormalCat* cat = CatWithHeart();
      ASSERT_TRUE(cat);
      ASSERT_TRUE(RunScript("tap-cat " + std::to_string(cat->GetID()) + "\n"));
    }
    ASSERT_TRUE(StepUntil([this, s] { return Step_() == s.nextStep; }, 10));
  }
};

TEST_P(TutorialResumeTest, AnInterruptedScenePlaysAgainFromItsStartAndItsEndIsKept) {
  const auto& [scene, kill] = GetParam();
  StorePlayer(scene.tutorialStep, scene.landStep, scene.fish);
  ReachScene(scene);
  // Gone in the middle of the scene's first line.
  if (!kill) engine().NotifyQuit();
  Restart();
  const StoredRecords left = Stored();
  EXPECT_EQ(left.hasBasic ? left.basic.TutorialStep : 0, scene.interrupted) << "nothing of the scene was kept";
  ReachScene(scene);
  if (scene.tutorialStep == 0) {
    EXPECT_EQ(player().GetCurrency(ECurrency::Skill_Shuffle), 0) << "no items yet";
  }
  FinishScene(scene);
  EXPECT_EQ(Step_(), scene.nextStep);
  // Killed right after the scene: its end is on disk.
  Restart();
  EXPECT_EQ(Stored().basic.TutorialStep, scene.nextStep);
  if (scene.tutorialStep == 0) {
    EXPECT_EQ(Stored().Balance(ECurrency::Skill_Shuffle), TutorialManager::kFirstSkillItems) << "the items given once";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TutorialResumeTest,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Bool()), [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Killed" : "Quit");
                         });

}  // namespace
