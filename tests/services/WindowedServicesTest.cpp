// The app's services in a real window (the SDL backend on the offscreen
// driver): the window's focus as the app's pause and resume, and pictures of
// the update bar and of a reminder, in English and Korean, written to
// <build>/service_screens (or $SI_SERVICE_SCREENSHOTS) for people to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/sdl/SdlPlatform.h"
#include "engine/LocalClock.h"
#include "engine/platform/NotificationService.h"
#include "game/GameManager.h"
#include "services/LocalNotification.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/UIDownload.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Runs the booted game in a 540x960 software-rendered window that needs no display or sound
// device, and steers it with pushed window events and a clock the tests move by hand. SetUp opens
// the window but does not boot the game, so each test can first store a player or change settings
// and then boot. Pushed events and screenshot requests take effect only as Frames runs, which is
// why the helpers end by running some.
class WindowedServicesTest : public testsupport::EconomyGame {
 protected:
  void SetUp() override {
    // SDL picks its drivers when it starts up, so these must be set before StartWindow. The final
    // 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    EconomyGame::SetUp();
    StartWindow();
    const char* dir = std::getenv("SI_SERVICE_SCREENSHOTS");
    // An empty variable counts as unset and falls back to the build folder.
    folder_ = dir && *dir ? fs::path(dir) : fs::path(SI_BINARY_DIR) / "service_screens";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    platform_.Stop(engine());
    EconomyGame::TearDown();
  }
  void StartWindow() {
    backend::sdl::PlatformOptions options;
    options.width = 540;
    options.height = 960;
    ASSERT_TRUE(platform_.Start(engine(), options));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Events are pumped before the step, so the game reacts to them within the same frame.
      platform_.PumpEvents(engine());
      Step();
    }
  }
  // What the window system sends when the window loses or regains the focus, or is minimised.
  void SendWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Frames(2);
  }
  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    // A picture left by an earlier run would otherwise satisfy the check below.
    fs::remove(file);
    engine().RequestScreenshot(file.string());
    Frames(2);
    EXPECT_TRUE(fs::exists(file)) << file;
    return file;
  }
  void SaveReturningPlayer(ELanguage language) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetLanguage(language);
    p.SavePlayerData();
    engine().prefs().Flush();
  }

  backend::sdl::SdlPlatform platform_;
  fs::path folder_;
};

TEST_F(WindowedServicesTest, TheWindowRegainingTheFocusAfterADayBringsTheDailyGift) {
  BootWith(0);
  ASSERT_FALSE(popUps().IsOpen(EPopUp::DailyReward));
  struct Move {
    const char* what;
    SDL_WindowEventID event;
    double advanceHours;
    bool paused, gift;
  };
  // The rows build on each other: each starts from the pause state and the time the one before it
  // left. The clock gains 1 + 24 = 25 hours in all. The day has already passed at the fifth row,
  // but the gift must wait, since regaining the focus does not resume a minimised window.
  const Move moves[] = {
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, 0, true, false},
      {"focus back the same day", SDL_WINDOWEVENT_FOCUS_GAINED, 1, false, false},
      {"focus lost again", SDL_WINDOWEVENT_FOCUS_LOST, 0, true, false},
      {"minimised meanwhile", SDL_WINDOWEVENT_MINIMIZED, 0, true, false},
      {"focus back while minimised", SDL_WINDOWEVENT_FOCUS_GAINED, 24, true, false},
      {"restored: the next day", SDL_WINDOWEVENT_RESTORED, 0, false, true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    // The clock moves before the event, so a resume already sees the new time.
    clock().AdvanceSeconds(m.advanceHours * 3600);
    SendWindowEvent(m.event);
    Frames(10);
    EXPECT_EQ(engine().paused(), m.paused);
    EXPECT_EQ(popUps().IsOpen(EPopUp::DailyReward), m.gift);
  }
  // Taken once, it does not come back on the same day.
  Frames(20);  // the gift ignores taps for its first moments
  ASSERT_TRUE(Tap("Daily_Close"));
  Frames(30);
  ASSERT_FALSE(popUps().IsOpen(EPopUp::DailyReward));
  // The clock stands still here, so this pause and resume fall on the day of the gift just closed.
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(10);
  EXPECT_FALSE(popUps().IsOpen(EPopUp::DailyReward)) << "one gift a day";
}

class ServicePicturesTest : public WindowedServicesTest, public ::testing::WithParamInterface<ELanguage> {};

TEST_P(ServicePicturesTest, TheUpdateBarAndAReminder) {
  const std::string lang = GetParam() == ELanguage::Korea ? "ko" : "en";
  SaveReturningPlayer(GetParam());
  engine().settings().SetBool("update.available", true);
  engine().settings().SetNumber("update.downloadSeconds", 3);
  Boot();
  UIDownload& bar = *UIManager::instance().Intro->Download;
  // Waits at most 600 frames for exactly this text, which is expected in English in the Korean run
  // too.
  for (int i = 0; i < 600 && bar.label->text() != "Downloading (50%)"; ++i) Frames(1);
  ASSERT_EQ(bar.label->text(), "Downloading (50%)");
  Shot("update_bar_" + lang);
  while (!game().load && engine().time().realtimeSinceStartup() < 40) Frames(1);
  // The wait above also ends after 40 seconds of engine time, so loading must still be confirmed.
  ASSERT_TRUE(game().load);
  Frames(20);
  CloseAllPopUps();

  // One second past a full day: 86,401 seconds.
  clock().AdvanceSeconds(24 * 3600 + 1);
  Frames(45);
  ASSERT_TRUE(LocalNotification::instance().manager->bannerShowing());
  Shot("reminder_" + lang);
}

// The lambda names the runs "en" and "ko" instead of by index, matching the picture suffixes.
INSTANTIATE_TEST_SUITE_P(Languages, ServicePicturesTest, ::testing::Values(ELanguage::English, ELanguage::Korea),
                         [](const auto& info) { return std::string(info.param == ELanguage::Korea ? "ko" : "en"); });

}  // namespace
