// Every shop and reward pop-up drawn by the real SDL backend on the offscreen
// driver, in English and Korean, in a phone window (540 x 960) and a wide one
// (1280 x 720). The pictures land in <build>/economy_screens (or
// $SI_ECONOMY_SCREENSHOTS) for people to look at; the test checks that each
// was written and that the main buttons' bar lies under the pop-up's dim cover.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "backend/sdl/SdlPlatform.h"
#include "game/GameManager.h"
#include "services/AdvertisementManager.h"
#include "support/EconomyGame.h"
#include "support/Screenshots.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpShop.h"

namespace {

namespace fs = std::filesystem;

// Boots the game once per window size, opens the shop and reward pop-ups one after another and
// saves a picture of each. Shot does the work for every picture: it opens, waits, captures, notes
// the path and closes everything, so that the next picture starts from the bare main screen. lang_
// and the window size go into the file name, and shots_ keeps the paths in the order taken. That
// order matters, because the first picture is the uncovered reference the others are measured
// against.
struct WindowSize {
  int width, height;
};

class EconomyScreenshotTest : public testsupport::EconomyGame, public ::testing::WithParamInterface<WindowSize> {
 protected:
  // The offscreen driver is chosen before the platform starts, because SDL settles on its video
  // driver when video is initialised.
  void SetUp() override {
    testsupport::UseOffscreenVideo();
    EconomyGame::SetUp();
    engine().settings().SetNumber("ads.countdown", 5);
    backend::sdl::PlatformOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    ASSERT_TRUE(platform_.Start(engine(), options));
    const char* dir = std::getenv("SI_ECONOMY_SCREENSHOTS");
    // An unset variable gives a null pointer, so the pointer is tested before its first character
    // is read. Unset and empty both fall back to the build folder.
    folder_ = dir && *dir ? fs::path(dir) : fs::path(SI_BINARY_DIR) / "economy_screens";
    fs::create_directories(folder_);
  }
  // The platform stops first, while the engine it is handed still belongs to a running fixture.
  void TearDown() override {
    platform_.Stop(engine());
    EconomyGame::TearDown();
  }
  // Pumps the platform's events before each step, which a plain Step of the fixture is not asked
  // to do here.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform_.PumpEvents(engine());
      Step();
    }
  }
  // Opens, lets the opening run, takes the picture, closes everything.
  void Shot(const std::string& name, const std::function<void()>& open) {
    open();
    Frames(20);
    // For example, shop_heart in Korean in the phone window becomes shop_heart_ko_540x960.png, so
    // neither the languages nor the two window sizes overwrite each other.
    const fs::path file = folder_ / (name + "_" + lang_ + "_" + std::to_string(GetParam().width) + "x" +
                                     std::to_string(GetParam().height) + ".png");
    engine().RequestScreenshot(file.string());
    // The request only asks for a picture. Frames have to run before the file can be expected on
    // disk.
    Frames(2);
    EXPECT_TRUE(fs::exists(file)) << file;
    shots_.push_back(file);
    // The ad_placeholder picture leaves an advertisement on screen. It has to go as well, or it
    // would cover the next picture.
    if (AdShowing()) CloseAdvertisementEarly();
    popUps().ClearAllPopup();
    Frames(2);
  }
  // The mean brightness of the screen's bottom strip (the main buttons' bar).
  double BottomBrightness(const fs::path& file) { return testsupport::MeanBrightness(file.string(), 94, 100); }
  backend::sdl::SdlPlatform platform_;
  fs::path folder_;
  std::string lang_;
  std::vector<fs::path> shots_;
};

TEST_P(EconomyScreenshotTest, EveryShopAndRewardPopUpInBothLanguages) {
  BootWith(12);
  PopUpManager& p = popUps();
  lang_ = "en";
  // Taken once and before the loop, so that shots_.front() is the reference for both languages.
  Shot("main", [] {});  // no pop-up: the bar at the bottom as it is
  for (const char* lang : {"en", "ko"}) {
    lang_ = lang;
    // lang_ only names the file, while this call changes the game's texts. The two must change
    // together, and before the pop-ups open.
    LanguageTables::Select(engine(), lang_ == "ko" ? ELanguage::Korea : ELanguage::English);
    Shot("shop_heart", [&] { p.OpenPopUp(EPopUp::Shop, {EShopTab::Heart}); });
    Shot("shop_item", [&] { p.OpenPopUp(EPopUp::Shop, {EShopTab::Item}); });
    Shot("cardshop_front", [&] { p.OpenPopUp(EPopUp::CardShop, {EShopTab::Front}); });
    // Opens on the front tab and then changes over, so the picture shows the result of a tab
    // change and not of opening on that tab.
    Shot("cardshop_back", [&] {
      auto* shop = dynamic_cast<PopUpShop*>(p.OpenPopUp(EPopUp::CardShop, {EShopTab::Front}));
      shop->OnClick_RequestChangeTab(EShopTab::Back);
    });
    Shot("cardshop_tableau", [&] {
      auto* shop = dynamic_cast<PopUpShop*>(p.OpenPopUp(EPopUp::CardShop, {EShopTab::Front}));
      shop->OnClick_RequestChangeTab(EShopTab::Tableau);
    });
    // The game was booted with 12 hearts and item_revert_1 costs 45, so the tap brings up the box
    // over the shop. The inner 20 frames let the shop finish opening before it is tapped.
    Shot("box_not_enough", [&] {
      p.OpenPopUp(EPopUp::Shop, {EShopTab::Item});
      Frames(20);
      Tap("Buy_item_revert_1");
    });
    Shot("request_item", [&] {
      p.OpenRequestPurchase(nullptr, {EShopTab::Item, EProduct::item_shuffle_2, engine::Color::White()});
    });
    Shot("request_front", [&] { p.OpenRequestPurchase(nullptr, {EShopTab::Front, ECardFront::card_5_, ECard::H_K}); });
    Shot("request_tableau", [&] { p.OpenRequestPurchase(nullptr, {EShopTab::Tableau, ECardTablo::tablo_07}); });
    Shot("explain_ad", [&] { p.OpenRequestPurchase_Explain(nullptr, {ECardFront::card_1_, ECard::S_Q}); });
    Shot("explain_link", [&] { p.OpenRequestPurchase_Explain(nullptr, {ECardFront::card_8_, ECard::D_J}); });
    Shot("purchased", [&] { p.OpenPopUp(EPopUp::Purchased, {EProduct::item_bottomdeal_2, false}); });
    Shot("deco_purchased", [&] {
      p.OpenPopUp(EPopUp::DecoPurchased, {EShopTab::Front, ECardFront::card_6_, ECard::C_K});
    });
    Shot("deco_purchased_back", [&] { p.OpenPopUp(EPopUp::DecoPurchased, {EShopTab::Back, ECardBack::card_back_04}); });
    Shot("daily_reward", [&] { p.OpenPopUp(EPopUp::DailyReward); });
    Shot("present_balloon", [&] { p.OpenPopUp(EPopUp::PresentBalloon); });
    Shot("stop_box", [&] {
      player().SetWins(12);
      p.OpenStopBoxPopUp(true, nullptr);
    });
    Shot("retry_box", [&] { p.OpenRetryBoxPopUp(nullptr); });
    // These 60 frames come on top of the 20 that Shot runs, so the picture shows the advertisement
    // about 80 frames after the request.
    Shot("ad_placeholder", [&] {
      AdvertisementManager::instance().RequestAD(nullptr);
      Frames(60);
    });
  }
  const double bare = BottomBrightness(shots_.front());
  // Starts at 1 to leave out the reference itself. With a bare strip of mean brightness 100, each
  // other picture must stay below 80.
  for (size_t i = 1; i < shots_.size(); ++i) {
    EXPECT_LT(BottomBrightness(shots_[i]), bare * 0.8)
        << shots_[i] << ": the bar lies under a cover or the advertisement";
  }
}

// The generator turns each size into a suffix such as 540x960. GoogleTest accepts only letters,
// digits and underscores there, and each suffix must be unique.
INSTANTIATE_TEST_SUITE_P(Windows, EconomyScreenshotTest, ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
