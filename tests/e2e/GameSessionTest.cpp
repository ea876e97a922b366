// A new player's first session in the real SDL backend (offscreen): the game
// starts with the tutorial deal, a script plays it to the end with touches on
// the cards and the stock, accepts the auto-complete, sees the clear screen
// pay out, presses OK and gets a new hand. The state dumps after each stage
// are checked against what a player would see.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameFiles.h"
#include "TutorialMoves.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

using e2e::ReadJson;

int TopCards(const json& dump) {
  int n = 0;
  for (const char* top : {"Top_1", "Top_2", "Top_3", "Top_4"})
    n += static_cast<int>(dump["table"]["piles"][top].size());
  return n;
}

int TableCards(const json& dump) {
  int n = 0;
  for (auto& [name, pile] : dump["table"]["piles"].items()) n += static_cast<int>(pile.size());
  return n;
}

TEST(GameSessionTest, ANewPlayerWinsTheTutorialDealIsPaidAndGetsTheNextHand) {
  testsupport::TempDir temp;
  const fs::path dir = temp.path();
  const fs::path data = dir / "data";
  fs::create_directories(data);
  const std::string out = dir.string();
  std::ostringstream script;
  script << e2e::kFirstScene << e2e::kSkillScene << "dump " << out << "/deal.json\n";
  std::istringstream moves(e2e::kTutorialMoves);
  for (std::string line; std::getline(moves, line);) script << line << "\nwait 0.5\n";
  script << "wait 1\n"
         << "dump " << out << "/open.json\n"
         << "tap-button Yes\n"
         << "wait 12\n"
         << "dump " << out << "/clear.json\n"
         << "tap-button Subtitle\n"  // the priest's building line: the win's fish fill the gauge
         << "wait 1\n"
         << "tap-button okBtn\n"
         << "wait 8\n"
         << "dump " << out << "/next.json\n"
         << "quit\n";
  std::ofstream(dir / "session.txt") << script.str();

  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 " + std::string(kGame) +
                              " --data-dir " + data.string() + " --fixed-dt 0.0166667 --script " +
                              (dir / "session.txt").string() + " --dump-state " + out + "/final.json > " + out +
                              "/output.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "output.txt").rdbuf();

  // A new player: the tutorial deal on the table, five items of each skill, the skills shown.
  const json deal = ReadJson(dir / "deal.json");
  ASSERT_TRUE(deal.is_object());
  EXPECT_EQ(deal["step"], "Play");
  EXPECT_EQ(deal["player"]["TutorialStep"], 3);
  EXPECT_EQ(deal["player"]["currency"]["Skill_Revert"], 5);
  EXPECT_EQ(deal["player"]["currency"]["Fish"], 0);
  EXPECT_EQ(TableCards(deal), 52);
  EXPECT_EQ(deal["table"]["piles"]["Field_1"][0]["card"], "S_10") << "the tutorial's fixed deal";
  EXPECT_EQ(deal["timer"]["start"], false) << "no card pressed yet";

  // Every card face up: the auto-complete question holds the timer.
  const json open = ReadJson(dir / "open.json");
  ASSERT_TRUE(open.is_object());
  ASSERT_EQ(open["popups"].size(), 1u);
  EXPECT_EQ(open["popups"][0]["kind"], "Box");
  EXPECT_EQ(open["timer"]["hold"], true);
  EXPECT_GT(open["table"]["cardPoint"].get<int>(), 0);
  const float playTime = open["hand"]["time"].get<float>();
  EXPECT_GT(playTime, 10.0f);

  // Won and paid: card points one for one plus the time bonus; a first win pays no streak.
  const json clear = ReadJson(dir / "clear.json");
  ASSERT_TRUE(clear.is_object());
  EXPECT_EQ(clear["step"], "Clear");
  EXPECT_EQ(clear["clear"]["headline"], "You won!");
  EXPECT_EQ(clear["player"]["Wins"], 1);
  const int64_t base = clear["clear"]["basicPoint"].get<int64_t>();
  EXPECT_GT(base, open["table"]["cardPoint"].get<int64_t>()) << "the auto-complete added points";
  const int64_t fish = clear["player"]["currency"]["Fish"].get<int64_t>();
  EXPECT_EQ(fish, clear["clear"]["fish_point"].get<int64_t>());
  const int64_t timeBonus = fish - base;
  EXPECT_LE(timeBonus, 600 - static_cast<int64_t>(playTime * 0.5f));
  EXPECT_GE(timeBonus, 600 - static_cast<int64_t>((playTime + 5) * 0.5f));
  EXPECT_EQ(clear["player"]["currency"]["Heart"], 0);
  EXPECT_EQ(clear["table"]["cardPoint"], 0) << "the table is wiped after the pay-out";
  EXPECT_EQ(TopCards(clear), 0);

  // OK: a new hand is dealt and the fish stay.
  const json next = ReadJson(dir / "next.json");
  ASSERT_TRUE(next.is_object());
  EXPECT_EQ(next["step"], "Play");
  EXPECT_EQ(next["clear"]["shown"], false);
  EXPECT_EQ(TableCards(next), 52);
  EXPECT_NE(next["table"]["piles"]["Field_7"], deal["table"]["piles"]["Field_7"])
      << "a shuffled deal, not the tutorial's";
  EXPECT_EQ(next["player"]["currency"]["Fish"], fish);
  EXPECT_EQ(next["hand"]["time"], 0);

  // The end-of-run dump is written too.
  EXPECT_TRUE(ReadJson(dir / "final.json").is_object());
}

// Quitting in the middle of a hand and starting again brings back the same
// hand, its points, its play time and its auto-complete button.
TEST(GameSessionTest, QuittingMidHandAndRestartingRestoresTheHand) {
  testsupport::TempDir temp;
  const fs::path dir = temp.path();
  const std::string out = dir.string();
  auto run = [&](const std::string& name, const std::string& body) {
    std::ofstream(dir / (name + ".txt")) << body;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 " + std::string(kGame) +
                                " --headless --data-dir " + out + "/data --fixed-dt 0.0166667 --script " + out + "/" +
                                name + ".txt > " + out + "/" + name + ".log 2>&1";
    return std::system(command.c_str());
  };
  // The first run plays the first ten moves of the tutorial deal and quits.
  std::ostringstream first;
  first << e2e::kFirstScene << e2e::kSkillScene;
  std::istringstream moves(e2e::kTutorialMoves);
  std::string line;
  for (int i = 0; i < 10 && std::getline(moves, line); ++i) first << line << "\nwait 0.5\n";
  first << "wait 2\ndump " << out << "/before.json\nquit\n";
  ASSERT_EQ(run("first", first.str()), 0) << std::ifstream(dir / "first.log").rdbuf();
  // The second starts on the island with the start button, and resumes the hand behind it.
  // The day's gift greets the returning player first.
  ASSERT_EQ(run("second", "wait 6\ndump " + out +
                              "/ready.json\ntap-button Daily_Close\nwait 0.5\ntap-button Btn_Start\nwait 2\ndump " +
                              out + "/after.json\nquit\n"),
            0)
      << std::ifstream(dir / "second.log").rdbuf();

  const json before = ReadJson(dir / "before.json"), ready = ReadJson(dir / "ready.json"),
             after = ReadJson(dir / "after.json");
  ASSERT_TRUE(before.is_object() && ready.is_object() && after.is_object());
  EXPECT_EQ(ready["step"], "Ready");
  EXPECT_EQ(after["step"], "Play");
  for (auto& [name, pile] : before["table"]["piles"].items()) {
    ASSERT_EQ(after["table"]["piles"][name].size(), pile.size()) << name;
    for (size_t i = 0; i < pile.size(); ++i) {
      EXPECT_EQ(after["table"]["piles"][name][i]["card"], pile[i]["card"]) << name << " " << i;
      EXPECT_EQ(after["table"]["piles"][name][i]["open"], pile[i]["open"]) << name << " " << i;
    }
  }
  EXPECT_GT(before["table"]["cardPoint"].get<int>(), 0);
  EXPECT_EQ(after["table"]["cardPoint"], before["table"]["cardPoint"]);
  EXPECT_EQ(after["table"]["autoButton"], before["table"]["autoButton"]);
  const float saved = before["hand"]["time"].get<float>(), restored = after["hand"]["time"].get<float>();
  EXPECT_GT(saved, 5.0f);
  EXPECT_GE(restored, saved) << "the saved play time is kept";
  EXPECT_LE(restored, saved + 2.5f) << "and counts on only while the hand is on the table";
  EXPECT_EQ(after["timer"]["start"], true) << "a hand that had run resumes its timer";
}

}  // namespace
