#pragma once
// LocalGameServices: the game-services client of this machine. The local user
// signs in as themselves; leaderboard scores are kept in "leaderboards.json"
// in the data folder; there are no achievements; saved games are files in a
// folder (LocalSavedGames): the setting "gameServices.savedGames.folder", by
// default "cloud" in the data folder (a relative folder lies in the data
// folder). Every request answers once, on a later frame, as a remote
// service's would. Scores are written by a worker thread (reading, merging and
// syncing the file would stall the frame of every report); a report answers
// once its score is on disk. A report allocates nothing, on the frame or on the
// writer (the room for both is made when the service starts), so a won hand's
// pay-out stays allocation-free.
//
// Settings under "gameServices." make the service misbehave so that every
// path of the game can be played: "signedOutAtStart" (the first sign-in of the
// run is refused; later ones succeed), "failSignIn" (every sign-in is refused),
// "failScores" (score reports fail), and under "savedGames.": "failOpen",
// "failRead", "failCommit", "empty" (the service holds no saved games).
// "network.offline" (Reachability) makes every request but the screens fail.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BackgroundTask.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/platform/LeaderboardFile.h"
#include "engine/platform/LocalSavedGames.h"

namespace engine::platform {

enum class ServiceStatus { Success, NotAuthenticated, NetworkError, InternalError };
const char* ServiceStatusName(ServiceStatus status);

// The service's own screens; the game draws them (SetScreenPresenter).
enum class ServiceScreen { Leaderboards, Achievements };

// An opened saved game: its name and the metadata it had when opened.
struct SavedGameHandle {
  std::string name;
  SavedGameMetadata metadata;
};

class LocalGameServices : public SceneObject {
 public:
  // The best scores a board keeps.
  static constexpr size_t kBoardSize = LeaderboardFile::kBoardSize;
  static constexpr const char* kScoresFile = "leaderboards.json";
  // Room for a board's id as the file spells it (longer ids are refused).
  static constexpr size_t kBoardIdRoom = 128;

  LocalGameServices();
  // Reports still waiting for the writer are written before the service goes.
  ~LocalGameServices() override;

  using Answer = std::function<void(bool ok)>;
  using OpenAnswer = std::function<void(ServiceStatus, const SavedGameHandle&)>;
  // `data` is none when the saved game holds no data at all.
  using ReadAnswer = std::function<void(ServiceStatus, const std::optional<std::string>& data)>;

  // --- sign-in --------------------------------------------------------------------------
  void Authenticate(Answer done);
  bool IsAuthenticated() const { return authenticated_; }
  // The local user's name, as the screens show it.
  static std::string LocalUserName();

  // --- leaderboards and achievements -----------------------------------------------------
  void ReportScore(std::string_view board, int64_t score, Answer done);
  void ReportProgress(const std::string& achievement, double percent, Answer done);
  // The board's best scores, best first (read from the file).
  std::vector<LeaderboardEntry> Scores(std::string_view board) const;
  void SetScreenPresenter(std::function<void(ServiceScreen)> presenter) { presenter_ = std::move(presenter); }
  void ShowLeaderboardUI();
  void ShowAchievementsUI();

  // --- saved games -------------------------------------------------------------------------
  void OpenSavedGame(const std::string& name, OpenAnswer done);
  void ReadSavedGame(const SavedGameHandle& game, ReadAnswer done);
  void CommitSavedGame(const SavedGameHandle& game, std::string data, SavedGameMetadata metadata, OpenAnswer done);
  // The folder of the saved games (from the setting).
  std::string SavedGamesFolder() const;

 private:
  bool Setting(const char* name) const;
  std::string ScoresPath() const;
  void Later(std::function<void()> answer);
  Routine ProcessAnswer(std::function<void()> answer);
  // A score report on its way to the file; `id` matches it to its answer. The
  // board's id is kept as the file spells it (JSON-escaped), in place.
  struct PendingScore {
    uint64_t id = 0;
    char board[kBoardIdRoom] = {};
    size_t boardLength = 0;
    LeaderboardEntry entry;
    std::string_view Board() const { return {board, boardLength}; }
  };
  struct WrittenScore {
    uint64_t id = 0;
    std::string error;  // empty once the score is on disk
  };
  Routine ProcessScoreReport(uint64_t id, Answer done);
  // Writer thread: takes every waiting report and writes them in one go.
  void WritePendingScores();
  // Merges the reports into the scores file: empty, or what went wrong.
  std::string WriteScores(const std::vector<PendingScore>& reports);
  std::optional<WrittenScore> TakeWrittenScore(uint64_t id);
  // The path is made once (the writer reads it, the frame never builds it).
  void PrepareScores();
  void StartScoreWriter();

  std::mutex scoresMutex_;  // guards pendingScores_ and writtenScores_
  std::vector<PendingScore> pendingScores_;
  std::vector<WrittenScore> writtenScores_;
  uint64_t nextScoreId_ = 1;
  std::string scoresPath_;  // set before the first job starts, then only read
  // The writer's own: the batch it writes and the file's text read and made, all reused.
  std::vector<PendingScore> writerBatch_;
  std::string fileText_;
  std::string fileOut_;
  LeaderboardFile file_;
  BackgroundTask<bool> scoreWriter_;

  bool authenticated_ = false;
  bool firstSignIn_ = true;
  std::function<void(ServiceScreen)> presenter_;
};

}  // namespace engine::platform
