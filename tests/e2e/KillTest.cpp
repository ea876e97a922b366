// The real game killed with SIGKILL at random moments while a script plays
// it, from the very first start on: after every kill the store on disk parses,
// its hand is whole or absent, the streak and the fish never go back, a won
// hand is paid once, and the game starts again from what is left.
//
// SI_KILL_COUNT sets the number of kills (10 by default), SI_KILL_GAME another
// build of the game (a Release build kills faster), SI_KILL_SEED the source of
// the kill moments. The moments spread over the time the build takes to play
// the first few thousand frames, measured before the first kill.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TutorialMoves.h"
#include "support/EngineFixture.h"
#include "support/StoredRecords.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::StoredRecords;

// The moves that win the tutorial deal (as in GameSessionTest).
const char* const kTutorialMoves[] = {
    "drag-card H_9 Field_1",
    "drag-card C_8 Field_1",
    "drag-card D_7 Field_1",
    "drag-card S_6 Field_1",
    "drag-card D_9 Field_4",
    "drag-card D_1 Top_1",
    "drag-card H_5 Field_1",
    "drag-card S_8 Field_4",
    "drag-card S_1 Top_2",
    "drag-card H_Q Field_6",
    "drag-card H_3 Field_7",
    "drag-card H_K Field_3",
    "drag-card S_J Field_6",
    "drag-card C_K Field_5",
    "drag-card C_4 Field_1",
    "drag-card H_7 Field_4",
    "drag-card D_2 Top_1",
    "tap-stock",
    "drag-card S_Q Field_2",
    "tap-stock",
    "drag-card H_J Field_2",
    "drag-card S_10 Field_2",
    "tap-stock",
    "drag-card C_6 Field_4",
    "tap-stock",
    "drag-card D_3 Top_1",
    "tap-stock",
    "drag-card C_2 Field_2",
    "tap-stock",
    "drag-card D_5 Field_4",
    "tap-stock",
    "drag-card S_4 Field_4",
    "tap-stock",
    "drag-card H_1 Top_3",
    "drag-card H_2 Top_3",
    "drag-card C_Q Field_3",
    "drag-card C_J Field_6",
    "drag-card C_10 Field_7",
    "drag-card S_2 Top_2",
    "drag-card D_Q Field_4",
};

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::string GamePath() {
  const char* v = std::getenv("SI_KILL_GAME");
  return v && *v ? v : SI_BINARY_DIR "/solitaire-isle";
}

// A child running the game headless on `data` with a script; its output goes to `log`.
pid_t Launch(const std::string& game, const fs::path& data, const fs::path& script, const fs::path& log, int seed,
             int frames, const fs::path& dump) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> args{game,         "--headless",           "--fixed-dt", "0.0166667",
                                "--data-dir", data.string(),          "--seed",     std::to_string(seed),
                                "--frames",   std::to_string(frames), "--script",   script.string()};
  if (!dump.empty()) {
    args.emplace_back("--dump-state");
    args.push_back(dump.string());
  }
  std::vector<char*> cargs, cenv;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  const std::string out = log.string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (FILE* f = std::freopen(out.c_str(), "w", stdout)) dup2(fileno(f), 2);
    execve(cargs[0], cargs.data(), cenv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the child; its exit status, or -1 when it was killed or ran too long.
int Reap(pid_t pid, std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(5ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsTutorialHand(const StoredRecords& s) {
  if (!s.hasBasic || s.basic.TutorialStep == 0) return true;
  if (s.basic.TutorialStep < 3) return true;
  // The tutorial deck begins with the five of clubs, the six of diamonds, the five of spades and ends with the four of
  // clubs.
  const std::vector<CardData>& d = s.hand.deck;
  return s.hasHand && !s.HandIsEmpty() && d.size() == 52 && d[0].card == ECard::C_5 && d[1].card == ECard::D_6 &&
         d[2].card == ECard::S_5 && d[51].card == ECard::C_4;
}

// A script that fits what the store holds: a new player plays the tutorial
// deal from its first frame; a returning one presses start and goes on with
// the tutorial deal if it is on the table, or taps cards and the stock.
std::string PlayScript(const StoredRecords& s, std::mt19937& random) {
  std::ostringstream script;
  const bool newPlayer = !s.hasBasic || s.basic.TutorialStep == 0;
  // A new player plays the first scene and the skill scene; a player who has met the priest but
  // not yet read the skill scene reads it on the tutorial hand.
  if (newPlayer)
    script << e2e::kFirstScene << e2e::kSkillScene;
  else
    script << "wait 6\ntap-button Btn_Start\nwait 4\n" << (IsTutorialHand(s) ? e2e::kSkillScene : "");
  if (IsTutorialHand(s)) {
    for (const char* move : kTutorialMoves) script << move << "\nwait 0.3\n";
    // The win's fish fill the develop gauge: the priest's building line comes before OK.
    script << "wait 1\ntap-button Yes\nwait 12\ntap-button Subtitle\nwait 1\ntap-button okBtn\nwait 8\n";
  }
  static const char* const kSuits = "CSHD";
  static const char* const kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  for (int i = 0; i < 80; ++i) {
    script << "tap-stock\nwait 0.2\n";
    script << "tap-card " << kSuits[random() % 4] << '_' << kRanks[random() % 13] << "\nwait 0.3\n";
  }
  return script.str();
}

// Checks one look at the store against the life of its data folder so far.
struct Life {
  fs::path dir;
  int runs = 0;
  int32_t wins = 0;
  int64_t fish = 0;
  int64_t paid = 0;  // the fish of the one win a life can have, once paid
};

void ExpectSound(const StoredRecords& s, Life& life, const std::string& when) {
  SCOPED_TRACE(when);
  if (!s.exists) {
    EXPECT_EQ(life.wins, 0) << "the store vanished";
    return;
  }
  ASSERT_TRUE(s.parsed) << "the store does not parse";
  EXPECT_TRUE(s.unreadable.empty()) << "a record does not decode: " << s.unreadable.front();
  if (s.hasHand) {
    EXPECT_TRUE(s.HandIsEmpty() || s.hand.IsValid()) << "a broken hand of " << s.HandCards() << " cards";
  }
  const int32_t wins = s.basic.Wins;
  const int64_t fish = s.Balance(ECurrency::Fish);
  EXPECT_GE(wins, life.wins) << "the streak went back";
  EXPECT_GE(fish, life.fish) << "fish went back";
  // Only the tutorial deal is won by the script, so a life holds one win at most.
  EXPECT_LE(wins, 1) << "a win counted twice";
  EXPECT_EQ(wins > 0, fish > 0) << "a streak without its fish, or fish without the win";
  if (fish > 0 && life.paid > 0) {
    EXPECT_EQ(fish, life.paid) << "the win paid again";
  }
  if (fish > 0 && life.paid == 0) life.paid = fish;
  life.wins = std::max(life.wins, wins);
  life.fish = std::max(life.fish, fish);
}

std::string ReadText(const fs::path& path) {
  std::ostringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

TEST(KillTest, SigkillAtRandomMomentsLeavesAStoreThatStartsAndNeverPaysTwice) {
  const int kills = EnvInt("SI_KILL_COUNT", 10);
  const int killsPerLife = 4;
  std::mt19937 random(static_cast<uint32_t>(EnvInt("SI_KILL_SEED", 20261224)));
  const std::string game = GamePath();
  ASSERT_TRUE(fs::exists(game)) << game;
  testsupport::TempDir temp;
  const fs::path root = temp.path();

  // How long this build takes for a new player's first 4000 frames: the
  // tutorial deal played, won and paid out lie inside them.
  fs::create_directories(root / "measure");
  std::ofstream(root / "idle.txt") << "wait 1\n";
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Reap(Launch(game, root / "measure", root / "idle.txt", root / "measure.log", 0, 4000, {}), 120s), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  std::uniform_int_distribution<int64_t> killAfterUs(0, span.count());

  Life life;
  int lives = 0, started = 0, paidLives = 0, firstStarts = 0, unpaidWins = 0, paidThenKilled = 0;
  for (int k = 0; k < kills; ++k) {
    if (k % killsPerLife == 0) {
      paidLives += life.paid > 0;
      life = Life{root / ("life" + std::to_string(++lives))};
      fs::create_directories(life.dir);
    }
    const std::string when = "kill " + std::to_string(k) + " in " + life.dir.filename().string();
    const StoredRecords before = testsupport::ReadStoredRecords(life.dir.string());
    firstStarts += !before.hasBasic || before.basic.TutorialStep == 0;
    const fs::path script = root / "play.txt";
    std::ofstream(script) << PlayScript(before, random);
    const pid_t pid = Launch(game, life.dir, script, root / "play.log", k, 1000000, {});
    // Every third kill falls anywhere; the others wait for the table to open
    // and fall in its first 4 game seconds (the deal), or for the clear step
    // and fall in its first 7 (the pay-out); 4000 frames are 66 game seconds.
    const char* const marks[] = {nullptr, "Play screen: Play", "Play screen: Clear"};
    // Only the tutorial deal comes to a clear step by script.
    const char* mark = k % 3 == 2 && !IsTutorialHand(before) ? nullptr : marks[k % 3];
    const auto waitUntil = std::chrono::steady_clock::now() + span;
    while (mark && std::chrono::steady_clock::now() < waitUntil &&
           ReadText(root / "play.log").find(mark) == std::string::npos)
      std::this_thread::sleep_for(200us);
    const auto delay = !mark              ? std::chrono::microseconds(killAfterUs(random))
                       : mark == marks[1] ? std::chrono::microseconds(killAfterUs(random) * 4 / 66)
                                          : std::chrono::microseconds(killAfterUs(random) * 7 / 66);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    Reap(pid, 30s);
    const StoredRecords killed = testsupport::ReadStoredRecords(life.dir.string());
    ExpectSound(killed, life, when + ", after the kill");
    // What the killed run had shown before it died must not be lost: once a
    // hand was on the table the first start is stored, and once the clear
    // step was left for the next hand its pay-out is stored.
    const std::string output = ReadText(root / "play.log");
    const size_t clearShown = output.find("Play screen: Clear");
    if (output.find("Play screen: Play") != std::string::npos) {
      EXPECT_TRUE(killed.hasBasic && killed.basic.TutorialStep >= 1) << when << ": the first start was lost";
    }
    if (clearShown != std::string::npos && output.find("Play screen: Play", clearShown) != std::string::npos) {
      EXPECT_GE(killed.basic.Wins, 1) << when << ": a paid win was lost";
      ++paidThenKilled;
    }
    const LocalCardData& h = killed.hand;
    unpaidWins += killed.hasHand && h.top_1.size() + h.top_2.size() + h.top_3.size() + h.top_4.size() == 52;

    // The game starts from what the kill left: the island or the tutorial
    // deal, and behind the start button a whole hand.
    const StoredRecords left = testsupport::ReadStoredRecords(life.dir.string());
    const bool newPlayer = !left.hasBasic || left.basic.TutorialStep == 0;
    std::ofstream(script) << (newPlayer ? "wait 9\n" : "wait 6\ntap-button Btn_Start\nwait 3\n") << "dump "
                          << (root / "start.json").string() << "\nquit\n";
    fs::remove(root / "start.json");
    const int status = Reap(Launch(game, life.dir, script, root / "start.log", 1000 + k, 900, {}), 120s);
    EXPECT_EQ(status, 0) << when << ": the game did not start\n" << std::ifstream(root / "start.log").rdbuf();
    const nlohmann::json dump = ReadJson(root / "start.json");
    ASSERT_TRUE(dump.is_object()) << when;
    if (dump["load"] == true) ++started;
    int cards = 0;
    for (auto& [name, pile] : dump["table"]["piles"].items()) cards += static_cast<int>(pile.size());
    if (dump["step"] == "Play") {
      EXPECT_EQ(cards, 52) << when << ": the hand behind the start button";
    }
    ExpectSound(testsupport::ReadStoredRecords(life.dir.string()), life, when + ", after starting again");
    if (HasFatalFailure()) return;
  }
  paidLives += life.paid > 0;
  EXPECT_EQ(started, kills);
  std::cout << "[ KILLS    ] " << kills << " kills within " << span.count() / 1000 << " ms of a start, in " << lives
            << " lives (" << firstStarts << " during a first start); " << unpaidWins
            << " left a won hand stored unpaid; " << paidLives << " lives won and were paid once; " << paidThenKilled
            << " kills after a pay-out and the next deal; " << started << " starts afterwards\n";
}

}  // namespace
