// The local game services: saved games as files that another machine or a
// sync tool may have written, scores kept in a file, and every answer a frame
// later, with the settings that make the service refuse or fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Settings.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalSavedGames.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::LocalGameServices;
using engine::platform::LocalSavedGames;
using engine::platform::SavedGameMetadata;
using engine::platform::ServiceStatus;

// Tests either work on LocalSavedGames directly or go through the service, which is a child of the
// engine's root. The fixture keeps a plain pointer to that child, so a test that calls Destroy()
// must also set services_ to nullptr, or Services() would hand out a destroyed object.
class LocalGameServicesTest : public testsupport::EngineFixture {
 protected:
  std::string Folder() { return (fs::path(dataDir()) / "cloud").string(); }
  // Made on first use, so a test can change settings or write files before the service exists.
  // Once services_ is reset, the next call adds a new service that starts signed out.
  LocalGameServices& Services() {
    if (!services_) services_ = engine().root().AddChild<LocalGameServices>();
    return *services_;
  }
  // The callback writes to locals by reference, so it has to run before this method returns. If no
  // answer comes within the two frames, the check fails and the result is false.
  bool SignIn() {
    bool answered = false, ok = false;
    Services().Authenticate([&](bool result) { answered = true, ok = result; });
    EXPECT_FALSE(answered) << "the answer comes a frame later";
    Step(2);
    EXPECT_TRUE(answered);
    return ok;
  }
  LocalGameServices* services_ = nullptr;
};

TEST_F(LocalGameServicesTest, ASavedGameReadsBackWithItsMetadataAndDamageIsReportedNotRead) {
  // No service and no frames here: LocalSavedGames answers directly.
  LocalSavedGames games(Folder());
  std::string error, content;
  ASSERT_TRUE(games.Prepare(error)) << error;
  SavedGameMetadata meta;
  // A name never committed gives NoData rather than Failed, so a new player is not taken for one
  // with a broken file.
  EXPECT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::NoData);
  // The metadata is a line of its own ahead of the content, so a newline and a second pair of
  // braces in the content must not confuse the reader. The two Korean characters take six bytes in
  // UTF-8: a size counted in characters would not match.
  ASSERT_TRUE(games.Commit("Userdata", "{\"a\":\"한글\"}\n{second line}", {638000000000000000, "progress"}, error));
  ASSERT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::Read);
  EXPECT_EQ(content, "{\"a\":\"한글\"}\n{second line}");
  EXPECT_EQ(meta.saveTime, 638000000000000000);
  EXPECT_EQ(meta.description, "progress");
  // This replaces the saved game above, and content still holds the old text, so Read() has to
  // empty it.
  ASSERT_TRUE(games.Commit("Userdata", "", {1, ""}, error));
  ASSERT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::Read);
  EXPECT_EQ(content, "") << "empty content is content, not the absence of a saved game";

  // With 1000 bytes of content, half of the file still holds the whole metadata line, as long as
  // that line is shorter than 1000 bytes. The half copy is then caught by its size and not by
  // broken JSON.
  ASSERT_TRUE(games.Commit("Userdata", std::string(1000, 'x'), {2, ""}, error));
  std::string whole;
  ASSERT_TRUE(engine::platform::ReadWholeFile(games.PathOf("Userdata"), error).has_value());
  whole = *engine::platform::ReadWholeFile(games.PathOf("Userdata"), error);
  struct Case {
    const char* what;
    std::string file;
  };
  // The sizes are wrong in both directions, too few bytes and too many. In the third-last case the
  // size would match its three bytes of content, so the unquoted key and the absent brace are what
  // must fail. A negative size turned into an unsigned number would become a huge length.
  const Case damaged[] = {{"half copied", whole.substr(0, whole.size() / 2)},
                          {"longer than it says", whole + "tail"},
                          {"no metadata line", "just bytes"},
                          {"metadata not JSON", "{size: 3\nabc"},
                          {"no size", "{\"saveTime\":1}\nabc"},
                          {"a negative size", "{\"size\":-3}\nabc"}};
  for (const Case& c : damaged) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Read() opens it. Binary mode keeps line ends as given, since a changed one would alter the
    // size.
    std::ofstream(games.PathOf("Userdata"), std::ios::binary | std::ios::trunc) << c.file;
    // Cleared so that a message found afterwards comes from this Read() and not from the case
    // before.
    error.clear();
    EXPECT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::Failed) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(content.empty()) << c.what;
  }
}

TEST_F(LocalGameServicesTest, ANameNeverLeavesTheFolderAndAKilledWriteLeavesNoTemporaryBehind) {
  LocalSavedGames games(Folder());
  std::string error, content;
  SavedGameMetadata meta;
  ASSERT_TRUE(games.Prepare(error));
  // The empty name would leave a bare extension, ".." and "../prefs" climb out, and "a/b" goes
  // into a subfolder. The absolute path matters because the / of fs::path drops its left side when
  // the right one is absolute: folder / "/etc/passwd" is "/etc/passwd".
  for (const char* name : {"", "../prefs", "a/b", "Userdata.json", "/etc/passwd", "..", "한글"}) {
    EXPECT_FALSE(LocalSavedGames::IsValidName(name)) << name;
    EXPECT_FALSE(games.Commit(name, "x", {}, error)) << name;
    // A refused name reads as Failed, not NoData, so it can't pass for a player without a save.
    EXPECT_EQ(games.Read(name, content, meta, error), LocalSavedGames::ReadResult::Failed) << name;
  }
  EXPECT_TRUE(LocalSavedGames::IsValidName("Userdata"));
  // From cloud/, "../prefs" with the extension added would land here, so this shows that the
  // refused Commit() wrote nothing outside the folder.
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / "prefs.savedgame"));

  // The prefix is what marks a file as a leftover temporary; the rest of the name is arbitrary.
  // The second Prepare() runs on a folder that already exists and still has to clear it.
  const fs::path stale = fs::path(Folder()) / (std::string(engine::platform::kAtomicTempPrefix) + "abc123");
  std::ofstream(stale) << "a write that was killed";
  ASSERT_TRUE(games.Prepare(error));
  EXPECT_FALSE(fs::exists(stale));
}

TEST_F(LocalGameServicesTest, SignInAnswersAFrameLaterAndTheSettingsRefuseIt) {
  EXPECT_FALSE(Services().IsAuthenticated());
  EXPECT_TRUE(SignIn());
  EXPECT_TRUE(Services().IsAuthenticated());

  struct Case {
    const char* setting;
    bool first, second;  // the first sign-in of the run, and a later one
  };
  // Being signed out at the start spoils just the first try, so the second succeeds. The other two
  // settings hold for as long as they are on.
  for (const Case& c : {Case{"gameServices.signedOutAtStart", false, true},
                        Case{"gameServices.failSignIn", false, false}, Case{"network.offline", false, false}}) {
    SCOPED_TRACE(c.setting);
    // Each case needs a new service, because the sign-in and the count of tries would carry over
    // from the old one. The frame after Destroy() lets the old one go before SignIn() adds the
    // next.
    if (services_) services_->Destroy();
    services_ = nullptr;
    Step();
    engine().settings().SetBool(c.setting, true);
    EXPECT_EQ(SignIn(), c.first);
    EXPECT_EQ(SignIn(), c.second);
    EXPECT_EQ(Services().IsAuthenticated(), c.second);
    // Switched off again so that the next case fails or succeeds by its own setting alone.
    engine().settings().SetBool(c.setting, false);
  }
}

TEST_F(LocalGameServicesTest, ScoresAreKeptBestFirstWithTheirDatesAndAFailingReportKeepsNothing) {
  const std::string board = "leaderboard_total_fishs";
  // Starts true, so the check below passes only if the refusal was really answered with false.
  bool ok = true;
  Services().ReportScore(board, 10, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_FALSE(ok) << "signed out: refused";
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / LocalGameServices::kScoresFile));

  ASSERT_TRUE(SignIn());
  // Twelve scores from 100 to 1200 go to a board that keeps ten: 1200 down to 300 stay, 200 and
  // 100 drop out. Each is reported on its own day of December, so 1200 must carry the 12th, which
  // shows that a date moves with its score when the list is sorted.
  for (int64_t score = 1; score <= 12; ++score) {
    clock().Set(engine::LocalDateTime{2026, 12, static_cast<int>(score), 8, 0, 0});
    Services().ReportScore(board, score * 100, [&](bool r) { ok = r; });
    Step(2);
    ASSERT_TRUE(ok) << score;
  }
  auto scores = Services().Scores(board);
  ASSERT_EQ(scores.size(), LocalGameServices::kBoardSize);
  EXPECT_EQ(scores.front().score, 1200);
  EXPECT_EQ(scores.front().time, engine::ticks::FromDateTime({2026, 12, 12, 8, 0, 0}));
  EXPECT_EQ(scores.back().score, 300) << "the lowest fall off";
  EXPECT_TRUE(Services().Scores("another_board").empty());

  engine().settings().SetBool("gameServices.failScores", true);
  // 5000 would be the new best, so an unchanged front entry shows that nothing of the failed
  // report was kept.
  Services().ReportScore(board, 5000, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Services().Scores(board).front().score, 1200);
  engine().settings().SetBool("gameServices.failScores", false);

  // A damaged file is started anew, not a reason to refuse every later report.
  std::ofstream(fs::path(dataDir()) / LocalGameServices::kScoresFile, std::ios::trunc) << "{not json";
  // The file was replaced beneath a running service, so an empty list shows that Scores() answers
  // from the file and not from a copy in memory.
  EXPECT_TRUE(Services().Scores(board).empty());
  Services().ReportScore(board, 70, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_TRUE(ok);
  // One entry, not eleven: the ten scores from before the damage are not brought back by the next
  // write.
  ASSERT_EQ(Services().Scores(board).size(), 1u);
  EXPECT_EQ(Services().Scores(board).front().score, 70);
}

// With the writer thread: a burst of reports (each job replacing the one still
// waiting) loses none, each answers only once its score is in the file, and
// reports still waiting when the service goes are written by its end.
TEST_F(LocalGameServicesTest, ScoresWrittenByTheWorkerAreNeitherLostInABurstNorAnsweredBeforeTheyAreKept) {
  // Set before SignIn() makes the service.
  engine().settings().SetBool("workers.synchronous", false);
  const std::string board = "leaderboard_total_fishs";
  ASSERT_TRUE(SignIn());
  // A plain int without a lock, so the answers must come on the thread that calls Step().
  int answered = 0;
  for (int64_t score = 1; score <= 6; ++score) {
    // The score is captured by value, because the loop variable has moved on by the time the
    // answer comes.
    Services().ReportScore(board, score, [&, score](bool ok) {
      EXPECT_TRUE(ok);
      ++answered;
      bool onDisk = false;
      for (const auto& e : Services().Scores(board)) onDisk |= e.score == score;
      EXPECT_TRUE(onDisk) << score << " answered before it was kept";
    });
  }
  // The writer syncs each file to disk: on a loaded machine that takes a while, so wait by the clock.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Frames bring the answers and the short sleep leaves the writer time. If answers fail to come,
  // the loop ends after 30 seconds and the check below fails instead of hanging.
  while (answered < 6 && std::chrono::steady_clock::now() < giveUp) {
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answered, 6);
  EXPECT_EQ(Services().Scores(board).size(), 6u);

  // A report may come without a callback. No frame runs between these two and Destroy(), so they
  // are still on their way when the service goes.
  Services().ReportScore(board, 700, nullptr);
  Services().ReportScore(board, 800, nullptr);
  services_->Destroy();
  Step(1);
  services_ = nullptr;
  // services_ was reset, so this makes a new service, not signed in, which can know the scores
  // only from the file. Six from the burst and two more make eight, still under the board's ten.
  const auto scores = Services().Scores(board);
  ASSERT_EQ(scores.size(), 8u) << "the reports waiting at the end were written";
  EXPECT_EQ(scores.front().score, 800);
}

// The writer reuses its buffers from report to report: reports to boards with
// ids of different lengths, given in one frame, each land on their own board,
// nothing of a longer id left on a shorter one, and a member of the file that
// is no board stays as it was.
TEST_F(LocalGameServicesTest, ReportsInOneFrameToBoardsOfDifferentIdsKeepEachBoardApart) {
  engine().settings().SetBool("workers.synchronous", false);
  const fs::path file = fs::path(dataDir()) / LocalGameServices::kScoresFile;
  // "note" holds an object instead of a list of scores, and "w" already has an entry that the new
  // scores must join.
  std::ofstream(file) << R"({"note": {"kept": [1, 2.5, "x"]}, "w": [{"score": 1, "time": 2}]})";
  // This temporary lies in the data folder beside the scores file, not in cloud/, so clearing the
  // saved-games folder alone would miss it.
  const fs::path killed = fs::path(dataDir()) / (std::string(engine::platform::kAtomicTempPrefix) + "k1ll3d");
  std::ofstream(killed) << R"({"w": [{"score": 1, "ti)";
  ASSERT_TRUE(SignIn());
  EXPECT_FALSE(fs::exists(killed)) << "a killed write's temporary is cleared at sign-in";
  const std::string longId = "leaderboard_total_fishs_of_every_island";
  const std::string quoted = "say \"hi\"\\";
  struct Report {
    std::string board;
    int64_t score;
  };
  // Long and short ids alternate, so a short id follows a longer one twice. No frame runs between
  // the reports.
  const Report reports[] = {{longId, 5}, {"w", 7}, {longId, 9}, {quoted, 3}, {"w", 4}};
  int answered = 0;
  for (const Report& r : reports) {
    Services().ReportScore(r.board, r.score, [&](bool ok) {
      EXPECT_TRUE(ok);
      ++answered;
    });
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (answered < 5 && std::chrono::steady_clock::now() < giveUp) {
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answered, 5);

  auto scoresOf = [&](const std::string& board) {
    std::vector<int64_t> scores;
    for (const auto& e : Services().Scores(board)) scores.push_back(e.score);
    return scores;
  };
  // Five then nine gives {9, 5}. The entry of 1 already in the file is joined by 7 and 4, giving
  // {7, 4, 1}.
  EXPECT_EQ(scoresOf(longId), (std::vector<int64_t>{9, 5}));
  EXPECT_EQ(scoresOf("w"), (std::vector<int64_t>{7, 4, 1}));
  EXPECT_EQ(scoresOf(quoted), (std::vector<int64_t>{3}));
  std::string error;
  // Exceptions are off, so broken JSON gives a discarded value, which fails the is_object() check
  // instead of throwing.
  const auto doc =
      nlohmann::json::parse(engine::platform::ReadWholeFile(file.string(), error).value_or(""), nullptr, false);
  ASSERT_TRUE(doc.is_object()) << "the file stays JSON";
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  // nlohmann::json keeps object keys sorted, so this compares which keys exist, not their order in
  // the file.
  EXPECT_EQ(keys, (std::vector<std::string>{longId, "note", quoted, "w"}));
  EXPECT_EQ(doc["note"], nlohmann::json::parse(R"({"kept": [1, 2.5, "x"]})"));
  EXPECT_EQ(doc["w"][2], nlohmann::json::parse(R"({"score": 1, "time": 2})")) << "the old entry and its date kept";
}

// What a board holds is read from the file as it stands: entries that are not
// whole scores are passed over, equal scores keep their order, and a file that
// is not one JSON object is damaged: no scores, and the next report starts it anew.
TEST_F(LocalGameServicesTest, TheScoresFileIsReadAsItStandsAndADamagedOneIsStartedAnew) {
  // Both lists run best score first, and times[i] belongs to scores[i]. An entry with no usable
  // time counts as time 0.
  struct Case {
    const char* what;
    std::string file;
    std::vector<int64_t> scores, times;
  };
  // In the first case 8 moves to the front, while the equal fives keep their file order, shown by
  // times 1 and 3. In the second, 2e3 is passed over although it equals 2000, because it is
  // written as a floating-point number; just -4 is a whole score. Of twelve entries, the ten best
  // stay, 12 down to 3.
  const Case cases[] = {
      {"entries out of order, and equal ones",
       R"({"b":[{"score":5,"time":1},{"score":8,"time":2},{"score":5,"time":3}]})",
       {8, 5, 5},
       {2, 1, 3}},
      {"not whole scores",
       R"({"b":[{"score":1.5},{"time":3},"x",{"score":"7"},{"score":2e3},{"score":-4,"time":9},{}]})",
       {-4},
       {9}},
      {"a date that is no number", R"({"b":[{"score":6,"time":"today"}]})", {6}, {0}},
      {"a key given twice holds its last value", R"({"b":[{"score":1}],"b":[{"score":2}]})", {2}, {0}},
      {"spaces and escapes", " {\n \"a\\\"\": [], \"b\" :\t[ { \"score\" : 3 } ] }\n", {3}, {0}},
      {"a board that is no list", R"({"b":{"score":5}})", {}, {}},
      {"more than a board keeps",
       R"({"b":[{"score":1},{"score":2},{"score":3},{"score":4},{"score":5},{"score":6},)"
       R"({"score":7},{"score":8},{"score":9},{"score":10},{"score":11},{"score":12}]})",
       {12, 11, 10, 9, 8, 7, 6, 5, 4, 3},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"damaged: not JSON", "{not json", {}, {}},
      {"damaged: empty", "", {}, {}},
      {"damaged: cut short", R"({"b":[{"score":5})", {}, {}},
      {"damaged: trailing text", R"({"b":[{"score":5}]} and more)", {}, {}},
      {"damaged: a leading zero", R"({"b":[{"score":05}]})", {}, {}},
      {"damaged: a list, not an object", R"([{"score":5}])", {}, {}},
      {"damaged: a control character in a key", "{\"b\x01\":[]}", {}, {}},
      {"damaged: nested past any file of ours",
       "{\"b\":" + std::string(1000, '[') + std::string(1000, ']') + "}",
       {},
       {}},
  };
  const fs::path file = fs::path(dataDir()) / LocalGameServices::kScoresFile;
  ASSERT_TRUE(SignIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is written beneath the same signed-in service and read with no frame between.
    std::ofstream(file, std::ios::trunc) << c.file;
    std::vector<int64_t> scores, times;
    for (const auto& e : Services().Scores("b")) scores.push_back(e.score), times.push_back(e.time);
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(times, c.times);
  }
  // The text starts with a valid object holding a 5. The exact comparison below shows that this 5
  // is not rescued: the file then holds the 70 alone, compact, with score before time. The clock
  // is read again after two frames, so the match needs a clock that steps don't move.
  std::ofstream(file, std::ios::trunc) << R"({"b":[{"score":5}]} and more)";
  bool ok = false;
  Services().ReportScore("b", 70, [&](bool r) { ok = r; });
  Step(2);
  ASSERT_TRUE(ok);
  std::string error;
  EXPECT_EQ(engine::platform::ReadWholeFile(file.string(), error).value_or(""),
            R"({"b":[{"score":70,"time":)" + std::to_string(clock().NowTicks()) + "}]}");
}

TEST_F(LocalGameServicesTest, SavedGameRequestsNeedASignedInPlayerAndFollowTheFailureSettings) {
  ServiceStatus status = ServiceStatus::Success;
  engine::platform::SavedGameHandle handle;
  // Each open() also replaces handle, which the commits and reads below go on to use.
  auto open = [&] {
    Services().OpenSavedGame("Userdata", [&](ServiceStatus s, const auto& h) { status = s, handle = h; });
    Step(2);
    return status;
  };
  EXPECT_EQ(open(), ServiceStatus::NotAuthenticated);
  ASSERT_TRUE(SignIn());
  ASSERT_EQ(open(), ServiceStatus::Success);
  Services().CommitSavedGame(handle, "doc", {42, "d"}, [&](ServiceStatus s, const auto&) { status = s; });
  Step(2);
  ASSERT_EQ(status, ServiceStatus::Success);
  EXPECT_TRUE(fs::exists(fs::path(Folder()) / "Userdata.savedgame"))
      << "the default folder is cloud/ in the data folder";
  // Opened again because the handle from before the commit can't tell the new save time.
  ASSERT_EQ(open(), ServiceStatus::Success);
  EXPECT_EQ(handle.metadata.saveTime, 42) << "opening tells the save time of the copy";

  std::optional<std::string> data;
  auto read = [&] {
    Services().ReadSavedGame(handle,
                             [&](ServiceStatus s, const std::optional<std::string>& d) { status = s, data = d; });
    Step(2);
    return status;
  };
  ASSERT_EQ(read(), ServiceStatus::Success);
  EXPECT_EQ(data, "doc");
  // The file is still there, but the service answers Success without data. That differs from a
  // saved game whose content is an empty string.
  engine().settings().SetBool("gameServices.savedGames.empty", true);
  ASSERT_EQ(read(), ServiceStatus::Success);
  EXPECT_FALSE(data.has_value()) << "an empty service holds no data at all";
  engine().settings().SetBool("gameServices.savedGames.empty", false);
  engine().settings().SetBool("gameServices.savedGames.failRead", true);
  EXPECT_EQ(read(), ServiceStatus::InternalError);
  engine().settings().SetBool("gameServices.savedGames.failRead", false);
  engine().settings().SetBool("gameServices.savedGames.failOpen", true);
  EXPECT_EQ(open(), ServiceStatus::InternalError);
  engine().settings().SetBool("gameServices.savedGames.failOpen", false);

  // Another folder, e.g. one a sync tool shares between machines.
  const std::string shared = (fs::path(dataDir()) / "shared" / "saves").string();
  // Changed while the service runs and is signed in; the next open() must follow it without a new
  // sign-in. Neither level of the path exists yet.
  engine().settings().SetString("gameServices.savedGames.folder", shared);
  ASSERT_EQ(open(), ServiceStatus::Success);
  // The 42 belongs to the copy in cloud/, so 0 shows that the new folder was looked at. Opening a
  // game that doesn't exist is still a success.
  EXPECT_EQ(handle.metadata.saveTime, 0) << "nothing there yet";
  Services().CommitSavedGame(handle, "doc2", {43, "d"}, [&](ServiceStatus s, const auto&) { status = s; });
  Step(2);
  EXPECT_TRUE(fs::exists(fs::path(shared) / "Userdata.savedgame"));
}

}  // namespace
