// The desktop's platform services on their own: the notification manager's
// file across restarts and its delivery, and the browser's launchers reaped
// once they end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/LocalClock.h"
#include "engine/platform/BrowserService.h"
#include "engine/platform/NotificationService.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::Notification;
using engine::platform::NotificationService;

// Each test gets at the service through Service(), which also initialises it. The file in the data
// folder is what links the service before a restart to the one after it.
class NotificationServiceTest : public testsupport::EngineFixture {
 protected:
  // After a restart the next call here makes the new service, and that is when the file is read. A
  // test that needs the file loaded must therefore call Service() first.
  NotificationService& Service() {
    if (!service_) {
      service_ = engine().root().AddChild<NotificationService>();
      service_->Initialize({{"channel", "Default Game Channel", "Generic notifications"}});
    }
    return *service_;
  }
  // Schedules `id` due in `minutes`.
  void Schedule(int id, double minutes, bool reschedule) {
    // CreateNotification() gives nothing until the manager is initialised. Service() has seen to
    // that, so the result can be dereferenced unchecked.
    Notification n = *Service().CreateNotification();
    n.id = id;
    n.title = "Title " + std::to_string(id);
    n.body = "Body " + std::to_string(id);
    n.group = "channel";
    n.deliveryTicks = clock().NowTicks() + static_cast<int64_t>(minutes * engine::ticks::kPerMinute);
    n.smallIcon = n.largeIcon = "ui_logo";
    // The flag is set on the entry after Schedule() has returned, so a write made inside
    // Schedule() could not contain it yet. That is why the tests run a frame before they restart.
    Service().Schedule(n)->reschedule = reschedule;
  }
  std::vector<int> PendingIds() {
    std::vector<int> ids;
    for (const auto& p : Service().pending()) ids.push_back(p.notification.id);
    return ids;
  }
  // The restart takes the old service with it, so the pointer must be dropped before Service() is
  // used again.
  void RestartService() {
    Restart();
    service_ = nullptr;
  }
  std::string FilePath() const { return dataDir() + "/" + NotificationService::kFileName; }

 private:
  NotificationService* service_ = nullptr;
};

TEST_F(NotificationServiceTest, ScheduledNotificationsSurviveARestartWithEveryField) {
  Schedule(2, 60, false);
  Schedule(3, 120, true);
  Schedule(2, 90, false);  // the same id replaces the first
  Step();
  RestartService();
  // Scheduling 2 again removes its first entry and adds the new one at the end, so 3 now comes
  // first. The due time checked below is 90 minutes, not 60.
  ASSERT_EQ(PendingIds(), (std::vector<int>{3, 2}));
  // A reference into the pending list, so it must not be used after Cancel(3) changes that list.
  const auto& second = Service().pending()[1];
  EXPECT_EQ(second.notification.title, "Title 2");
  EXPECT_EQ(second.notification.body, "Body 2");
  EXPECT_EQ(second.notification.group, "channel");
  EXPECT_EQ(second.notification.largeIcon, "ui_logo");
  EXPECT_EQ(second.notification.deliveryTicks, clock().NowTicks() + 90 * engine::ticks::kPerMinute);
  EXPECT_FALSE(second.reschedule);
  EXPECT_TRUE(Service().pending()[0].reschedule);
  Service().Cancel(3);
  Step();
  RestartService();
  EXPECT_EQ(PendingIds(), std::vector<int>{2});
  Service().CancelAll();
  Step();
  RestartService();
  EXPECT_TRUE(PendingIds().empty());
}

TEST_F(NotificationServiceTest, WhatFellDueWhileTheGameWasClosedIsShownOnlyWhenRescheduled) {
  Schedule(2, 10, false);
  Schedule(3, 10, true);
  Schedule(4, 600, false);
  Step();
  // The clock jumps 20 minutes with no frame run, so the old service has no chance to show
  // anything. Notifications 2 and 3, due after 10 minutes, are overdue at the restart, while 4,
  // due after 600, is still to come.
  clock().AdvanceSeconds(20 * 60);
  RestartService();
  EXPECT_EQ(PendingIds(), std::vector<int>{4});
  // The overdue ones are off the pending list at once, but showing the rescheduled one takes
  // frames.
  StepSeconds(1);
  EXPECT_EQ(Service().shown(), std::vector<int>{3});
  RestartService();
  StepSeconds(1);
  EXPECT_TRUE(Service().shown().empty()) << "shown once, then off the file";
  EXPECT_EQ(PendingIds(), std::vector<int>{4});
}

TEST_F(NotificationServiceTest, ANotificationFallingDueWhileRunningIsShownOnceForItsTime) {
  Schedule(2, 1, true);
  StepSeconds(1);
  EXPECT_FALSE(Service().bannerShowing()) << "not yet due";
  // Due after 60 seconds, so 61 puts it just past its time.
  clock().AdvanceSeconds(61);
  // Due times are checked at intervals, so a little more than one interval makes sure that a check
  // has run.
  StepSeconds(NotificationService::kCheckSeconds + 0.05);
  EXPECT_TRUE(Service().bannerShowing());
  EXPECT_EQ(Service().shown(), std::vector<int>{2});
  EXPECT_TRUE(PendingIds().empty());
  StepSeconds(NotificationService::kBannerSeconds);
  EXPECT_FALSE(Service().bannerShowing());
  // The reschedule flag does not make it repeat: after five more seconds it has still been shown
  // once.
  StepSeconds(5);
  EXPECT_EQ(Service().shown(), std::vector<int>{2});
  RestartService();
  StepSeconds(1);
  EXPECT_TRUE(Service().shown().empty());
}

TEST_F(NotificationServiceTest, ADamagedFileStartsEmptyAndIsReplacedAtTheNextChange) {
  struct Case {
    const char* content;
    size_t kept;
  };
  // The due time fits a signed 64-bit integer, whose limit is about 9.22e18, and lies far ahead,
  // so the entry stays pending instead of falling due on load.
  const std::string good =
      R"({"id":5,"title":"t","body":"b","group":"g","due":9000000000000000000,"smallIcon":"s","largeIcon":"l","reschedule":false})";
  // The first two have no list to read. In the last, every field is present but the id 99999999999
  // exceeds the 2147483647 a 32-bit int can hold; it must be dropped, not cut down to some other
  // id.
  for (
      const Case& c :
      {Case{"not json", 0}, Case{R"({"notifications": 3})", 0}, Case{R"({"notifications": [{"id": "two"}]})", 0},
       Case{
           R"({"notifications": [{"id": 99999999999, "title":"t","body":"b","group":"g","due":9000000000000000000,"smallIcon":"s","largeIcon":"l","reschedule":false}]})",
           0}}) {
    SCOPED_TRACE(c.content);
    { std::ofstream(FilePath()) << c.content; }
    RestartService();
    EXPECT_EQ(Service().pending().size(), c.kept);
  }
  { std::ofstream(FilePath()) << R"({"notifications": [)" + good + R"(, {"id": 6}]})"; }
  RestartService();
  EXPECT_EQ(PendingIds(), std::vector<int>{5}) << "the readable entry stays, the damaged one goes";
  // PendingIds() above made the service, and nothing was scheduled or cancelled since, so it was
  // loading that rewrote the file.
  std::ifstream in(FilePath());
  const nlohmann::json rewritten = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(rewritten.is_object());
  ASSERT_EQ(rewritten["notifications"].size(), 1u) << "the file no longer holds the damaged entry";
  EXPECT_EQ(rewritten["notifications"][0]["id"], 5);
}

TEST_F(NotificationServiceTest, NothingIsScheduledBeforeTheManagerIsInitialised) {
  // Added directly, because Service() would initialise it.
  auto* service = engine().root().AddChild<NotificationService>();
  EXPECT_FALSE(service->CreateNotification());
  EXPECT_EQ(service->Schedule(Notification{}), nullptr);
  // Without a single channel, initialising fails and the manager stays unusable.
  EXPECT_FALSE(service->Initialize({}));
  EXPECT_FALSE(service->initialized());
}

// --- the browser ---------------------------------------------------------------------------------

class BrowserLaunchTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // The base comes first, since the data folder and the engine's settings are used below.
    EngineFixture::SetUp();
    // A stand-in launcher on the path that takes its time, as xdg-open may.
    const std::string bin = dataDir() + "/bin";
    std::filesystem::create_directories(bin);
    const std::string launcher = bin + "/xdg-open";
    { std::ofstream(launcher) << "#!/bin/sh\nsleep 0.3\n"; }
    ::chmod(launcher.c_str(), 0755);
    // getenv() returns null when the variable is not set, and a std::string must not be built from
    // null.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (bin + ":" + oldPath_).c_str(), 1);
    // Switched on only after PATH finds the script first, so that the tests open no real browser.
    engine().settings().SetBool("browser.launch", true);
  }
  // PATH belongs to the whole process, so later tests would otherwise still find this launcher.
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    EngineFixture::TearDown();
  }
  std::string oldPath_;
};

TEST_F(BrowserLaunchTest, ASlowLauncherIsReapedLaterWithoutHoldingAFrame) {
  ASSERT_TRUE(engine::platform::BrowserService::OpenURL("https://example.com/a"));
  ASSERT_TRUE(engine::platform::BrowserService::OpenURL("https://example.com/b"));
  // Each script sleeps for 0.3 s. If OpenURL() waited for its launcher, the first would already
  // have ended here.
  EXPECT_EQ(engine::platform::BrowserService::runningLaunchers(), 2u) << "neither launch waited for its launcher";
  // A frame looks for ended launchers without waiting for those still running.
  Step();
  EXPECT_EQ(engine::platform::BrowserService::runningLaunchers(), 2u) << "still running";
  // The launchers end after 0.3 s; a loaded machine may take longer to start them, so frames go on
  // (each a short sleep) until both are reaped, or for 20 s.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The launchers live in real time, which StepSeconds() does not pass for them, hence the real
  // sleep. The limit turns a launcher that is never reaped into a failed check instead of an
  // endless loop.
  while (engine::platform::BrowserService::runningLaunchers() > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    StepSeconds(0.1);
  }
  EXPECT_EQ(engine::platform::BrowserService::runningLaunchers(), 0u) << "both reaped once they ended";
}

}  // namespace
