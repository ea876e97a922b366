/*
 * Plays the booted game through its interface: widgets are looked up by name in the live scene,
 * touched through the engine's input, and the outcome is read back from pop-ups, labels and player
 * data. Lookups try the topmost pop-up before the whole interface, and the tapping and closing
 * helpers build on them. Touches, notices and advertisements need frames to take effect, so these
 * helpers step the engine themselves. BootWith runs after SetUp, which has shortened the countdown
 * by then.
 */
#include "support/EconomyGame.h"

#include "engine/Widget.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/GameManager.h"
#include "services/AdPrimary.h"
#include "services/AdSecondary.h"
#include "services/AdvertisementManager.h"
#include "ui/PopUp.h"
#include "ui/PopUpManager.h"
#include "ui/UIBasicButton.h"
#include "ui/UIManager.h"

namespace testsupport {

namespace {

// Depth-first, so the first match in child order wins. An inactive node hides its whole subtree,
// and a widget of the right name that is neither a button nor has a collider is passed over while
// its children are still searched.
engine::Widget* FindIn(engine::SceneObject& node, const std::string& name) {
  if (!node.activeInHierarchy()) return nullptr;
  if (auto* w = dynamic_cast<engine::Widget*>(&node);
      w && node.name() == name && (dynamic_cast<UIBasicButton*>(w) || w->hasCollider()))
    return w;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (engine::Widget* found = FindIn(*node.child(i), name)) return found;
  return nullptr;
}

}  // namespace

void EconomyGame::SetUp() {
  TestGame::SetUp();
  engine().settings().SetNumber("ads.countdown", kCountdown);
}

void EconomyGame::BootWith(int64_t hearts) {
  // The player is saved and flushed before Boot, so that the start-up finds it. The hearts are
  // added to whatever LoadPlayerData left, not set.
  PlayerData& p = GameManager::instance().playerData;
  p.LoadPlayerData();
  p.SetTutorialStep(6);
  p.AddCurrency(ECurrency::Heart, hearts);
  p.SavePlayerData();
  engine().prefs().Flush();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  // The first start of the day brings the daily gift; out of the way for the tests.
  Step(20);
  CloseAllPopUps();
}

PlayerData& EconomyGame::player() {
  return GameManager::instance().playerData;
}

PopUpManager& EconomyGame::popUps() {
  return *UIManager::instance().PopUpMgr;
}

engine::Widget* EconomyGame::Find(const std::string& name) {
  // The topmost pop-up's buttons first: the one the finger reaches.
  if (PopUp* last = popUps().GetLastPopUp())
    if (engine::Widget* w = FindIn(*last, name)) return w;
  return FindIn(engine().uiRoot(), name);
}

// True means that the touch was sent, not that the widget reacted. Press and release each get
// their own frame, at the position the widget had before the press.
bool EconomyGame::Tap(const std::string& name) {
  engine::Widget* w = Find(name);
  if (!w) return false;
  const engine::Vec3 at = w->position();
  const engine::Vec2 px = engine().interfaceCamera().InterfaceToScreen({at.x, at.y});
  engine().input().PushTouch(0, engine::TouchPhase::Began, px);
  Step();
  engine().input().PushTouch(0, engine::TouchPhase::Ended, px);
  Step();
  return true;
}

bool EconomyGame::AdShowing() {
  AdvertisementManager& ads = AdvertisementManager::instance();
  return (ads.primary() && ads.primary()->network()->showing()) ||
         (ads.secondary() && ads.secondary()->network()->showing());
}

void EconomyGame::FinishAdvertisement() {
  // The limit of 600 steps keeps an advertisement that never ends from hanging the test; the
  // caller is not told when it is reached.
  for (int i = 0; i < 600 && (AdvertisementManager::instance().IsADShow() || AdShowing()); ++i) Step();
  Step(3);
}

bool EconomyGame::CloseAdvertisementEarly() {
  if (!AdShowing()) return false;
  const bool tapped = Tap("AdClose");
  FinishAdvertisement();
  return tapped;
}

PopUp* EconomyGame::Open(EPopUp kind) {
  PopUp* found = nullptr;
  // At equal depth the earlier one in the pool is kept.
  for (PopUp* p : popUps().pool)
    if (p->Is(kind) && p->Active() && (!found || p->Depth() > found->Depth())) found = p;
  return found;
}

void EconomyGame::CloseNotice() {
  Step(15);  // notices ignore taps for their first moments
  for (const char* name : {"Purchased_Close", "DecoPurchased_Close", "Daily_Close", "Yes"}) {
    PopUp* last = popUps().GetLastPopUp();
    if (last && FindIn(*last, name)) {
      Tap(name);
      Step(30);
      return;
    }
  }
}

bool EconomyGame::CloseAllPopUps() {
  // The order matters where a pop-up has several of these: "Yes" comes last, so a question
  // offering both "No" and "Yes" is declined, while a box with just "Yes" can still be closed.
  static const char* kCloses[] = {
      "Close",      "Daily_Close",   "Purchased_Close", "DecoPurchased_Close", "Purchase_No",
      "Explain_No", "Balloon_Close", "Stop_Close",      "Retry_Later",         "No",
      "Yes"};
  for (int round = 0; round < 20 && popUps().GetPopUpActiveCount() > 0; ++round) {
    Step(15);  // notices ignore taps for their first moments
    PopUp* last = popUps().GetLastPopUp();
    if (!last) break;
    bool tapped = false;
    for (const char* name : kCloses) {
      engine::Widget* w = FindIn(*last, name);
      if (w) {
        Tap(name);
        tapped = true;
        break;
      }
    }
    // With no known button to tap, the pop-up is closed directly; the 20 rounds bound the loop if
    // one stays open.
    if (!tapped) last->Close();
    Step(30);
  }
  return popUps().GetPopUpActiveCount() == 0;
}

namespace {

engine::SceneObject* FindNamed(engine::SceneObject* node, const std::string& name) {
  if (node->name() == name) return node;
  for (size_t i = 0; i < node->childCount(); ++i)
    if (engine::SceneObject* found = FindNamed(node->child(i), name)) return found;
  return nullptr;
}

}  // namespace

std::string EconomyGame::Text(engine::SceneObject* root, const std::string& name) {
  // "Cell_x/content": the first part anywhere under root, the rest as a path below it.
  const size_t slash = name.find('/');
  // For "Cell_x/content" the slash is at 6: "Cell_x" is searched at any depth, inactive nodes
  // included, then "content" is resolved from there. Without a slash the whole name is searched.
  engine::SceneObject* node = root ? FindNamed(root, name.substr(0, slash)) : nullptr;
  if (node && slash != std::string::npos) node = node->Find(name.substr(slash + 1));
  if (auto* own = dynamic_cast<engine::Label*>(node)) return own->text();
  auto* label = node ? node->FindInChildren<engine::Label>() : nullptr;
  return label ? label->text() : std::string("<none>");
}

int64_t EconomyGame::Hearts() {
  return player().GetCurrency(ECurrency::Heart);
}

}  // namespace testsupport
