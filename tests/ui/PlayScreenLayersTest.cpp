// The real play screen under the pop-ups: what a pop-up covers is drawn below
// it and takes no touch through it; the effects and the toast show above the
// panels; on a narrow tall screen the bars and the bottom menu fit the width.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Widget.h"
#include "core/ResourcesManager.h"
#include "island/UIDevelop.h"
#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardTablo.h"
#include "table/UIGamePlay.h"
#include "ui/PopNotification.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIExtendButton.h"
#include "ui/UIGameClear.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/TutorialManager.h"
#include "ui/UITimeTopMenu.h"

namespace {

engine::SceneObject* Find(engine::SceneObject& node, const std::string& name) {
  if (node.name() == name && node.activeInHierarchy()) return &node;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (engine::SceneObject* found = Find(*node.child(i), name)) return found;
  return nullptr;
}

// The name pointers of everything `node` draws (a command points at its widget's own text).
void DrawnNames(const engine::SceneObject& node, std::vector<const std::string*>& out) {
  if (!node.activeInHierarchy()) return;
  if (auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(&label->text());
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out.push_back(&sprite->spriteName());
  for (size_t i = 0; i < node.childCount(); ++i) DrawnNames(*node.child(i), out);
}

struct WorldRect {
  float left, right, bottom, top;
  bool Overlaps(const WorldRect& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

WorldRect RectOf(const engine::Widget& w) {
  const engine::Vec3 at = w.position();
  const engine::Vec3 scale = w.lossyScale();
  const float hx = w.width() * std::abs(scale.x) / 2, hy = w.height() * std::abs(scale.y) / 2;
  return {at.x - hx, at.x + hx, at.y - hy, at.y + hy};
}

class PlayScreenLayersTest : public testsupport::TestGame {
 protected:
  void BootReturningPlayer() {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    // Two more designs: a stopped hand still pays the collection row.
    p.AddDeco(ECardFront::card_3_);
    p.AddDeco(ECardBack::card_back_03);
    p.SavePlayerData();
    engine().prefs().Flush();
    Boot();
    ASSERT_TRUE(StepUntilLoaded());
    UIManager::instance().PopUpMgr->ClearAllPopup();  // the day's gift, closed by the player
    ASSERT_EQ(play().step, EGameStep::Ready);
  }
  void StepUntil(EGameStep step, double seconds = 10) {
    const double end = engine().time().realtimeSinceStartup() + seconds;
    while ((play().step != step || play().isChangeStep) && engine().time().realtimeSinceStartup() < end) Step();
  }
  void Tap(engine::Vec3 ui) {
    const engine::Vec2 at = engine().interfaceCamera().InterfaceToScreen({ui.x, ui.y});
    engine().input().PushTouch(0, engine::TouchPhase::Began, at);
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Ended, at);
    Step();
  }
  void TapNamed(const std::string& name) {
    engine::SceneObject* target = Find(engine().uiRoot(), name);
    ASSERT_NE(target, nullptr) << name;
    Tap(target->position());
  }
  PopUpManager& popUps() { return *UIManager::instance().PopUpMgr; }
  PopUp* LastPopUp() { return popUps().GetLastPopUp(); }

  // Draw-list positions of what `node` draws: the lowest and the highest.
  std::pair<int, int> DrawSpan(const engine::SceneObject& node) {
    engine().BuildDrawList();
    std::vector<const std::string*> names;
    DrawnNames(node, names);
    const auto& commands = engine().lastDrawList().commands;
    int low = -1, high = -1;
    for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
      if (std::find(names.begin(), names.end(), commands[static_cast<size_t>(i)].name) == names.end()) continue;
      if (low < 0) low = i;
      high = i;
    }
    return {low, high};
  }
  // Everything `upper` draws comes after everything `lower` draws.
  void ExpectAbove(const engine::SceneObject& upper, const engine::SceneObject& lower, const char* what) {
    const auto [upperLow, upperHigh] = DrawSpan(upper);
    const auto [lowerLow, lowerHigh] = DrawSpan(lower);
    ASSERT_GE(upperLow, 0) << what << ": nothing drawn above";
    ASSERT_GE(lowerLow, 0) << what << ": nothing drawn below";
    EXPECT_GT(upperLow, lowerHigh) << what << ": lowest command of " << upper.name() << " at " << upperLow
                                   << ", highest of " << lower.name() << " at " << lowerHigh;
  }
  engine::SceneObject& InterfaceEffects() {
    engine::SceneObject* fx = Find(engine().uiRoot(), "FxUI");
    EXPECT_NE(fx, nullptr);
    return *fx;
  }
};

TEST_F(PlayScreenLayersTest, ABoxOverTheMainScreenCoversAndBlocksItsButtons) {
  BootReturningPlayer();
  TapNamed("Cat");  // announces a feature in a one-button box
  ASSERT_EQ(popUps().GetPopUpActiveCount(), 1);
  PopUp* box = LastPopUp();
  ASSERT_NE(box, nullptr);
  StepSeconds(0.5);
  ExpectAbove(*box, *play().menu, "the box over the bottom menu");
  ExpectAbove(*box, *play().Btn_Start, "the box over the start button");
  ExpectAbove(*box, *play().currency, "the box over the currency bar");

  // Touches on what lies under the box reach none of it.
  TapNamed("Btn_Start");
  StepSeconds(2);
  EXPECT_EQ(play().step, EGameStep::Ready) << "the start button took a touch through the box";
  TapNamed("Shop");
  TapNamed("Island");
  StepSeconds(0.5);
  EXPECT_EQ(popUps().GetPopUpActiveCount(), 1) << "a main button opened a second pop-up through the box";
}

TEST_F(PlayScreenLayersTest, TheClickRingOfAMenuButtonShowsAboveTheMenu) {
  BootReturningPlayer();
  engine::SceneObject* shop = Find(engine().uiRoot(), "Island");
  ASSERT_NE(shop, nullptr);
  const engine::Vec3 at = shop->position();
  engine().input().PushTouch(0, engine::TouchPhase::Began, engine().interfaceCamera().InterfaceToScreen({at.x, at.y}));
  Step();
  engine().input().PushTouch(0, engine::TouchPhase::Ended, engine().interfaceCamera().InterfaceToScreen({at.x, at.y}));
  Step(2);
  ExpectAbove(InterfaceEffects(), *play().menu, "the click ring over the menu button");
}

TEST_F(PlayScreenLayersTest, InPlayTheExitQuestionBlocksTheExtendButtonAndTheBars) {
  BootReturningPlayer();
  TapNamed("Btn_Start");
  StepUntil(EGameStep::Play);
  while (game().CardMgr->IsCardDrag()) Step();  // the deal
  ASSERT_EQ(play().step, EGameStep::Play);

  engine().input().PushKey(engine::Key::Back);
  Step();
  ASSERT_EQ(popUps().GetPopUpActiveCount(), 1) << "the exit question";
  StepSeconds(0.5);
  ExpectAbove(*LastPopUp(), *play().extendBtn, "the exit question over the extend button");
  ExpectAbove(*LastPopUp(), *play().time, "the exit question over the timer");
  TapNamed("extendBtn");
  StepSeconds(2);
  EXPECT_EQ(play().step, EGameStep::Play) << "the extend button folded the table under the box";
  EXPECT_FALSE(play().isChangeStep);
}

TEST_F(PlayScreenLayersTest, InPlayTheTablesFeltCoversTheDevelopButton) {
  BootReturningPlayer();
  UIDevelop& develop = *UIManager::instance().Develop;
  ASSERT_TRUE(develop.IsShown()) << "the button over the altar on the main screen";
  TapNamed("Btn_Start");
  StepUntil(EGameStep::Play);
  while (game().CardMgr->IsCardDrag()) Step();  // the deal
  ASSERT_EQ(play().step, EGameStep::Play);
  ASSERT_NE(game().CardMgr->tabloObj, nullptr);
  ExpectAbove(*game().CardMgr->tabloObj, develop, "the felt over the develop button");
}

// The tutorial's hand waits on the develop button from the won tutorial hand on: during the next
// hand it lies under the felt with the button, not over the cards at the screen's top.
TEST_F(PlayScreenLayersTest, InPlayTheFeltAlsoCoversTheTutorialsHandOnTheDevelopButton) {
  BootReturningPlayer();
  UIDevelop& develop = *UIManager::instance().Develop;
  auto hand = ResourcesManager::instance().LoadObject<engine::SceneObject>(TutorialManager::kPrefabFolder,
                                                                           TutorialManager::prefabs[2]);
  ASSERT_TRUE(hand);
  develop.pointer = hand.Instantiate(develop.collider);
  ASSERT_NE(develop.pointer, nullptr);
  TapNamed("Btn_Start");
  StepUntil(EGameStep::Play);
  while (game().CardMgr->IsCardDrag()) Step();  // the deal
  ASSERT_EQ(play().step, EGameStep::Play);
  ExpectAbove(*game().CardMgr->tabloObj, *develop.pointer, "the felt over the tutorial's hand");
}

TEST_F(PlayScreenLayersTest, TheClearPanelsEffectsShowAboveItAndTheExitQuestionAboveAll) {
  BootReturningPlayer();
  TapNamed("Btn_Start");
  StepUntil(EGameStep::Play);
  while (game().CardMgr->IsCardDrag()) Step();
  play().Play_StopGame();  // as the game options do
  // Into the pay-out: its floating amounts fly while the panel shows.
  const double end = engine().time().realtimeSinceStartup() + 6;
  bool sawEffects = false;
  while (engine().time().realtimeSinceStartup() < end && !sawEffects) {
    Step();
    if (play().step != EGameStep::Clear) continue;
    std::vector<const std::string*> names;
    DrawnNames(InterfaceEffects(), names);
    sawEffects = !names.empty() && play().gameClear->activeInHierarchy();
  }
  ASSERT_TRUE(sawEffects) << "no interface effect during the pay-out";
  ExpectAbove(InterfaceEffects(), *play().gameClear, "the pay-out's effects over the clear panel");

  StepSeconds(5);  // the pay-out ends; OK waits
  engine::SceneObject* ok = Find(engine().uiRoot(), "okBtn");
  ASSERT_NE(ok, nullptr);
  engine().input().PushKey(engine::Key::Back);
  Step();
  ASSERT_EQ(popUps().GetPopUpActiveCount(), 1);
  StepSeconds(0.5);
  PopUp* question = LastPopUp();
  ExpectAbove(*question, *play().gameClear, "the exit question over the clear panel");

  // The toast is drawn above the open pop-up.
  popUps().PopNoti("toast");
  Step();
  ExpectAbove(*popUps().noti, *question, "the toast over the exit question");

  // Under the question the OK button takes no touch; its Yes does.
  Tap(ok->position());
  StepSeconds(2);
  EXPECT_EQ(play().step, EGameStep::Clear) << "OK took a touch through the box";
  engine::SceneObject* yes = Find(*question, "Yes");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(engine().PickWidget({yes->position().x, yes->position().y}), yes) << "the box's Yes is not on top";
  Tap(yes->position());
  EXPECT_TRUE(engine().quitRequested()) << "Yes quits";
}

TEST_F(PlayScreenLayersTest, OnANarrowTallScreenTheBarsAndTheMenuFitTheWidth) {
  engine().SetScreenSize({540, 1200});  // 1080 x 2400 at half size
  BootReturningPlayer();
  const float half = UIManager::instance().Layout->width() / 2;
  ASSERT_FLOAT_EQ(half, 288);
  TapNamed("Btn_Start");
  StepUntil(EGameStep::Play);
  while (game().CardMgr->IsCardDrag()) Step();
  StepSeconds(1);

  const auto pill = [](engine::SceneObject* display) {
    return RectOf(*display->FindInChildren<engine::Sprite>());  // its back pill comes first
  };
  const WorldRect fish = pill(play().currency->fish), heart = pill(play().currency->heart);
  const WorldRect timer = pill(play().time), extend = RectOf(*play().extendBtn);
  for (const WorldRect& r : {fish, heart, timer, extend}) {
    EXPECT_GE(r.left, -half - 0.5f);
    EXPECT_LE(r.right, half + 0.5f);
    EXPECT_LE(r.top, 640.5f);
  }
  EXPECT_FALSE(timer.Overlaps(heart)) << "the timer pill overlaps the heart pill";
  EXPECT_FALSE(extend.Overlaps(heart) || extend.Overlaps(timer)) << "the extend button overlaps a pill";
  EXPECT_NEAR((extend.top + extend.bottom) / 2, (timer.top + timer.bottom) / 2, 0.5f) << "in the row of the bars";
  // The shown bars keep clear of the top row of cards (the stock sits in it).
  float rowTop = -1e9f;
  for (Card* c : game().CardMgr->ObjPool)
    if (c->activeInHierarchy() && c->cardImg->activeInHierarchy()) rowTop = std::max(rowTop, RectOf(*c->cardImg).top);
  ASSERT_GT(rowTop, -1e9f);
  for (const WorldRect& r : {fish, heart, timer}) EXPECT_GT(r.bottom, rowTop) << "a bar sits on the top row";
  // Laid out once for the 640-unit design and scaled by 0.9, the shown bar sits 50 design units
  // below the top plus a 40-unit notch; its 64-unit pill then reaches 640 - 40 - 18 x 0.9.
  EXPECT_NEAR(fish.top, 640 - 40 - 18 * 0.9f, 0.5f);

  const WorldRect menu = RectOf(*play().menu->FindInChildren<engine::Sprite>());
  EXPECT_NEAR(menu.left, -half, 0.5f) << "the bottom menu spans the width";
  EXPECT_NEAR(menu.right, half, 0.5f);
}

}  // namespace
