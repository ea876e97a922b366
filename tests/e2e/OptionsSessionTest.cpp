// The option pop-ups in the game itself (offscreen): from the table the game
// options open; stopping the hand leads to the clear screen, which pays the
// hand's card points as fish without a speed bonus and leaves the streak as it
// was, and OK deals the next hand. Then every option window and guide page in
// English and Korean, as pictures in <build>/option_screens (or
// $SI_OPTION_SCREENSHOTS) for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameFiles.h"
#include "Picture.h"
#include "TutorialMoves.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

using e2e::Brightness;
using e2e::ReadJson;

// Runs the game on a fresh data folder with the script; true when it ended with status 0.
bool RunGame(const fs::path& dir, const std::string& script, const std::string& extra, std::string& output) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  std::ofstream(dir / "script.txt") << script;
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
      "timeout 300 " +
      std::string(kGame) + " --data-dir " + data.string() + " --fixed-dt 0.0166667 --script " +
      (dir / "script.txt").string() + " " + extra + " > " + (dir / "output.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir / "output.txt");
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  return status == 0;
}

TEST(OptionsSessionTest, StoppingTheHandFromTheGameOptionsPaysItsPointsAndOkDealsTheNext) {
  testsupport::TempDir temp;
  const fs::path dir = temp.path();
  const std::string out = dir.string();
  std::ostringstream script;
  script << e2e::kFirstScene << e2e::kSkillScene << "dump " << out << "/deal.json\n";
  // The first moves of the tutorial deal earn card points.
  std::istringstream moves(e2e::kTutorialMoves);
  std::string line;
  for (int i = 0; i < 6 && std::getline(moves, line); ++i) script << line << "\nwait 0.5\n";
  script << "wait 2\n"
         << "tap-button BtnGameOption\n"
         << "wait 1\n"
         << "dump " << out << "/options.json\n"
         << "tap-button EndGame\n"
         << "wait 12\n"
         << "dump " << out << "/clear.json\n"
         << "tap-button okBtn\n"
         << "wait 8\n"
         << "dump " << out << "/next.json\n"
         << "quit\n";
  std::string output;
  ASSERT_TRUE(RunGame(dir, script.str(), "", output)) << output;

  const json deal = ReadJson(dir / "deal.json");
  ASSERT_TRUE(deal.is_object());
  ASSERT_EQ(deal["step"], "Play");
  const int wins = deal["player"]["Wins"].get<int>();
  const int64_t fishBefore = deal["player"]["currency"]["Fish"].get<int64_t>();

  const json options = ReadJson(dir / "options.json");
  ASSERT_TRUE(options.is_object());
  ASSERT_EQ(options["popups"].size(), 1u);
  EXPECT_EQ(options["popups"][0]["kind"], "Option_game");
  EXPECT_EQ(options["timer"]["hold"], true) << "time in the options does not count";
  const int64_t points = options["table"]["cardPoint"].get<int64_t>();
  ASSERT_GT(points, 0) << "the moves earned points";
  EXPECT_GT(options["hand"]["time"].get<float>(), 3.0f) << "the hand's clock ran";

  const json clear = ReadJson(dir / "clear.json");
  ASSERT_TRUE(clear.is_object());
  EXPECT_EQ(clear["step"], "Clear");
  EXPECT_EQ(clear["popups"].size(), 0u) << "the options closed";
  EXPECT_EQ(clear["clear"]["headline"], "Hand over");
  EXPECT_EQ(clear["clear"]["basicPoint"], points);
  EXPECT_EQ(clear["clear"]["fish_point"], points) << "the card points one for one, no speed bonus";
  EXPECT_EQ(clear["player"]["currency"]["Fish"].get<int64_t>(), fishBefore + points);
  EXPECT_EQ(clear["player"]["Wins"], wins) << "stopping never raises the streak";
  EXPECT_EQ(clear["table"]["cardPoint"], 0) << "the table is wiped after the pay-out";

  const json next = ReadJson(dir / "next.json");
  ASSERT_TRUE(next.is_object());
  EXPECT_EQ(next["step"], "Play");
  EXPECT_EQ(next["clear"]["shown"], false);
  EXPECT_NE(next["table"]["piles"]["Field_7"], deal["table"]["piles"]["Field_7"]) << "a new deal";
  EXPECT_EQ(next["player"]["currency"]["Fish"].get<int64_t>(), fishBefore + points) << "paid once";
  EXPECT_EQ(next["player"]["Wins"], wins);
  EXPECT_EQ(next["hand"]["time"], 0);
}

class OptionScreensTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OptionScreensTest, EveryOptionWindowAndGuidePage) {
  const std::string lang = GetParam();
  const char* env = std::getenv("SI_OPTION_SCREENSHOTS");
  const fs::path shots = env && *env ? fs::path(env) : fs::path(SI_BINARY_DIR) / "option_screens";
  fs::create_directories(shots);
  testsupport::TempDir temp;
  auto shot = [&](const std::string& name) { return "screenshot " + name + "_" + lang + "\n"; };
  std::ostringstream script;
  script << e2e::kFirstScene << e2e::kSkillScene << "tap-button BtnGameOption\nwait 1\n"
         << shot("game_options") << "tap-button HowToPlay\nwait 1\n";
  for (int page = 0; page < 6; ++page)
    script << shot("guide_" + std::to_string(page)) << "tap-button BtnNext\nwait 0.6\n";
  script << "tap-button BtnClose\nwait 1\n"
         << "tap-button extendBtn\nwait 2\n"
         << "tap-button Option\nwait 1\n"
         << shot("main_options") << "tap-button Language\nwait 1\n"
         << shot("language") << "quit\n";
  std::string output;
  ASSERT_TRUE(RunGame(temp.path(), script.str(), "--lang " + lang + " --screenshot-dir " + shots.string(), output))
      << output;

  for (const char* name : {"game_options", "main_options", "language"})
    EXPECT_TRUE(fs::exists(shots / (std::string(name) + "_" + lang + ".png"))) << name;
  // A new player's game options: "Draw 1" off, a grey track right of its knob; the music on, its track
  // left of the knob in the table's green.
  const e2e::Picture options = e2e::LoadPng((shots / ("game_options_" + lang + ".png")).string());
  ASSERT_EQ(options.width, 540);
  auto colourfulness = [&](int x, int y) {
    const uint32_t p = options.At(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
  };
  EXPECT_LT(colourfulness(240, 461), 24) << "the off switch reads as off";
  EXPECT_GT(colourfulness(208, 393), 60) << "the on switch in colour";
  // The guide's picture box: plain window on the text pages, a drawn table on the others.
  auto picture = [&](int page) {
    return Brightness(shots / ("guide_" + std::to_string(page) + "_" + lang + ".png"), 150, 300, 390, 460);
  };
  const double textPage = picture(0);
  ASSERT_GT(textPage, 0) << "the first page's picture";
  EXPECT_NEAR(picture(5), textPage, 8) << "the last page has no picture either";
  for (int page = 1; page <= 4; ++page)
    EXPECT_LT(picture(page), textPage - 40) << "page " << page << " shows its picture";
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionScreensTest, ::testing::Values("en", "ko"));

}  // namespace
