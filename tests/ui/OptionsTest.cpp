// The option pop-ups in the real game: the switches take effect at once and
// are kept; a language switch relabels every open pop-up; the game options
// replay, deal anew and stop a hand through their buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsGame.h"
#include "audiovisual/SoundManager.h"
#include "data/LocalDataManager.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/platform/BrowserService.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/UiAddPoint.h"
#include "ui/PopNotification.h"
#include "ui/PopUpGameOption.h"
#include "ui/PopUpHowToPlay.h"
#include "ui/PopUpMainOption.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UISwitchButton.h"

namespace {

using optionstest::OptionsGame;

// Null when the first object named "Title" is not a fixed-size label or there is none. Hidden
// objects count too, so a title is found whether or not its pop-up is shown.
UILabelFixedSize* Title(engine::SceneObject& popUp) {
  return dynamic_cast<UILabelFixedSize*>(optionstest::Find(popUp, "Title"));
}

// What the player keeps: the basic record as the store holds it now.
BasicData Stored() {
  // Read through LocalDataManager and not through PlayerData, so a switch that changed only the
  // player's copy in memory would fail the tests.
  BasicData basic;
  LocalDataManager::instance().BasicData_Get(basic);
  return basic;
}

// Every card of the table by pile, bottom first, the stock and waste
// included, with whether it lies face up.
std::vector<std::vector<int>> Deal(CardManager& table) {
  std::vector<std::vector<int>> piles;
  for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f) {
    // Each field gets an entry even when it holds no cards, so a pile's place in the result is its
    // EField value.
    std::vector<int> pile;
    // Number and face go into one int: card 12 gives 25 face up and 24 face down. Turning a card
    // over therefore changes the result just as moving it does.
    for (const Card* c : table.GetCardList(static_cast<EField>(f)))
      pile.push_back(static_cast<int>(c->GetCardNum()) * 2 + c->IsOpen());
    piles.push_back(pile);
  }
  return piles;
}

class OptionsTest : public OptionsGame {};

TEST_F(OptionsTest, TheSwitchesTakeEffectAtOnceAndAreKept) {
  BootReturningPlayer();
  TapButton("Option");
  auto* options = Open<PopUpMainOption>(EPopUp::Option_main);
  ASSERT_NE(options, nullptr);
  SoundManager& sound = SoundManager::instance();
  ASSERT_NE(sound.sound_BGM, nullptr) << "the music plays";
  ASSERT_GT(sound.sound_BGM->volume(), 0);

  // Ties a button's widget name to the getter of the live setting and to the field of the stored
  // record, so one loop can check both sides of a switch.
  struct Case {
    const char* button;
    bool (PlayerData::*setting)() const;
    bool BasicData::*stored;
  };
  const Case cases[] = {{"BG_Sound", &PlayerData::BG_Sound, &BasicData::BG_Sound},
                        {"FX_Sound", &PlayerData::FX_Sound, &BasicData::FX_Sound},
                        {"Hint", &PlayerData::Hint, &BasicData::Hint}};
  for (const Case& c : cases) {
    // The tap flips the switch, so the checks for "off" below mean something only if it starts out
    // on.
    ASSERT_TRUE((player().*c.setting)()) << c.button << " is on for a new player";
    TapButton(c.button);
    EXPECT_FALSE((player().*c.setting)()) << c.button;
    EXPECT_FALSE(Stored().*c.stored) << c.button << " off is kept in the store";
    auto* sw = dynamic_cast<UISwitchButton*>(optionstest::FindButton(*options, c.button));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->Img->spriteName(), sw->Off_SpriteName) << c.button;
  }
  EXPECT_EQ(sound.sound_BGM->volume(), 0) << "the music is silent at once";
  EXPECT_EQ(sound.EffectsVolume(), 0);

  // Only the music goes back on. The effects and the hint stay off, which gives the reopened
  // pop-up both states to show.
  TapButton("BG_Sound");
  EXPECT_EQ(sound.sound_BGM->volume(), SoundManager::kMusicVolume) << "and back at once";
  EXPECT_TRUE(Stored().BG_Sound);

  // Opened again, the switches show what was kept.
  TapButton("BtnClose");
  ASSERT_FALSE(popUps().IsOpen(EPopUp::Option_main));
  TapButton("Option");
  // Fetched again instead of reusing the old pointer, since Open also checks that the pop-up is
  // really shown.
  options = Open<PopUpMainOption>(EPopUp::Option_main);
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->BG_Sound->Switch);
  EXPECT_FALSE(options->FX_Sound->Switch);
  EXPECT_FALSE(options->Hint->Switch);
}

TEST_F(OptionsTest, ALanguageSwitchRelabelsEveryOpenPopUpAtOnce) {
  BootReturningPlayer();
  ASSERT_EQ(player().Language(), ELanguage::English);
  // The guide under the main options (as the first tutorial leaves it), then the language choice on top.
  auto* guide = dynamic_cast<PopUpHowToPlay*>(popUps().OpenPopUp(EPopUp::HowToPlay));
  ASSERT_NE(guide, nullptr);
  // Steps count from 0, so this is the second page. A page other than the first lets the test see
  // whether relabelling throws the guide back to its start.
  guide->ChangeStep(1);
  auto* options = dynamic_cast<PopUpMainOption*>(popUps().OpenPopUp(EPopUp::Option_main));
  ASSERT_NE(options, nullptr);
  StepSeconds(0.5);
  TapButton("Language");
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Language));
  ASSERT_EQ(popUps().GetPopUpActiveCount(), 3);
  EXPECT_FALSE(options->Privacy->activeSelf());

  struct Case {
    const char* button;
    ELanguage language;
    const char* title;
    const char* guidePage;
    const char* guideNext;
    bool privacy;
    float linksY, height;
  };
  // Korean comes first because the player starts in English; the second case then goes back, so
  // the layout is checked in both directions. With the privacy button hidden the panel is 190
  // lower (1850 to 1660) and the links sit 95 higher (-475 to -380).
  const Case cases[] = {
      {"Korea", ELanguage::Korea, "옵션", "카드는 빨강과 검정을", "다음", true, -475, 1850},
      {"English", ELanguage::English, "Options", "Stack cards in descending order", "Next", false, -380, 1660},
  };
  for (const Case& c : cases) {
    // The first case finds the language choice still open from above; choosing closes it, so the
    // second has to open it again.
    if (!popUps().IsOpen(EPopUp::Language)) TapButton("Language");
    TapButton(c.button);
    EXPECT_FALSE(popUps().IsOpen(EPopUp::Language)) << c.button << ": the choice closes";
    EXPECT_EQ(popUps().GetPopUpActiveCount(), 2) << c.button;
    EXPECT_EQ(player().Language(), c.language);
    EXPECT_EQ(Stored().Language, c.language) << "the choice is kept";
    ASSERT_TRUE(options->Active());
    EXPECT_EQ(Title(*options)->text(), c.title);
    // The expected text is looked up in the table selected by now, so a label left in the former
    // language does not match.
    EXPECT_EQ(options->OpenCardCount->label->text(), engine().localization().Get("OneCard"));
    EXPECT_EQ(options->HowToPlay->label->text(), engine().localization().Get("HowToPlay"));
    EXPECT_EQ(options->Privacy->activeSelf(), c.privacy) << c.button;
    EXPECT_EQ(options->OtherGames->localPosition().y, c.linksY);
    EXPECT_EQ(options->Review->localPosition().y, c.linksY);
    EXPECT_EQ(options->BG.front()->height(), c.height);
    ASSERT_TRUE(guide->Active());
    EXPECT_EQ(guide->step, 1) << "the guide keeps its page";
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with guidePage; the rest of the page's wording may change freely.
    EXPECT_EQ(guide->shortLabel->text().rfind(c.guidePage, 0), 0u) << guide->shortLabel->text();
    EXPECT_EQ(guide->BtnNext->label->text(), c.guideNext);
    EXPECT_TRUE(play().Btn_Start->activeSelf()) << "the start button is shown again";
  }
}

TEST_F(OptionsTest, ReplayKeepsTheDealAndTheStreakANewHandDealsAnew) {
  // A streak of 3 gives the replay something to lose, and is what would bring up the question that
  // must not appear.
  BootReturningPlayer(3);
  StartHand();
  CardManager& table = *play().gameBoard;
  const auto dealt = Deal(table);
  TapAt(table.BagDeck->position());  // a card turned over: the replay must undo it
  Step(30);
  // Makes sure the tap really changed the table; otherwise the later comparison with the first
  // deal would hold without any replay.
  ASSERT_NE(Deal(table), dealt);

  TapButton("BtnGameOption");
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_game));
  TapButton("Retry");
  StepSeconds(2);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Option_game));
  EXPECT_FALSE(popUps().IsOpen(EPopUp::StopBox)) << "a replay never asks about the streak";
  EXPECT_EQ(Deal(table), dealt) << "the same deal again";
  EXPECT_EQ(player().Wins(), 3);
  EXPECT_EQ(table.GetCardPoint(), 0);

  // The replay left the streak at 3, so it is cleared here by hand; with it the new hand would
  // wait behind a question box.
  player().SetWins(0);  // without a streak a new hand needs no question
  TapButton("BtnGameOption");
  TapButton("NewGame");
  StepSeconds(2);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Option_game));
  EXPECT_EQ(play().step, EGameStep::Play);
  EXPECT_NE(Deal(table), dealt) << "a new deal at once";
}

TEST_F(OptionsTest, StoppingAHandPaysItsPointsWithoutTimeBonusAndOkDealsTheNext) {
  BootReturningPlayer();
  StartHand();
  CardManager& table = *play().gameBoard;
  const auto dealt = Deal(table);
  // Set directly so that the pay-out is a known sum: the fish must rise by exactly 37, and a bonus
  // on top would show.
  table.cardPoint = 37;  // the points of the moves so far
  const int64_t fishBefore = player().GetCurrency(ECurrency::Fish);

  TapButton("BtnGameOption");
  TapButton("EndGame");
  StepUntil(EGameStep::Clear);
  ASSERT_EQ(play().step, EGameStep::Clear);
  UIGameClear& clear = *play().gameClear;
  // Waits at most 600 frames for the pay-out to finish. The bound turns a button that never
  // appears into a failed assert instead of an endless loop.
  for (int i = 0; i < 600 && !clear.okBtn->activeSelf(); ++i) Step();
  ASSERT_TRUE(clear.okBtn->activeSelf()) << "the pay-out ends with OK";
  EXPECT_EQ(clear.headline->text(), engine().localization().Get("Clear_Title_Over"));
  EXPECT_EQ(clear.AddPoints[0]->addPoint, 0) << "no speed bonus for a stopped hand";
  EXPECT_EQ(player().GetCurrency(ECurrency::Fish), fishBefore + 37);
  EXPECT_EQ(player().Wins(), 0) << "stopping never raises the streak";

  TapButton("okBtn");
  // StepUntil gives up quietly after 15 seconds, so the step is checked again below.
  StepUntil(EGameStep::Play);
  StepSeconds(1);
  EXPECT_EQ(play().step, EGameStep::Play);
  EXPECT_EQ(Deal(table).size(), dealt.size());
  EXPECT_NE(Deal(table), dealt) << "the next hand";
  EXPECT_EQ(table.GetCardPoint(), 0);
  // Compared with the balance from before the stop, so a second pay-out on OK or at the next deal
  // would give 74 instead of 37.
  EXPECT_EQ(player().GetCurrency(ECurrency::Fish), fishBefore + 37) << "paid once";
}

TEST_F(OptionsTest, TheGuideGoesPageByPageAndNextOnTheLastClosesIt) {
  BootReturningPlayer();
  TapButton("Option");
  TapButton("HowToPlay");
  auto* guide = Open<PopUpHowToPlay>(EPopUp::HowToPlay);
  ASSERT_NE(guide, nullptr);
  // Touches the place directly, because TapButton looks only for shown buttons and would fail on
  // this hidden one.
  TapAt(guide->BtnBefore->position());  // hidden on the first page: the touch reaches nothing
  EXPECT_EQ(guide->step, 0);
  for (int page = 0; page < PopUpHowToPlay::kPageCount; ++page) {
    ASSERT_EQ(guide->step, page);
    // Pages 1 to 4 have a picture with the short text; the first page and page 5 have the long
    // text alone.
    const bool picture = page >= 1 && page <= 4;
    EXPECT_EQ(guide->BtnBefore->activeSelf(), page != 0) << "page " << page;
    EXPECT_EQ(guide->shortImg->activeSelf(), picture) << "page " << page;
    EXPECT_EQ(guide->longLabel->activeSelf(), !picture) << "page " << page;
    // Picture i belongs to page i + 1: page 1 shows Imgs[0] and page 4 shows Imgs[3]. On page 0
    // the index would be -1, so none may be shown.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(guide->Imgs[i]->activeInHierarchy(), i == page - 1) << "page " << page;
    EXPECT_EQ(guide->imgExplain->activeInHierarchy(), page == 1) << "page " << page;
    const UILabelFixedSize* text = picture ? guide->shortLabel : guide->longLabel;
    EXPECT_EQ(text->text(), engine().localization().Get("HowToPlay_" + std::to_string(page + 1)));
    EXPECT_EQ(guide->BtnNext->label->text(), engine().localization().Get(page == 5 ? "Close" : "Next"));
    for (int i = 0; i < PopUpHowToPlay::kPageCount; ++i)
      EXPECT_EQ(guide->Cercle[i]->spriteName(), i == page ? "bg1" : "bg3") << "page " << page;
    // The step back leaves the guide on page 1, so two taps on next follow, 1 to 2 and 2 to 3, to
    // be on the page the loop expects in its next round.
    if (page == 2) {  // one step back and on again
      TapButton("BtnBefore");
      EXPECT_EQ(guide->step, 1);
    }
    TapButton("BtnNext");
    if (page == 2) TapButton("BtnNext");
  }
  EXPECT_FALSE(popUps().IsOpen(EPopUp::HowToPlay)) << "next on the last page closes the guide";
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Option_main)) << "the options stay";
}

TEST_F(OptionsTest, TheMainOptionsLinksOpenInTheBrowserAndTheServicesButtonsReachTheirScreens) {
  BootReturningPlayer();
  TapButton("Option");
  struct Link {
    const char* button;
    const char* setting;
  };
  for (const Link& l : {Link{"FacebookPage", "links.FacebookPage"}, Link{"OtherGames", "links.OskavoUrl"},
                        Link{"Review", "links.GameUrl"}}) {
    // The count belongs to the class and not to one object, so it may already stand above zero;
    // only the rise by one from this tap matters.
    const int before = engine::platform::BrowserService::openedCount();
    TapButton(l.button);
    EXPECT_EQ(engine::platform::BrowserService::openedCount(), before + 1) << l.button;
    EXPECT_EQ(engine::platform::BrowserService::lastOpened(), engine().settings().GetString(l.setting)) << l.button;
  }
  EXPECT_TRUE(player().LoginData().Review) << "no more review requests after a development step";

  // Created after the links, so the count at the end covers only the taps on the service buttons.
  testsupport::LogCapture log;
  struct Service {
    const char* button;
    EPopUp screen;
  };
  for (const Service& s :
       {Service{"Ranking", EPopUp::Leaderboard}, Service{"Save", EPopUp::Box}, Service{"Load", EPopUp::Box}}) {
    // Hidden first, or a toast left from an earlier tap would be blamed on this button.
    popUps().noti->NotiObj->SetActive(false);
    TapButton(s.button);
    EXPECT_TRUE(popUps().IsOpen(s.screen)) << s.button;
    EXPECT_FALSE(popUps().noti->NotiObj->activeSelf()) << s.button << " shows no toast";
    // Closes whatever the button opened, top-most first, until the main options are on top again,
    // since TapButton looks in the top-most pop-up first. The half second gives each closing tween
    // time to end before the top is asked for again.
    while (popUps().GetLastPopUp() && !popUps().GetLastPopUp()->Is(EPopUp::Option_main)) {
      popUps().GetLastPopUp()->Close();
      StepSeconds(0.5);
    }
  }
  EXPECT_EQ(log.Count("not available in this build yet"), 0);
  EXPECT_TRUE(popUps().IsOpen(EPopUp::Option_main));
}

TEST_F(OptionsTest, LeavingTheHandIsRefusedWhileTheTableMovesCards) {
  BootReturningPlayer();
  StartHand();
  CardManager& table = *play().gameBoard;
  // Opened before the shuffle starts, so that its buttons can be tapped while the cards are still
  // in flight.
  TapButton("BtnGameOption");
  ASSERT_TRUE(table.UseSkill(ECardSkill::Shuffle));
  ASSERT_TRUE(table.IsRoutineRunning()) << "the shuffle's cards are flying";
  // All three ways out must be refused alike: the options stay open, the notice shows and the hand
  // stays in play. The notice is hidden before each tap so that each button has to raise its own.
  for (const char* button : {"Retry", "NewGame", "EndGame"}) {
    popUps().noti->NotiObj->SetActive(false);
    TapButton(button);
    EXPECT_TRUE(popUps().IsOpen(EPopUp::Option_game)) << button;
    EXPECT_TRUE(popUps().noti->NotiObj->activeSelf()) << button << " is refused with the notice";
    EXPECT_EQ(play().step, EGameStep::Play) << button;
  }
  for (int i = 0; i < 600 && table.IsRoutineRunning(); ++i) Step();
  ASSERT_FALSE(table.IsRoutineRunning());
  // Taken only once the cards rest. The replay must change this layout, which shows that it ran
  // and did not leave the shuffled table as it was.
  const auto shuffled = Deal(table);
  TapButton("Retry");
  StepSeconds(2);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::Option_game)) << "once the cards rest, the replay runs";
  EXPECT_NE(Deal(table), shuffled);
}

TEST_F(OptionsTest, DrawingThreeFromTheGameOptionsKeepsTheHandAndTheNextHandDrawsThree) {
  BootReturningPlayer();
  StartHand();
  CardManager& table = *play().gameBoard;
  ASSERT_EQ(table.BagDeck->OpenCount, 1);
  TapButton("BtnGameOption");
  auto* options = Open<PopUpGameOption>(EPopUp::Option_game);
  ASSERT_NE(options, nullptr);
  // Taken before the switch, to show that changing the draw count moves no card of the hand in
  // play.
  const auto dealt = Deal(table);
  TapButton("OpenCardCount");
  EXPECT_TRUE(player().ThreeCard());
  EXPECT_TRUE(Stored().ThreeCard);
  EXPECT_EQ(options->OpenCardCount->label->text(), engine().localization().Get("ThreeCard"));
  // Not now: the back key closes the replay question without an answer.
  if (popUps().IsOpen(EPopUp::RetryBox)) {
    engine().input().PushKey(engine::Key::Back);
    StepSeconds(0.5);
  }
  ASSERT_TRUE(options->Active()) << "the options stay for a later replay";
  // The setting and the stock's OpenCount are separate: the tap changes the setting at once, while
  // the stock takes it over only with a new deal.
  EXPECT_EQ(table.BagDeck->OpenCount, 1) << "the hand in play keeps drawing one";
  EXPECT_EQ(Deal(table), dealt);

  // This player was booted with no streak, so the new hand is dealt without a question.
  TapButton("NewGame");
  StepSeconds(2);
  EXPECT_EQ(table.BagDeck->OpenCount, 3) << "the next hand draws three";
}

}  // namespace

// Every shown fixed-size label whose text is wider than its room, or squeezed
// narrower than it needs, as "name: shown width / room"; the squeeze must fit
// from the first opening on.
void Misfits(const engine::SceneObject& node, std::vector<std::string>& out) {
  // Skips the whole subtree of a hidden object, so labels in closed pop-ups are not measured.
  if (!node.activeInHierarchy()) return;
  if (auto* l = dynamic_cast<const UILabelFixedSize*>(&node); l && l->FixedWidth > 0 && l->label) {
    const float room = static_cast<float>(l->FixedWidth);
    // The squeeze is the label's present x scale relative to its starting one, so a label that
    // starts at 0.5 and now stands at 0.4 is squeezed to 0.8.
    const float squeeze = l->label->localScale().x / l->startScale.x;
    const float shown = l->label->printedSize().x * squeeze;
    // Half a unit is allowed for rounding. A 300 wide text in a room of 240 is right at a squeeze
    // of 0.8, which shows 240; at 0.9 it shows 270 and sticks out, and at 0.7 it shows 210 and is
    // narrower than needed. An unsqueezed text may be shorter than its room.
    if (shown > room + 0.5f || (squeeze < 0.999f && shown < room - 0.5f))
      out.push_back(l->name() + ": " + std::to_string(shown) + " / " + std::to_string(l->FixedWidth));
  }
  for (size_t i = 0; i < node.childCount(); ++i) Misfits(*node.child(i), out);
}

// Each option pop-up is opened just once and measured right after, because a width worked out too
// late would be wrong on the first opening and could be right on the next. The walk starts at the
// UI root, so shown labels outside the pop-up are measured too.
TEST_F(OptionsTest, FixedSizeLabelsFitTheirRoomOnTheFirstOpening) {
  BootReturningPlayer();
  std::vector<std::string> misfits;
  TapButton("Option");
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_main));
  Misfits(engine().uiRoot(), misfits);
  EXPECT_TRUE(misfits.empty()) << "main options: " << ::testing::PrintToString(misfits);
  TapButton("BtnClose");
  StartHand();
  TapButton("BtnGameOption");
  ASSERT_TRUE(popUps().IsOpen(EPopUp::Option_game));
  Misfits(engine().uiRoot(), misfits);
  EXPECT_TRUE(misfits.empty()) << "game options: " << ::testing::PrintToString(misfits);
}
