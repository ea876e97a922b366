// The game itself on the offscreen driver, in English and Korean: a box over
// the main screen, the pay-out's effects over the clear panel, and the exit
// question over the clear panel. The pictures land in <build>/layer_screens
// (or $SI_LAYER_SCREENSHOTS) for people to look at; the test checks that a
// pop-up's cover dims what lies under it, read back from the pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameFiles.h"
#include "TutorialMoves.h"
#include "data/BasicData.h"
#include "data/DataString.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

using e2e::Brightness;

class LayerScreenshotTest : public ::testing::TestWithParam<const char*> {
 public:
  // A screenshot command's name: the picture of this language.
  std::string ShotName(const std::string& name) const { return name + "_" + std::string(GetParam()); }

 protected:
  void SetUp() override {
    const char* dir = std::getenv("SI_LAYER_SCREENSHOTS");
    shots_ = dir && *dir ? fs::path(dir) : fs::path(SI_BINARY_DIR) / "layer_screens";
    fs::create_directories(shots_);
  }
  std::string Lang() const { return GetParam(); }
  fs::path Shot(const std::string& name) const { return shots_ / (name + "_" + Lang() + ".png"); }

  // Runs the game in a window on `data` with `script`; its exit status.
  int Run(const fs::path& data, const std::string& script) {
    const fs::path dir = temp_.path();
    const fs::path scriptFile = dir / ("script_" + data.filename().string() + ".txt");
    std::ofstream(scriptFile) << script;
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout 300 " + std::string(kGame) +
        " --lang " + Lang() + " --data-dir " + data.string() + " --fixed-dt 0.0166667" + " --screenshot-dir " +
        shots_.string() + " --script " + scriptFile.string() + " > " +
        (dir / (data.filename().string() + ".txt")).string() + " 2>&1";
    return std::system(command.c_str());
  }
  std::string Output(const fs::path& data) const {
    std::ifstream in(fs::path(temp_.path()) / (data.filename().string() + ".txt"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testsupport::TempDir temp_;
  fs::path shots_;
};

// A returning player on the main screen opens the cat announcement.
std::string MainScreenScript(const LayerScreenshotTest& t) {
  return "wait 6\n"
         "tap-button Daily_Close\n"  // the day's gift greets the returning player first
         "wait 0.6\n"
         "screenshot " +
         t.ShotName("main") +
         "\n"
         "tap-button Cat\n"
         "wait 0.6\n"
         "screenshot " +
         t.ShotName("box_over_main") +
         "\n"
         "tap-button Btn_Start\n"  // under the box: nothing
         "wait 1\n"
         "screenshot " +
         t.ShotName("box_over_main_after_tap") +
         "\n"
         "quit\n";
}

// A new player wins the tutorial deal, is paid, and presses back on the clear panel.
std::string ClearScript(const LayerScreenshotTest& t) {
  std::ostringstream script;
  script << e2e::kFirstScene << e2e::kSkillScene;
  std::istringstream moves(e2e::kTutorialMoves);
  for (std::string line; std::getline(moves, line);) script << line << "\nwait 0.5\n";
  script << "wait 1\ntap-button Yes\nwait 7\n";
  for (int i = 1; i <= 6; ++i) script << "wait 0.5\nscreenshot " << t.ShotName("payout_" + std::to_string(i)) << "\n";
  script << "wait 4\n"
         << "screenshot " << t.ShotName("clear") << "\n"
         << "key back\nwait 0.6\n"
         << "screenshot " << t.ShotName("exit_over_clear") << "\n"
         << "tap-button No\nwait 0.6\nquit\n";
  return script.str();
}

TEST_P(LayerScreenshotTest, PopUpsCoverThePlayScreenAndThePayOutShowsAboveItsPanel) {
  // A returning player's records, as the game stores them.
  const fs::path returning = fs::path(temp_.path()) / "returning";
  fs::create_directories(returning);
  BasicData basic;
  basic.TutorialStep = 6;
  nlohmann::json prefs = {{"Basic", GameDefine::DataToString(basic)}};
  std::ofstream(returning / "prefs.json") << prefs.dump();
  const fs::path fresh = fs::path(temp_.path()) / "fresh";
  fs::create_directories(fresh);

  // The two sessions at once: each holds its own data folder.
  int mainStatus = -1;
  std::thread main([&] { mainStatus = Run(returning, MainScreenScript(*this)); });
  const int clearStatus = Run(fresh, ClearScript(*this));
  main.join();
  ASSERT_EQ(mainStatus, 0) << Output(returning);
  ASSERT_EQ(clearStatus, 0) << Output(fresh);

  // The cover dims the bottom menu (540 x 960 pixels; the menu is the bottom 80).
  const double menu = Brightness(Shot("main"), 0, 880, 540, 960);
  const double menuUnderBox = Brightness(Shot("box_over_main"), 0, 880, 540, 960);
  ASSERT_GT(menu, 0);
  EXPECT_LT(menuUnderBox, menu * 0.8) << "the bottom menu is not under the box's cover";
  EXPECT_NEAR(Brightness(Shot("box_over_main_after_tap"), 0, 880, 540, 960), menuUnderBox, 2.0)
      << "the start button under the box changed the screen";

  // And the clear panel's OK button, below the exit question's window.
  const double ok = Brightness(Shot("clear"), 200, 620, 340, 660);
  const double okUnderBox = Brightness(Shot("exit_over_clear"), 200, 620, 340, 660);
  ASSERT_GT(ok, 0);
  EXPECT_LT(okUnderBox, ok * 0.8) << "the clear panel is not under the exit question's cover";
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(fs::exists(Shot("payout_" + std::to_string(i))));
}

INSTANTIATE_TEST_SUITE_P(Languages, LayerScreenshotTest, ::testing::Values("en", "ko"));

}  // namespace
