#include "engine/platform/LocalGameServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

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
  return "InternalError";
}

LocalGameServices::LocalGameServices() : SceneObject("LocalGameServices") {}

bool LocalGameServices::Setting(const char* name) const {
  // The dotted path in a small buffer: asking costs no allocation.
  char path[96];
  const int n = std::snprintf(path, sizeof path, "gameServices.%s", name);
  if (n < 0 || n >= static_cast<int>(sizeof path)) return false;
  return Engine::Get().settings().GetBool(std::string_view(path, static_cast<size_t>(n)), false);
}

void LocalGameServices::Later(std::function<void()> answer) {
  StartRoutine(ProcessAnswer(std::move(answer)), "ProcessAnswer");
}

Routine LocalGameServices::ProcessAnswer(std::function<void()> answer) {
  co_await NextFrame();
  if (answer) answer();
}

// --- sign-in --------------------------------------------------------------------------------

std::string LocalGameServices::LocalUserName() {
  for (const char* name : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "Player";
}

void LocalGameServices::Authenticate(Answer done) {
  const bool refusedAtStart = firstSignIn_ && Setting("signedOutAtStart");
  firstSignIn_ = false;
  const bool ok = !refusedAtStart && !Setting("failSignIn") && HasNetworkAccess();
  Later([this, ok, done = std::move(done)] {
    authenticated_ = ok;
    if (ok) Log::Infof("Game services: signed in as {}", LocalUserName());
    if (done) done(ok);
  });
}

// --- leaderboards and achievements ----------------------------------------------------------

std::string LocalGameServices::ScoresPath() const {
  return (fs::path(Engine::Get().dataDir()) / kScoresFile).string();
}

std::vector<LeaderboardEntry> LocalGameServices::Scores(const std::string& board) const {
  std::string error;
  const std::optional<std::string> text = ReadWholeFile(ScoresPath(), error);
  std::vector<LeaderboardEntry> entries;
  if (!text) return entries;
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains(board) || !doc[board].is_array()) return entries;
  for (const auto& e : doc[board]) {
    if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
    LeaderboardEntry entry;
    entry.score = e["score"].get<int64_t>();
    if (e.contains("time") && e["time"].is_number_integer()) entry.time = e["time"].get<int64_t>();
    entries.push_back(entry);
  }
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.score > b.score; });
  if (entries.size() > kBoardSize) entries.resize(kBoardSize);
  return entries;
}

std::string LocalGameServices::WriteScores(const std::string& path, const std::vector<PendingScore>& reports) {
  std::string error;
  const std::optional<std::string> text = ReadWholeFile(path, error);
  nlohmann::json doc = nlohmann::json::object();
  if (text) {
    auto read = nlohmann::json::parse(*text, nullptr, false);
    // A damaged file is started anew rather than failing every report for ever.
    if (!read.is_discarded() && read.is_object()) doc = std::move(read);
  } else if (!error.empty()) {
    return fmt::format("{} cannot be read ({})", path, error);
  }
  for (const PendingScore& report : reports) {
    std::vector<LeaderboardEntry> entries;
    const auto board = doc.find(report.board);
    if (board != doc.end() && board->is_array()) {
      for (const auto& e : *board) {
        if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
        LeaderboardEntry entry;
        entry.score = e["score"].get<int64_t>();
        if (e.contains("time") && e["time"].is_number_integer()) entry.time = e["time"].get<int64_t>();
        entries.push_back(entry);
      }
    }
    entries.push_back(report.entry);
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.score > b.score; });
    if (entries.size() > kBoardSize) entries.resize(kBoardSize);
    nlohmann::json list = nlohmann::json::array();
    for (const LeaderboardEntry& e : entries) list.push_back({{"score", e.score}, {"time", e.time}});
    doc[report.board] = std::move(list);
  }
  if (!WriteFileAtomically(path, doc.dump(), error)) return fmt::format("score not kept in {} ({})", path, error);
  return {};
}

void LocalGameServices::WritePendingScores(const std::string& path) {
  std::vector<PendingScore> reports;
  {
    std::lock_guard lock(scoresMutex_);
    reports.swap(pendingScores_);
  }
  if (reports.empty()) return;
  const std::string error = WriteScores(path, reports);
  std::lock_guard lock(scoresMutex_);
  for (const PendingScore& report : reports) writtenScores_.push_back({report.id, error});
}

std::optional<LocalGameServices::WrittenScore> LocalGameServices::TakeWrittenScore(uint64_t id) {
  std::lock_guard lock(scoresMutex_);
  for (auto it = writtenScores_.begin(); it != writtenScores_.end(); ++it) {
    if (it->id != id) continue;
    WrittenScore written = std::move(*it);
    writtenScores_.erase(it);
    return written;
  }
  return std::nullopt;
}

LocalGameServices::~LocalGameServices() {
  // Every report waiting was handed to a job, and the last job takes them all.
  scoreWriter_.Wait();
  for (const WrittenScore& written : writtenScores_)
    if (!written.error.empty()) Log::Warningf("Game services: {}", written.error);
}

void LocalGameServices::ReportScore(const std::string& board, int64_t score, Answer done) {
  const bool ok = authenticated_ && !board.empty() && !Setting("failScores") && HasNetworkAccess();
  if (!ok) {
    Later([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  const uint64_t id = nextScoreId_++;
  {
    std::lock_guard lock(scoresMutex_);
    pendingScores_.push_back({id, board, {score, Engine::Get().localClock().NowTicks()}});
  }
  // Each job takes every report waiting, so one that replaces another loses none.
  scoreWriter_.Start([this, path = ScoresPath()](std::stop_token) {
    WritePendingScores(path);
    return true;
  });
  StartRoutine(ProcessScoreReport(id, std::move(done)), "ProcessScoreReport");
  Log::Infof("Game services: score {} posted to {}", score, board);
}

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
  const fs::path path(folder.empty() ? std::string("cloud") : folder);
  return path.is_absolute() ? path.string() : (fs::path(Engine::Get().dataDir()) / path).string();
}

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
