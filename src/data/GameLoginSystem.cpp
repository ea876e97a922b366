/*
 * Ties the player's record to the game services client. Services makes the client on first use and
 * hands it to the cloud save; sign-in and score answers arrive through callbacks that write the
 * result into LoginData and ask for a save. A score passes from LeaderboardScore to ScoreAnswered,
 * and the stored best moves only in the second step. The callbacks hold a pointer to this object,
 * which is why the destructor stops the client's routines.
 */
#include "data/GameLoginSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/platform/LocalGameServices.h"
#include "game/GameManager.h"

namespace {

void SaveSoon() {
  // Only asks for a save; the data manager carries it out at the end of a frame.
  if (LocalDataManager::IsValid()) LocalDataManager::instance().RequestSave();
}

std::string_view Setting(const char* name) {
  return engine::Engine::Get().settings().GetStringView(name);
}

}  // namespace

GameLoginSystem::~GameLoginSystem() {
  // Answers still on their way would call into this object.
  if (engine::Engine::Exists())
    if (auto* services = services_.Get()) services->StopAllRoutines();
}

engine::platform::LocalGameServices& GameLoginSystem::Services() {
  // The handle is asked on each call, so a client that no longer exists is replaced by a new one.
  if (auto* services = services_.Get()) return *services;
  auto* made = engine::Engine::Get().root().AddChild<engine::platform::LocalGameServices>();
  services_ = made;
  cloud.SetServices(made);
  return *made;
}

PlayerData* GameLoginSystem::Player() const {
  // A player set by SetPlayerData wins over the game manager's; with neither, the result is null
  // and callers skip their record.
  if (player_) return player_;
  return GameManager::IsValid() ? &GameManager::instance().playerData : nullptr;
}

bool GameLoginSystem::Authenticated() const {
  // Looks at the handle directly instead of calling Services, so asking never creates a client.
  const auto* services = services_.Get();
  return services && services->IsAuthenticated();
}

void GameLoginSystem::Init() {
  // The local client always has saved games: connecting it is making it.
  Services();
  Login();
}

void GameLoginSystem::Login(std::function<void(bool)> done) {
  Services().Authenticate([this, done = std::move(done)](bool ok) {
    GameDefine::Log(ok ? EDebugType::Normal : EDebugType::Warning,
                    ok ? "Game services: sign-in succeeded" : "Game services: sign-in failed");
    if (PlayerData* player = Player()) {
      player->LoginData().login = ok ? ESocialLogin::Success : ESocialLogin::Failure;
      SaveSoon();
    }
    // Runs even when there was no player to keep the result in.
    if (done) done(ok);
  });
}

// --- leaderboards and achievements ------------------------------------------------------------

int64_t* GameLoginSystem::StoredBest(std::string_view _id) const {
  PlayerData* player = Player();
  // Refusing an empty id here keeps it from matching a board whose setting is empty.
  if (!player || _id.empty()) return nullptr;
  if (_id == Setting(kContinueWinsBoardSetting)) return &player->LoginData().ContinueWins;
  if (_id == Setting(kTotalFishsBoardSetting)) return &player->LoginData().TotalFishs;
  return nullptr;
}

void GameLoginSystem::LeaderboardScore(std::string_view _id, int64_t _score) {
  if (!Authenticated()) return;
  const int64_t* best = StoredBest(_id);
  // Only a strictly higher score is sent: with a best of 7, another 7 stays here and 8 goes out.
  // The best is left alone until the answer comes.
  if (!best || _score <= *best) return;
  // The answer names its board by its setting: a capture of two words stays in
  // std::function's own room, so a report allocates nothing.
  if (_id == Setting(kContinueWinsBoardSetting))
    Services().ReportScore(_id, _score,
                           [this, _score](bool ok) { ScoreAnswered(kContinueWinsBoardSetting, _score, ok); });
  else
    Services().ReportScore(_id, _score,
                           [this, _score](bool ok) { ScoreAnswered(kTotalFishsBoardSetting, _score, ok); });
}

void GameLoginSystem::ScoreAnswered(const char* _boardSetting, int64_t _score, bool _ok) {
  const std::string_view id = Setting(_boardSetting);
  // A refused report leaves the best as it was, so the same score can be sent again later.
  if (!_ok) {
    GameDefine::Log(EDebugType::Warning, fmt::format("LeaderboardScore {0} : {1} not accepted", id, _score));
    return;
  }
  // A reload may have brought a higher best meanwhile: the best never goes down.
  if (int64_t* stored = StoredBest(id)) {
    *stored = std::max(*stored, _score);
    SaveSoon();
  }
}

void GameLoginSystem::Btn_Game_Leaderboard() {
  if (!Authenticated()) {
    Login();
    return;
  }
  // Set before the screen opens; the next CheckLogOut logs whether the player is still signed in
  // and clears it.
  bNeedCheckLogOut = true;
  Services().ShowLeaderboardUI();
}

void GameLoginSystem::Btn_Game_Achievement() {
  if (!Authenticated()) {
    Login();
    return;
  }
  bNeedCheckLogOut = true;
  Services().ShowAchievementsUI();
}

void GameLoginSystem::UnlockingAchievement(std::string_view _strAchievementID, std::function<void(bool)> _callback) {
  // On this early return the callback is dropped without being called.
  if (_strAchievementID.empty() || !Authenticated()) return;
  Services().ReportProgress(std::string(_strAchievementID), 100.0, std::move(_callback));
}

void GameLoginSystem::CheckLogOut() {
  if (!bNeedCheckLogOut) return;
  bNeedCheckLogOut = false;
  GameDefine::Log(EDebugType::Normal, Authenticated() ? "Game services: still signed in" : "Game services: signed out");
}

// --- the cloud save ----------------------------------------------------------------------------

void GameLoginSystem::SaveToCloud(AndroidSaveSystem::Result callback, bool overwriteNewer) {
  // The pause handling saves and flushes on this thread, so the store is up to date before the
  // cloud save starts.
  if (LocalDataManager::IsValid()) LocalDataManager::instance().OnPause(true);
  // Called for its side effect: cloud must have its client before it is used.
  Services();
  cloud.SaveToCloud(std::move(callback), overwriteNewer);
}

void GameLoginSystem::LoadToCloud(AndroidSaveSystem::Result callback) {
  Services();
  cloud.LoadFromCloud(std::move(callback));
}
