/*
 * Drives the pop-up manager through a small UI scene and checks how pop-ups open, stack, close and
 * come back from the pool. Opening takes a free pooled instance of the kind or builds one from its
 * registered template, and gives it a depth above those already open. Closing runs over time, so
 * the tests step the clock before they look at the pool or the active count. Message boxes report
 * their result through a callback that the fixture collects, which lets a test tell an answered
 * box from one that was merely closed. The back key, the play timer's holds and the toast are
 * checked against the same manager.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "UiScene.h"
#include "engine/Localization.h"
#include "engine/PreferenceStore.h"
#include "engine/Widget.h"
#include "ui/PopNotification.h"
#include "ui/PopUp.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpShop.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"

namespace {

// A shop as far as the pop-up manager sees it: it counts how often its tabs are laid out.
class TestShop : public PopUpShop {
 public:
  int layouts = 0;
  // Replaces the real tab layout with a counter, so the tests can tell whether the manager asked
  // for a layout without building any shop content.
  void InitTab() override { ++layouts; }
};

class PopUpManagerTest : public uitest::UiScene {
 protected:
  // The base set-up comes first because it prepares the scene the template is registered in. The
  // factory makes a new TestShop on each call, which is why the tests may cast a pop-up of kind
  // Shop to TestShop.
  void SetUp() override {
    UiScene::SetUp();
    engine().templates().Register("Prefabs/PopUp/Shop", [] {
      auto shop = std::make_unique<TestShop>();
      shop->type = EPopUp::Shop;
      shop->AddChild<engine::Panel>("Panel");
      return shop;
    });
  }
  // Opens a message box whose callback appends to `answers`. An empty `no` gives the one-button
  // form.
  PopUpBox* Box(const std::string& content = "Text", const std::string& no = "No") {
    return popUps->OpenBox(content, "Yes", no, [this](bool yes) { answers.push_back(yes); });
  }
  // Close only starts the closing tween and the pop-up stays active meanwhile; half a second is
  // enough for it to finish and be free for reuse.
  void CloseAndSettle(PopUp* p) {
    p->Close();
    StepSeconds(0.5);
  }
  // One entry per callback, true for yes and false for no, so both the order and the number of
  // answers can be checked.
  std::vector<bool> answers;
};

TEST_F(PopUpManagerTest, EachNewPopUpIsDrawnAboveTheOpenOnes) {
  EXPECT_EQ(popUps->GetPopUpDepth(), 1000);
  PopUpBox* a = Box();
  PopUpBox* b = Box();
  PopUpBox* c = Box();
  StepSeconds(0.4);
  EXPECT_EQ(a->Depth(), 1000);
  // Depths start at 1000 and rise by 10 for each pop-up already open: 1000, 1010, 1020.
  EXPECT_EQ(b->Depth(), 1010);
  EXPECT_EQ(c->Depth(), 1020);
  EXPECT_EQ(popUps->GetLastPopUp(), c);
  EXPECT_EQ(a->cover->size(), ui->Layout->size() + engine::Vec2(50, 50)) << "the cover hides the whole screen";
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 3);
  // What is drawn follows: the upper box's window covers the lower ones.
  engine().BuildDrawList();
  // Draw commands hold a pointer to their widget's own sprite name, so comparing addresses tells
  // the two boxes apart even though their frames use the same sprite. The index for A is
  // overwritten on each match to end at its last command, while the one for C is kept from its
  // first.
  int lastFrameOfA = -1, firstFrameOfC = -1, i = 0;
  for (const auto& cmd : engine().lastDrawList().commands) {
    if (cmd.name == &static_cast<engine::Sprite*>(a->Find("Panel/Window/Frame"))->spriteName()) lastFrameOfA = i;
    if (cmd.name == &static_cast<engine::Sprite*>(c->Find("Panel/Window/Frame"))->spriteName() && firstFrameOfC < 0)
      firstFrameOfC = i;
    ++i;
  }
  EXPECT_LT(lastFrameOfA, firstFrameOfC);
}

TEST_F(PopUpManagerTest, BoxesStackThenTheFirstFreeOneIsReused) {
  PopUpBox* first = Box();
  PopUpBox* second = Box();
  EXPECT_NE(first, second) << "a kind that is open gets a second instance";
  // Closed in the reverse of the opening order. That the next Box() still returns `first` shows
  // that reuse follows the order in the pool, not which box closed last.
  CloseAndSettle(second);
  CloseAndSettle(first);
  EXPECT_EQ(popUps->pool.size(), 2u);
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 0);
  EXPECT_EQ(Box(), first);
  EXPECT_EQ(Box(), second);
  EXPECT_EQ(popUps->pool.size(), 2u);
  EXPECT_EQ(first->Depth(), 1000) << "depths start again once everything closed";
}

TEST_F(PopUpManagerTest, AClosedShopIsNotOpenThoughItStaysPooled) {
  PopUp* shop = popUps->OpenPopUp(EPopUp::Shop, {});
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(popUps->IsOpen(EPopUp::Shop));
  CloseAndSettle(shop);
  EXPECT_FALSE(popUps->IsOpen(EPopUp::Shop));
  EXPECT_EQ(popUps->pool.size(), 1u);
  EXPECT_FALSE(shop->activeSelf()) << "hidden, back in the pool";
}

TEST_F(PopUpManagerTest, TheHeartShopSwitchesAnOpenShopInsteadOfOpeningAnother) {
  auto* shop = static_cast<TestShop*>(popUps->OpenPopUp(EPopUp::Shop, {EShopTab::Item}));
  // Puts the shop in a known state: on the Item tab, with layouts made while opening not counted.
  // The first OpenHeartShop then brings the count to 1, and the second leaves it there.
  shop->selected = EShopTab::Item;
  shop->layouts = 0;
  EXPECT_EQ(popUps->OpenHeartShop(), shop);
  EXPECT_EQ(shop->selected, EShopTab::Heart);
  EXPECT_EQ(shop->layouts, 1);
  EXPECT_EQ(popUps->pool.size(), 1u);
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 1);
  EXPECT_EQ(popUps->OpenHeartShop(), shop);
  EXPECT_EQ(shop->layouts, 1) << "already on Heart: nothing to lay out";
  CloseAndSettle(shop);
  // With no shop open, a shop opens.
  EXPECT_EQ(popUps->OpenHeartShop(), shop);
  EXPECT_TRUE(popUps->IsOpen(EPopUp::Shop));
}

TEST_F(PopUpManagerTest, AOneButtonBoxShowsOneCentredButtonAndAnswersOnce) {
  PopUpBox* box = Box("Only one", "");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->noObj->activeSelf());
  EXPECT_EQ(box->yesObj->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(box->labelContent->text(), "Only one");
  StepSeconds(0.4);  // opened
  auto* yes = static_cast<UILabelButton*>(box->yesObj);
  Tap(Centre(yes));
  Tap(Centre(yes));  // a second tap while it closes
  StepSeconds(0.5);
  // Two taps, yet a single answer: the box must ignore its buttons once it has begun to close.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(box->Active());
  // Two buttons: yes to the right of the centre, no shown.
  box = Box("Two", "No");
  EXPECT_TRUE(box->noObj->activeSelf());
  // The closed box is reused, so the Yes button that the one-button form moved to the centre has
  // to be put back at x = 90.
  EXPECT_EQ(box->yesObj->localPosition(), engine::Vec3(90, 0, 0));
  StepSeconds(0.4);
  Tap(Centre(box->noObj));
  StepSeconds(0.5);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(PopUpManagerTest, OpeningPlaysItsSoundAndHoldsThePlayTimerUntilCleared) {
  PopUpBox* box = Box();
  EXPECT_EQ(timer->holds, 1);
  EXPECT_EQ(timer->releases, 0);
  const auto& pool = SoundManager::instance().AudioPool;
  bool pop = false;
  // Looks through the whole pool, since other sounds may be playing too; one player in use with
  // the Pop clip is enough.
  for (PlaySound* p : pool) pop |= p->IsUse() && p->clip() == SoundManager::instance().Clip(ESound_FX::Pop);
  EXPECT_TRUE(pop) << "the pop-up's opening sound";
  CloseAndSettle(box);
  // Each hold is paired with one release, here once the box has finished closing.
  EXPECT_EQ(timer->releases, 1);
}

TEST_F(PopUpManagerTest, TheBoxScalesInWithAnOvershootAndBackOut) {
  PopUpBox* box = Box();
  auto* window = box->Find("Panel/Window");
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    // The overshoot lasts only a few steps, so the peak is gathered at each step rather than read
    // at the end.
    largest = std::max(largest, window->localScale().x);
  }
  EXPECT_GT(largest, 1.02f) << "a slight overshoot";
  EXPECT_LT(largest, 1.15f);
  EXPECT_FLOAT_EQ(window->localScale().x, 1.0f) << "settled after a quarter second";
  box->Close();
  // Few enough steps to catch the box midway: already shrinking, but still active.
  Step(12);
  EXPECT_LT(window->localScale().x, 0.95f) << "closing runs the tween back";
  EXPECT_TRUE(box->Active()) << "still open while it closes";
}

TEST_F(PopUpManagerTest, ClearAllClosesEverythingAtOnceWithoutAnswering) {
  Box();
  Box();
  popUps->OpenPopUp(EPopUp::Shop, {});
  popUps->ClearAllPopup();
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 0);
  EXPECT_EQ(popUps->GetLastPopUp(), nullptr);
  EXPECT_TRUE(answers.empty());
  // One release for each of the two boxes and the shop. No step is taken after clearing, so none
  // of this may wait for a closing tween.
  EXPECT_EQ(timer->releases, 3);
}

TEST_F(PopUpManagerTest, RefreshPopUpsRelabelsOpenPopUpsInTheNewLanguage) {
  PopUpBox* box = Box();
  PopUpBox* except = Box();
  box->labelContent->SetLocalize("Cloud_NoData");
  except->labelContent->SetLocalize("Cloud_NoData");
  const std::string english = box->labelContent->text();
  // Selecting the language alone does not change texts already shown; `except` keeping its English
  // text proves that the relabelling comes from RefreshPopUps.
  LanguageTables::Select(engine(), ELanguage::Korea);
  popUps->RefreshPopUps(except);
  EXPECT_NE(box->labelContent->text(), english);
  EXPECT_EQ(box->labelContent->text(), engine().localization().Get("Cloud_NoData"));
  EXPECT_EQ(except->labelContent->text(), english) << "the caller is left alone";
  EXPECT_TRUE(box->Active());
}

TEST_F(PopUpManagerTest, ABoxTemplateThatIsNoMessageBoxOpensNothing) {
  // Replaces the box template with a plain PopUp that claims the kind Box. No box has been opened
  // yet, so the pool holds none to reuse and the manager has to build from this template.
  engine().templates().Register("Prefabs/PopUp/Box", [] {
    auto p = std::make_unique<PopUp>();
    p->type = EPopUp::Box;
    return p;
  });
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 0);
  // A kind without a template opens nothing either, and says so.
  EXPECT_EQ(popUps->OpenPopUp(EPopUp::None, {}), nullptr);
  EXPECT_TRUE(logs.Contains("Load Error (Prefabs/PopUp/None)"));
}

// --- the back key ---------------------------------------------------------------------------

TEST_F(PopUpManagerTest, BackDuringInitialisationDoesNothing) {
  // The step stays at Initialize for both presses: the first must not bring up the question to
  // leave, the second must not close the open box.
  gamePlay->step = EGameStep::Initialize;
  PressBack();
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 0);
  Box();
  PressBack();
  StepSeconds(0.5);
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 1);
}

TEST_F(PopUpManagerTest, BackClosesOnlyTheUpperPopUpWithoutAnswering) {
  PopUpBox* lower = Box("lower");
  PopUpBox* upper = Box("upper");
  PressBack();
  StepSeconds(0.5);
  EXPECT_FALSE(upper->Active());
  EXPECT_TRUE(lower->Active());
  // Tapping No would have added false here; closing by the back key runs no callback.
  EXPECT_TRUE(answers.empty()) << "the back key does not answer";
}

TEST_F(PopUpManagerTest, BackWithNothingOpenAsksToLeaveAndYesQuits) {
  PressBack();
  PopUp* last = popUps->GetLastPopUp();
  ASSERT_NE(last, nullptr);
  auto* box = dynamic_cast<PopUpBox*>(last);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelContent->text(), engine().localization().Get("Exit_Explain"));
  EXPECT_EQ(box->labelYes->text(), "Yes");
  EXPECT_EQ(box->labelNo->text(), "No");
  PressBack();  // back again closes the question
  StepSeconds(0.5);
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_EQ(popUps->GetPopUpActiveCount(), 0);
  // With the earlier question closed, a further press asks again; the wait lets the box open
  // before Yes is tapped.
  PressBack();
  StepSeconds(0.4);
  Tap(Centre(box->yesObj));
  EXPECT_TRUE(engine().quitRequested());
}

// The question does not promise a saved game while saves fail to reach the disk.
TEST_F(PopUpManagerTest, TheQuestionToLeaveSaysWhenTheLatestProgressIsNotSaved) {
  engine::PreferenceStore& store = engine().prefs();
  // Opens the question with one back press, reads its text and closes it with a second, so each
  // call starts and ends with nothing open. The placeholder text makes a missing box show up as a
  // readable mismatch.
  auto question = [this] {
    PressBack();
    auto* box = dynamic_cast<PopUpBox*>(popUps->GetLastPopUp());
    const std::string text = box ? box->labelContent->text() : std::string("(no box)");
    PressBack();
    StepSeconds(0.5);
    return text;
  };
  const std::string saved = engine().localization().Get("Exit_Explain");
  const std::string notSaved = engine().localization().Get("Exit_Explain_NotSaved");
  ASSERT_NE(saved, notSaved);
  EXPECT_EQ(question(), saved);
  // A full disk: the flush fails.
  store.SetFileCalls({[](int, const void*, size_t) -> ssize_t {
                        // Behaves like a write on a full disk: errno is set and -1 returned.
                        errno = ENOSPC;
                        return -1;
                      },
                      nullptr});
  store.SetString("probe", "1");
  ASSERT_FALSE(store.Flush());
  EXPECT_EQ(question(), notSaved);
  // Room again: the next flush comes through.
  store.SetFileCalls({});
  // No new value is set before this flush; its success alone brings back the usual text.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(question(), saved);
}

// --- the toast ------------------------------------------------------------------------------

TEST_F(PopUpManagerTest, TheToastShowsForItsTimeAndASecondOneRestartsIt) {
  PopNotification* toast = popUps->noti;
  ASSERT_NE(toast, nullptr);
  EXPECT_FALSE(toast->showing()) << "prepared hidden at start";
  popUps->PopNoti("first");
  EXPECT_TRUE(toast->showing());
  StepSeconds(1.0);
  popUps->PopNoti("second");
  EXPECT_EQ(toast->label->text(), "second");
  StepSeconds(1.0);
  // At 2.0 seconds from the first text and 1.0 from the second. The toast is gone by 1.6 seconds
  // after a text, as the check at 2.6 shows, so without a restart it would already be hidden here.
  EXPECT_TRUE(toast->showing()) << "the wait restarted with the second text";
  StepSeconds(0.6);
  EXPECT_FALSE(toast->showing());
  // It fades in and out over its time, fully visible in between.
  popUps->PopNoti("third");
  auto* noti = static_cast<engine::Visual*>(toast->NotiObj);
  Step();
  // One step into the fade-in the toast is still less than half visible; 0.7 seconds later it has
  // reached full alpha and not yet begun to fade out.
  EXPECT_LT(noti->alpha(), 0.5f);
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(noti->alpha(), 1.0f);
}

}  // namespace
