/*
 * Plays the part of an online game service on this machine: sign-in, leaderboards, achievements
 * and saved games. A request settles its outcome from the settings, the sign-in state and the
 * network, and its callback runs on a later frame through a routine. Scores go a longer way: a
 * report is queued under a mutex, a background job merges the queue into one file, and a routine
 * polls for the result by id. Saved games are read and written at once on the calling thread; just
 * the answer waits. Score reports and saved-game requests are refused until Authenticate has
 * succeeded.
 */
#include "engine/platform/LocalGameServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Reachability.h"

namespace engine::platform {
namespace fs = std::filesystem;

const char* ServiceStatusName(ServiceStatus status) {
  switch (status) {
    case ServiceStatus::Success:
      return "Success";
    case ServiceStatus::NotAuthenticated:
      return "NotAuthenticated";
    case ServiceStatus::NetworkError:
      return "NetworkError";
    case ServiceStatus::InternalError:
      return "InternalError";
  }
  // Serves values outside the enumerators; with no default label above, a compiler can warn when a
  // new status lacks its case.
  return "InternalError";
}

LocalGameServices::LocalGameServices() : SceneObject("LocalGameServices") {}

bool LocalGameServices::Setting(const char* name) const {
  // The dotted path in a small buffer: asking costs no allocation.
  char path[96];
  const int n = std::snprintf(path, sizeof path, "gameServices.%s", name);
  // snprintf returns the length it needed, so a cut path is caught here and reads as "off". The
  // prefix takes 13 characters, which leaves 82 for the name.
  if (n < 0 || n >= static_cast<int>(sizeof path)) return false;
  return Engine::Get().settings().GetBool(std::string_view(path, static_cast<size_t>(n)), false);
}

void LocalGameServices::Later(std::function<void()> answer) {
  StartRoutine(ProcessAnswer(std::move(answer)), "ProcessAnswer");
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once Later has returned.
Routine LocalGameServices::ProcessAnswer(std::function<void()> answer) {
  co_await NextFrame();
  if (answer) answer();
}

// --- sign-in --------------------------------------------------------------------------------

std::string LocalGameServices::LocalUserName() {
  // A variable that is set but empty is passed over like one that is unset.
  for (const char* name : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "Player";
}

void LocalGameServices::Authenticate(Answer done) {
  // Read before the flag is cleared. Any first attempt uses up the refusal, even one that would
  // have failed anyway; the second is judged by "failSignIn" and the network alone.
  const bool refusedAtStart = firstSignIn_ && Setting("signedOutAtStart");
  firstSignIn_ = false;
  const bool ok = !refusedAtStart && !Setting("failSignIn") && HasNetworkAccess();
  Later([this, ok, done = std::move(done)] {
    // The state changes with the answer, not with the call, so a request made right after
    // Authenticate still sees the old state. A failed attempt also signs out a user who was signed
    // in.
    authenticated_ = ok;
    if (ok) {
      Log::Infof("Game services: signed in as {}", LocalUserName());
      // The path, the room and the writer thread are made now, not on a report's frame.
      PrepareScores();
    }
    if (done) done(ok);
  });
}

// --- leaderboards and achievements ----------------------------------------------------------

std::string LocalGameServices::ScoresPath() const {
  return (fs::path(Engine::Get().dataDir()) / kScoresFile).string();
}

void LocalGameServices::PrepareScores() {
  // The path doubles as the mark that the set-up is done, so repeated calls cost nothing and never
  // touch the buffers while a job may be using them.
  if (!scoresPath_.empty()) return;
  scoresPath_ = ScoresPath();
  // A write killed part-way left its temporary beside the file (the file itself
  // is the old one or the new one). Nothing else writes there now: the other
  // atomic writers of the data folder run on this thread, and the writer starts below.
  RemoveStaleTemporaries(Engine::Get().dataDir());
  {
    // Room for a burst of reports and for the file (two boards of ten are under 1 KiB).
    std::lock_guard lock(scoresMutex_);
    pendingScores_.reserve(16);
    writerBatch_.reserve(16);
    writtenScores_.reserve(16);
    fileText_.reserve(8192);
    fileOut_.reserve(8192);
  }
  // Nothing can be queued yet, since reports are added only after this set-up, so this first job
  // finds an empty list and returns.
  StartScoreWriter();
}

void LocalGameServices::StartScoreWriter() {
  // Each job takes every report waiting, so one that replaces another loses none.
  scoreWriter_.Start([this](std::stop_token) {
    // The stop token is ignored: a job that has begun finishes its batch, so that each report in
    // it gets a result.
    WritePendingScores();
    return true;
  });
}

// Works on its own buffers and builds the path itself, so it needs neither the lock nor an earlier
// sign-in. It shows what is on disk: reports still waiting for the writer are not in the list. A
// missing or unreadable file, or an unusable id, gives an empty list.
std::vector<LeaderboardEntry> LocalGameServices::Scores(std::string_view board) const {
  char key[kBoardIdRoom];
  const size_t keyLength = LeaderboardFile::EscapeKey(board, key, sizeof key);
  std::string text, error;
  std::vector<LeaderboardEntry> entries;
  LeaderboardFile file;
  if (keyLength == 0 || !ReadWholeFileInto(ScoresPath(), text, error) || !file.Read(text)) return entries;
  LeaderboardFile::Board kept;
  file.AddEntries(std::string_view(key, keyLength), kept);
  entries.assign(kept.entries.begin(), kept.entries.begin() + kept.count);
  return entries;
}

// Rewrites the whole file: boards without a report are copied as they stand, reported ones are
// rebuilt from their old entries plus the new. With A and B in the file and reports for B, B and
// C, the result is A copied, B once with both reports merged, then C.
std::string LocalGameServices::WriteScores(const std::vector<PendingScore>& reports) {
  std::string error;
  // A damaged file is started anew rather than failing every report for ever.
  if (!ReadWholeFileInto(scoresPath_, fileText_, error) || !file_.Read(fileText_)) file_.Clear();
  // Only the read can set the error, damaged text leaves it empty. Going on after a failed read
  // would replace scores that may still be intact with this batch alone.
  if (!error.empty()) return fmt::format("{} cannot be read ({})", scoresPath_, error);
  auto reported = [&](std::string_view key) {
    return std::any_of(reports.begin(), reports.end(), [&](const PendingScore& r) { return r.Board() == key; });
  };
  LeaderboardFile::Begin(fileOut_);
  for (const LeaderboardFile::Member& member : file_.members())
    if (!reported(member.key)) LeaderboardFile::AddMember(fileOut_, member.key, member.value);
  for (auto report = reports.begin(); report != reports.end(); ++report) {
    // The first report to a board writes it for the whole batch; later ones find an earlier match
    // and are skipped, which keeps the key from appearing twice in the file.
    const std::string_view key = report->Board();
    // Each board once, with every report of the batch to it in their order.
    if (std::any_of(reports.begin(), report, [&](const PendingScore& r) { return r.Board() == key; })) continue;
    LeaderboardFile::Board board;
    file_.AddEntries(key, board);
    for (auto same = report; same != reports.end(); ++same)
      if (same->Board() == key) board.Add(same->entry);
    LeaderboardFile::AddBoard(fileOut_, key, board);
  }
  LeaderboardFile::End(fileOut_);
  if (!WriteFileAtomically(scoresPath_, fileOut_, error))
    return fmt::format("score not kept in {} ({})", scoresPath_, error);
  return {};
}

void LocalGameServices::WritePendingScores() {
  {
    // Held for the swap alone, not for the file work, so ReportScore does not wait for the disk on
    // the frame's thread.
    std::lock_guard lock(scoresMutex_);
    // The two lists trade places, so both keep their room.
    writerBatch_.swap(pendingScores_);
  }
  // Normal when an earlier job has already taken the report this one was started for.
  if (writerBatch_.empty()) return;
  std::string error = WriteScores(writerBatch_);
  std::lock_guard lock(scoresMutex_);
  // The batch is one write, so its reports share one outcome: a failure fails them all, and they
  // are not queued again.
  for (const PendingScore& report : writerBatch_) writtenScores_.push_back({report.id, error});
  // Must be empty before the next swap, or these reports would go back into the queue and be
  // written a second time. Clearing keeps the room.
  writerBatch_.clear();
}

std::optional<LocalGameServices::WrittenScore> LocalGameServices::TakeWrittenScore(uint64_t id) {
  std::lock_guard lock(scoresMutex_);
  for (auto it = writtenScores_.begin(); it != writtenScores_.end(); ++it) {
    if (it->id != id) continue;
    // Moved out before the erase, which destroys the element; each result is thus handed over
    // once.
    WrittenScore written = std::move(*it);
    writtenScores_.erase(it);
    return written;
  }
  return std::nullopt;
}

LocalGameServices::~LocalGameServices() {
  // Every report waiting was handed to a job, and the last job takes them all.
  scoreWriter_.Wait();
  // With the job finished, no other thread touches the list and no lock is needed. What remains
  // are results no routine collected: their failures are logged, their callbacks are not called.
  for (const WrittenScore& written : writtenScores_)
    if (!written.error.empty()) Log::Warningf("Game services: {}", written.error);
}

void LocalGameServices::ReportScore(std::string_view board, int64_t score, Answer done) {
  PendingScore report;
  report.boardLength = LeaderboardFile::EscapeKey(board, report.board, sizeof report.board);
  if (!board.empty() && report.boardLength == 0) Log::Warningf("Game services: board id too long: {}", board);
  // A length of 0 stands for an empty id as well as one that does not fit; both are refused.
  const bool ok = authenticated_ && report.boardLength > 0 && !Setting("failScores") && HasNetworkAccess();
  if (!ok) {
    Later([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  PrepareScores();
  report.id = nextScoreId_++;
  // The time is taken on the frame of the report, so a slow write does not shift it.
  report.entry = {score, Engine::Get().localClock().NowTicks()};
  {
    std::lock_guard lock(scoresMutex_);
    pendingScores_.push_back(report);
  }
  // Started after the report is queued: a job started earlier could find the list empty and end,
  // leaving the report until another one came.
  StartScoreWriter();
  StartRoutine(ProcessScoreReport(report.id, std::move(done)), "ProcessScoreReport");
  // Says that the score is queued, not that it is stored; a failed write is warned of later.
  Log::Infof("Game services: score {} posted to {}", score, board);
}

// Looks once a frame for the result with its id. The wait comes before the first look, so even a
// very quick write is answered on a later frame.
Routine LocalGameServices::ProcessScoreReport(uint64_t id, Answer done) {
  std::optional<WrittenScore> written;
  do {
    co_await NextFrame();
    written = TakeWrittenScore(id);
  } while (!written);
  // The writer thread does not log: its failures are told here, on the frame's thread.
  if (!written->error.empty()) Log::Warningf("Game services: {}", written->error);
  if (done) done(written->error.empty());
}

void LocalGameServices::ReportProgress(const std::string& achievement, double, Answer done) {
  // The game defines no achievements: no id is known here.
  Later([achievement, done = std::move(done)] {
    Log::Warningf("Game services: no achievement \"{}\"", achievement);
    if (done) done(false);
  });
}

void LocalGameServices::ShowLeaderboardUI() {
  if (presenter_) presenter_(ServiceScreen::Leaderboards);
}

void LocalGameServices::ShowAchievementsUI() {
  if (presenter_) presenter_(ServiceScreen::Achievements);
}

// --- saved games ---------------------------------------------------------------------------------

std::string LocalGameServices::SavedGamesFolder() const {
  const std::string folder = Engine::Get().settings().GetString("gameServices.savedGames.folder", "cloud");
  // An empty setting falls back to "cloud"; joined as it is, it would put the saves straight into
  // the data folder.
  const fs::path path(folder.empty() ? std::string("cloud") : folder);
  return path.is_absolute() ? path.string() : (fs::path(Engine::Get().dataDir()) / path).string();
}

// The first failing check names the status: signed out and offline at once gives NotAuthenticated.
// A name without a file opens with Success and default metadata, which is how a new game starts.
// The content is read just to check the file and is then dropped.
void LocalGameServices::OpenSavedGame(const std::string& name, OpenAnswer done) {
  ServiceStatus status = ServiceStatus::Success;
  SavedGameHandle handle{name, {}};
  if (!authenticated_) {
    status = ServiceStatus::NotAuthenticated;
  } else if (!HasNetworkAccess()) {
    status = ServiceStatus::NetworkError;
  } else if (Setting("savedGames.failOpen") || !LocalSavedGames::IsValidName(name)) {
    status = ServiceStatus::InternalError;
  } else if (!Setting("savedGames.empty")) {
    LocalSavedGames games(SavedGamesFolder());
    std::string error, content;
    if (!games.Prepare(error)) {
      Log::Warningf("Game services: saved games: {}", error);
      status = ServiceStatus::InternalError;
    } else if (games.Read(name, content, handle.metadata, error) == LocalSavedGames::ReadResult::Failed) {
      // A damaged file still opens, its metadata unknown: reading it is what fails, and a commit replaces it.
      Log::Warningf("Game services: saved game {}: {}", name, error);
    }
  }
  Later([status, handle, done = std::move(done)] {
    if (done) done(status, handle);
  });
}

void LocalGameServices::ReadSavedGame(const SavedGameHandle& game, ReadAnswer done) {
  ServiceStatus status = ServiceStatus::Success;
  std::optional<std::string> data;
  if (!authenticated_) {
    status = ServiceStatus::NotAuthenticated;
  } else if (!HasNetworkAccess()) {
    status = ServiceStatus::NetworkError;
  } else if (Setting("savedGames.failRead")) {
    status = ServiceStatus::InternalError;
  } else if (!Setting("savedGames.empty")) {
    LocalSavedGames games(SavedGamesFolder());
    std::string content, error;
    SavedGameMetadata metadata;
    switch (games.Read(game.name, content, metadata, error)) {
      // Status stays Success with no data, so the caller can tell a game never saved from one that
      // failed to read.
      case LocalSavedGames::ReadResult::NoData:
        break;
      case LocalSavedGames::ReadResult::Read:
        data = std::move(content);
        break;
      case LocalSavedGames::ReadResult::Failed:
        Log::Warningf("Game services: saved game {} not read: {}", game.name, error);
        status = ServiceStatus::InternalError;
        break;
    }
  }
  Later([status, data = std::move(data), done = std::move(done)] {
    if (done) done(status, data);
  });
}

void LocalGameServices::CommitSavedGame(const SavedGameHandle& game, std::string data, SavedGameMetadata metadata,
                                        OpenAnswer done) {
  ServiceStatus status = ServiceStatus::Success;
  // Filled before the outcome is known, so a failed commit also answers with the new metadata; the
  // status alone tells whether it was stored.
  SavedGameHandle committed{game.name, metadata};
  if (!authenticated_) {
    status = ServiceStatus::NotAuthenticated;
  } else if (!HasNetworkAccess()) {
    status = ServiceStatus::NetworkError;
  } else if (Setting("savedGames.failCommit")) {
    status = ServiceStatus::InternalError;
  } else {
    LocalSavedGames games(SavedGamesFolder());
    std::string error;
    if (!games.Prepare(error) || !games.Commit(game.name, data, metadata, error)) {
      Log::Warningf("Game services: saved game {} not written: {}", game.name, error);
      status = ServiceStatus::InternalError;
    }
  }
  Later([status, committed, done = std::move(done)] {
    if (done) done(status, committed);
  });
}

}  // namespace engine::platform
