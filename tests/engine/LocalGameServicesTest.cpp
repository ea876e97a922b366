// The local game services: saved games as files that another machine or a
// sync tool may have written, scores kept in a file, and every answer a frame
// later, with the settings that make the service refuse or fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

class LocalGameServicesTest : public testsupport::EngineFixture {
 protected:
  std::string Folder() { return (fs::path(dataDir()) / "cloud").string(); }
  LocalGameServices& Services() {
    if (!services_) services_ = engine().root().AddChild<LocalGameServices>();
    return *services_;
  }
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
  LocalSavedGames games(Folder());
  std::string error, content;
  ASSERT_TRUE(games.Prepare(error)) << error;
  SavedGameMetadata meta;
  EXPECT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::NoData);
  ASSERT_TRUE(games.Commit("Userdata", "{\"a\":\"한글\"}\n{second line}", {638000000000000000, "progress"}, error));
  ASSERT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::Read);
  EXPECT_EQ(content, "{\"a\":\"한글\"}\n{second line}");
  EXPECT_EQ(meta.saveTime, 638000000000000000);
  EXPECT_EQ(meta.description, "progress");
  ASSERT_TRUE(games.Commit("Userdata", "", {1, ""}, error));
  ASSERT_EQ(games.Read("Userdata", content, meta, error), LocalSavedGames::ReadResult::Read);
  EXPECT_EQ(content, "") << "empty content is content, not the absence of a saved game";

  ASSERT_TRUE(games.Commit("Userdata", std::string(1000, 'x'), {2, ""}, error));
  std::string whole;
  ASSERT_TRUE(engine::platform::ReadWholeFile(games.PathOf("Userdata"), error).has_value());
  whole = *engine::platform::ReadWholeFile(games.PathOf("Userdata"), error);
  struct Case {
    const char* what;
    std::string file;
  };
  const Case damaged[] = {{"half copied", whole.substr(0, whole.size() / 2)},
                          {"longer than it says", whole + "tail"},
                          {"no metadata line", "just bytes"},
                          {"metadata not JSON", "{size: 3\nabc"},
                          {"no size", "{\"saveTime\":1}\nabc"},
                          {"a negative size", "{\"size\":-3}\nabc"}};
  for (const Case& c : damaged) {
    std::ofstream(games.PathOf("Userdata"), std::ios::binary | std::ios::trunc) << c.file;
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
  for (const char* name : {"", "../prefs", "a/b", "Userdata.json", "/etc/passwd", "..", "한글"}) {
    EXPECT_FALSE(LocalSavedGames::IsValidName(name)) << name;
    EXPECT_FALSE(games.Commit(name, "x", {}, error)) << name;
    EXPECT_EQ(games.Read(name, content, meta, error), LocalSavedGames::ReadResult::Failed) << name;
  }
  EXPECT_TRUE(LocalSavedGames::IsValidName("Userdata"));
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / "prefs.savedgame"));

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
  for (const Case& c : {Case{"gameServices.signedOutAtStart", false, true},
                        Case{"gameServices.failSignIn", false, false}, Case{"network.offline", false, false}}) {
    SCOPED_TRACE(c.setting);
    if (services_) services_->Destroy();
    services_ = nullptr;
    Step();
    engine().settings().SetBool(c.setting, true);
    EXPECT_EQ(SignIn(), c.first);
    EXPECT_EQ(SignIn(), c.second);
    EXPECT_EQ(Services().IsAuthenticated(), c.second);
    engine().settings().SetBool(c.setting, false);
  }
}

TEST_F(LocalGameServicesTest, ScoresAreKeptBestFirstWithTheirDatesAndAFailingReportKeepsNothing) {
  const std::string board = "leaderboard_total_fishs";
  bool ok = true;
  Services().ReportScore(board, 10, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_FALSE(ok) << "signed out: refused";
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / LocalGameServices::kScoresFile));

  ASSERT_TRUE(SignIn());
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
  Services().ReportScore(board, 5000, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Services().Scores(board).front().score, 1200);
  engine().settings().SetBool("gameServices.failScores", false);

  // A damaged file is started anew, not a reason to refuse every later report.
  std::ofstream(fs::path(dataDir()) / LocalGameServices::kScoresFile, std::ios::trunc) << "{not json";
  EXPECT_TRUE(Services().Scores(board).empty());
  Services().ReportScore(board, 70, [&](bool r) { ok = r; });
  Step(2);
  EXPECT_TRUE(ok);
  ASSERT_EQ(Services().Scores(board).size(), 1u);
  EXPECT_EQ(Services().Scores(board).front().score, 70);
}

// With the writer thread: a burst of reports (each job replacing the one still
// waiting) loses none, each answers only once its score is in the file, and
// reports still waiting when the service goes are written by its end.
TEST_F(LocalGameServicesTest, ScoresWrittenByTheWorkerAreNeitherLostInABurstNorAnsweredBeforeTheyAreKept) {
  engine().settings().SetBool("workers.synchronous", false);
  const std::string board = "leaderboard_total_fishs";
  ASSERT_TRUE(SignIn());
  int answered = 0;
  for (int64_t score = 1; score <= 6; ++score) {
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
  while (answered < 6 && std::chrono::steady_clock::now() < giveUp) {
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answered, 6);
  EXPECT_EQ(Services().Scores(board).size(), 6u);

  Services().ReportScore(board, 700, nullptr);
  Services().ReportScore(board, 800, nullptr);
  services_->Destroy();
  Step(1);
  services_ = nullptr;
  const auto scores = Services().Scores(board);
  ASSERT_EQ(scores.size(), 8u) << "the reports waiting at the end were written";
  EXPECT_EQ(scores.front().score, 800);
}

TEST_F(LocalGameServicesTest, SavedGameRequestsNeedASignedInPlayerAndFollowTheFailureSettings) {
  ServiceStatus status = ServiceStatus::Success;
  engine::platform::SavedGameHandle handle;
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
  engine().settings().SetString("gameServices.savedGames.folder", shared);
  ASSERT_EQ(open(), ServiceStatus::Success);
  EXPECT_EQ(handle.metadata.saveTime, 0) << "nothing there yet";
  Services().CommitSavedGame(handle, "doc2", {43, "d"}, [&](ServiceStatus s, const auto&) { status = s; });
  Step(2);
  EXPECT_TRUE(fs::exists(fs::path(shared) / "Userdata.savedgame"));
}

}  // namespace
