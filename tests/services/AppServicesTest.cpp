// The app's services in the running game: the update check at the start, the
// first advertising network's bounded start-up wait, the review request, the
// reminders that bring the player back, and the back key during an
// advertisement.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "core/GameDefine.h"
#include "engine/LocalClock.h"
#include "engine/Localization.h"
#include "engine/Widget.h"
#include "engine/platform/BrowserService.h"
#include "engine/platform/NotificationService.h"
#include "game/GameManager.h"
#include "services/AdvertisementManager.h"
#include "services/LocalNotification.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"
#include "ui/UIDownload.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"

namespace {

using engine::platform::NotificationService;

// Runs the whole game and observes its services from outside, through the start-up bar, the log,
// the stored reminder file and the pop-ups. Settings that steer the start-up must be in place
// before Boot, because the services act on them while starting.
class AppServicesTest : public testsupport::EconomyGame {
 protected:
  UIDownload& Bar() { return *UIManager::instance().Intro->Download; }
  std::string BarText() { return Bar().label->text(); }
  // The reminders as the next start would read them.
  nlohmann::json StoredReminders() {
    std::ifstream in(std::filesystem::path(dataDir()) / NotificationService::kFileName);
    // A missing file gives a null value, and the parse below reports broken text as a discarded
    // value instead of throwing. Either one then fails the test's own checks.
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
  }
  void SaveReturningPlayer() {
    PlayerData& p = GameManager::instance().playerData;
    // The record is loaded before it is changed so that saving writes a complete one. All of this
    // has to happen before Boot, which goes on from the saved data.
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SavePlayerData();
    engine().prefs().Flush();
  }
  NotificationService& Notifications() { return *LocalNotification::instance().manager; }
  // Each due time after `start`, in days, by reminder id.
  std::vector<std::pair<int, double>> PendingDays(int64_t start) {
    // The difference is turned into a double before dividing, so parts of a day survive. Whole
    // days divide exactly, which is why tests may compare with 1.0, 3.0 and 7.0 directly.
    std::vector<std::pair<int, double>> days;
    for (const auto& p : Notifications().pending())
      days.emplace_back(p.notification.id,
                        static_cast<double>(p.notification.deliveryTicks - start) / engine::ticks::kPerDay);
    return days;
  }
};

// --- the update check --------------------------------------------------------------------------

TEST_F(AppServicesTest, WithoutAnUpdateTheStartUpGoesOnAtOnceAndTheBarStaysHidden) {
  struct Case {
    const char* error;  // what the information request answers
    const char* logged;
    engine::LogLevel level;
  };
  // No update and a failed request lead to the same start-up; only the text and the level of the
  // log entry differ.
  for (const Case& c : {Case{"", "AppUpdate : UpdateNotAvailable", engine::LogLevel::Info},
                        Case{"ApiNotAvailable", "AppUpdate : ApiNotAvailable", engine::LogLevel::Error}}) {
    SCOPED_TRACE(c.logged);
    Restart();
    // Entries from the case before would otherwise satisfy the searches below.
    logs.Clear();
    engine().settings().SetString("update.error", c.error);
    Boot();
    // The existence of this manager serves as the marker for the second step, so it must not exist
    // yet when the check starts.
    ASSERT_FALSE(AdvertisementManager::IsValid()) << "made by the second step of the start-up";
    bool barShown = false;
    // The check ends in the frame it starts; the records are loaded on the next.
    for (int i = 0; i < 3; ++i) {
      Step();
      barShown = barShown || Bar().activeSelf();
    }
    EXPECT_TRUE(AdvertisementManager::IsValid()) << "the second step of the start-up has begun";
    // Becomes true only if the text was logged and the last entry containing it has the expected
    // level.
    bool levelSeen = false;
    for (const auto& [level, text] : logs.entries())
      if (text.find(c.logged) != std::string::npos) levelSeen = level == c.level;
    EXPECT_TRUE(levelSeen) << "logged: " << c.logged;
    // The time limit lets a start-up that hangs fail at the check below instead of looping
    // forever.
    while (!game().load && engine().time().realtimeSinceStartup() < 30) {
      Step();
      barShown = barShown || Bar().activeSelf();
    }
    EXPECT_TRUE(game().load);
    EXPECT_FALSE(barShown);
  }
}

TEST_F(AppServicesTest, AnAnnouncedUpdateDownloadsUnderTheBarBeforeTheStartUpGoesOn) {
  // The failure point is a fraction of the download: 0.5 breaks it off halfway, and -1 lets it run
  // to the end.
  struct Case {
    double failAt;
    const char* lastText;
    const char* logged;
  };
  for (const Case& c :
       {Case{-1, "Installed", "version 0.2.0 installed"}, Case{0.5, "Failed", "AppUpdate : DownloadNotPresent"}}) {
    SCOPED_TRACE(c.lastText);
    Restart();
    logs.Clear();
    engine().settings().SetBool("update.available", true);
    engine().settings().SetNumber("update.downloadSeconds", 2);
    engine().settings().SetNumber("update.failAt", c.failAt);
    Boot();
    ASSERT_FALSE(AdvertisementManager::IsValid()) << "made by the second step of the start-up";
    std::vector<std::string> texts;
    float lastValue = 0;
    bool monotonic = true, heldStartUp = true;
    // The reminder service appears later in the start-up, so its creation marks the end of the
    // update phase. The ten seconds bound the loop around a download of two.
    while (LocalNotification::IsValid() == false && engine().time().realtimeSinceStartup() < 10) {
      Step();
      // Only frames with a visible bar count, and a text is noted only when it changes. The list
      // is therefore the sequence a player would read.
      if (!Bar().activeSelf()) continue;
      if (texts.empty() || texts.back() != BarText()) texts.push_back(BarText());
      monotonic = monotonic && Bar().slider->value() >= lastValue;
      lastValue = Bar().slider->value();
      // The records wait for the update: the player's data is still empty.
      if (BarText().starts_with("Downloading")) heldStartUp = heldStartUp && !AdvertisementManager::IsValid();
    }
    EXPECT_TRUE(logs.Contains("AppUpdate : UpdateAvailable"));
    EXPECT_TRUE(logs.Contains(c.logged));
    // Also protects the reads of the first and last entries, which are undefined on an empty list.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "Pending");
    EXPECT_EQ(texts.back(), c.lastText);
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(heldStartUp);
    // The percentages seen while downloading, in order, each as the bar shows it.
    std::vector<std::string> downloading;
    for (const std::string& t : texts)
      if (t.starts_with("Downloading (")) downloading.push_back(t);
    ASSERT_GE(downloading.size(), 10u);
    EXPECT_EQ(downloading.front(), "Downloading (0%)");
    // The frame that reaches the end no longer reads "Downloading", so the last percentage seen is
    // 99, or 49 when the download fails at half.
    EXPECT_EQ(downloading.back(), c.failAt < 0 ? "Downloading (99%)" : "Downloading (49%)");
    // Holds for the failed download as well: an update that cannot be fetched does not keep the
    // player out.
    EXPECT_TRUE(StepUntilLoaded()) << "the start-up ends after the update";
  }
}

// --- advertising's start-up ------------------------------------------------------------------------

TEST_F(AppServicesTest, AFirstNetworkThatNeverAnswersHoldsTheStartUpOnlyTenSeconds) {
  engine().settings().SetBool("ads.primary.silentInit", true);
  SaveReturningPlayer();
  Boot();
  // Allows more time than the ten-second wait, so that a slow start-up shows up in the bounds
  // below.
  ASSERT_TRUE(StepUntilLoaded(40));
  const double loadedAt = engine().time().realtimeSinceStartup();
  // The lower bound proves that the start-up really waited for the silent network, the upper one
  // that it gave up in time.
  EXPECT_GE(loadedAt, 10);
  EXPECT_LT(loadedAt, 20);
  EXPECT_TRUE(logs.Contains("did not answer its initialisation within 10 s"));
  // Advertisements are still served.
  Step(20);
  // Clears away whatever the start-up has opened before the request is made.
  CloseAllPopUps();
  std::vector<bool> answers;
  AdvertisementManager::instance().RequestAD([&](bool r) { answers.push_back(r); });
  FinishAdvertisement();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// --- review ----------------------------------------------------------------------------------------

TEST_F(AppServicesTest, AReviewThatTheServiceRefusesOpensTheStorePageOnlyWhenAsked) {
  struct Case {
    bool available, withWeb;
    int opened;
    const char* logged;
  };
  BootWith(0);
  GameDefine::LoadSettings(engine().settings());  // the store page, as the app reads it at its start
  // The counter keeps running across cases, so each case compares the increase since the one
  // before.
  int opened = engine::platform::BrowserService::openedCount();
  // The first row asks for the web page too, yet none opens: the page is a fallback for a refused
  // review, not an addition to a granted one.
  for (const Case& c : {Case{true, true, 0, "Review service: review-flow-"},
                        Case{false, false, 0, "Review requestFlowOperation Error : NotAvailable"},
                        Case{false, true, 1, "Review requestFlowOperation Error : NotAvailable"}}) {
    SCOPED_TRACE(testing::Message() << c.available << " " << c.withWeb);
    logs.Clear();
    engine().settings().SetBool("review.available", c.available);
    game().RequestReview(c.withWeb);
    Step(3);
    EXPECT_TRUE(logs.Contains(c.logged));
    EXPECT_EQ(engine::platform::BrowserService::openedCount() - opened, c.opened);
    opened = engine::platform::BrowserService::openedCount();
  }
  EXPECT_EQ(engine::platform::BrowserService::lastOpened(), GameDefine::GameUrl());
}

// --- reminders -------------------------------------------------------------------------------------

TEST_F(AppServicesTest, EveryStartReplacesTheRemindersWithThreeDueAfterIt) {
  BootWith(0);
  const int64_t first = clock().NowTicks();  // the start-up ran at this time: the test's clock stands still
  using Days = std::vector<std::pair<int, double>>;
  // Identifiers start at 2 while the text keys start at 1, so reminder 2 carries Push_1 and
  // reminder 4 carries Push_3.
  EXPECT_EQ(PendingDays(first), (Days{{2, 1.0}, {3, 3.0}, {4, 7.0}}));
  nlohmann::json stored = StoredReminders();
  ASSERT_TRUE(stored.is_object());
  ASSERT_EQ(stored["notifications"].size(), 3u);
  EXPECT_EQ(stored["notifications"][0]["title"], engine().localization().Get("Push_Title"));
  EXPECT_EQ(stored["notifications"][2]["body"], engine().localization().Get("Push_3"));
  EXPECT_EQ(stored["notifications"][0]["reschedule"], false);

  // Started again five hours later the same day: still three, pushed back.
  clock().AdvanceSeconds(5 * 3600);
  Restart();
  engine().settings().SetNumber("ads.countdown", kCountdown);
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  const int64_t second = clock().NowTicks();
  // Reminders kept from the first start would show up here: the earliest would be due in 19 hours,
  // about 0.79 days, and the list would hold six.
  EXPECT_EQ(PendingDays(second), (Days{{2, 1.0}, {3, 3.0}, {4, 7.0}}));
  EXPECT_EQ(StoredReminders()["notifications"].size(), 3u);
  EXPECT_EQ(StoredReminders()["notifications"][0]["due"], second + engine::ticks::kPerDay);
}

TEST_F(AppServicesTest, AReminderDueWhileTheGameRunsIsShownOnceAndNotAfterARestart) {
  BootWith(0);
  // One second past the first due time. The other two, at three and seven days, are still ahead.
  clock().AdvanceSeconds(24 * 3600 + 1);
  StepSeconds(1);
  NotificationService& service = Notifications();
  ASSERT_TRUE(service.bannerShowing());
  EXPECT_EQ(service.shown(), std::vector<int>{2});
  auto* banner = dynamic_cast<engine::Panel*>(engine().uiRoot().Find("Notification"));
  ASSERT_TRUE(banner);
  auto* body = dynamic_cast<engine::Label*>(banner->Find("Body"));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->text(), engine().localization().Get("Push_1"));
  // The entry leaves the file at the moment of showing rather than on the tap, so closing the game
  // under the banner would not bring it back.
  EXPECT_EQ(StoredReminders()["notifications"].size(), 2u) << "off the file once shown";
  const nlohmann::json dumped = nlohmann::json::parse(app::DumpState(engine()))["reminders"];
  EXPECT_EQ(dumped["shown"], nlohmann::json::array({2}));
  ASSERT_EQ(dumped["pending"].size(), 2u);
  EXPECT_EQ(dumped["pending"][0]["id"], 3);

  // A tap on it puts it away; it does not come back.
  StepSeconds(0.5);
  ASSERT_TRUE(Tap("NotificationBanner"));
  EXPECT_FALSE(service.bannerShowing());
  // Long enough for a banner that returned by itself to be noticed.
  StepSeconds(10);
  EXPECT_FALSE(service.bannerShowing());
  EXPECT_EQ(service.shown(), std::vector<int>{2});

  Restart();
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  StepSeconds(6);
  EXPECT_TRUE(Notifications().shown().empty());
  // The restart schedules all three anew, the one already shown included; it is now due a day
  // after this start.
  EXPECT_EQ(Notifications().pending().size(), 3u);
}

TEST_F(AppServicesTest, RemindersDueTogetherShowOneAfterAnother) {
  BootWith(0);
  // Eight days lie beyond the last due time of seven, so all three are overdue at once.
  clock().AdvanceSeconds(8 * 24 * 3600);
  StepSeconds(1);
  EXPECT_EQ(Notifications().shown(), std::vector<int>{2});
  // Banners take turns, each for its full time. One second has already passed, so two more banner
  // lengths and a second end the first two and reach into the third.
  StepSeconds(2 * NotificationService::kBannerSeconds + 1);
  EXPECT_EQ(Notifications().shown(), (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(Notifications().pending().empty());
  // The file stays in place with an empty list once all reminders have been shown.
  EXPECT_EQ(StoredReminders()["notifications"].size(), 0u);
}

// --- the back key during an advertisement ----------------------------------------------------------

TEST_F(AppServicesTest, TheBackKeyDuringAnAdvertisementClosesTheAdvertisementNotThePopUpBelow) {
  BootWith(0);
  ASSERT_TRUE(Tap("Shop"));
  Step(20);
  ASSERT_TRUE(Open(EPopUp::Shop));
  ASSERT_TRUE(Tap("Tab_Heart"));
  ASSERT_TRUE(Tap("Buy_ad_heart"));
  ASSERT_TRUE(AdShowing());
  // A single press must be used up by the topmost layer. If it were passed on, the shop would
  // close together with the advertisement.
  engine().input().PushKey(engine::Key::Back);
  Step(2);
  EXPECT_FALSE(AdShowing()) << "the advertisement took the key";
  // Lets the answer of the closed advertisement arrive, so that a reward granted late would still
  // show in the hearts below.
  FinishAdvertisement();
  EXPECT_TRUE(Open(EPopUp::Shop)) << "the shop below stays open";
  EXPECT_EQ(Hearts(), 0) << "left early: no reward";
  // With the advertisement gone the back key is the game's again.
  CloseNotice();
  engine().input().PushKey(engine::Key::Back);
  // Leaves the shop enough frames to finish closing before it is checked.
  Step(30);
  EXPECT_FALSE(Open(EPopUp::Shop));
}

}  // namespace
