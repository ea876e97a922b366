#pragma once
// GameLoginSystem: the game's side of the game services. It signs the local
// player in at start-up (and again when a services button is tapped while
// signed out), posts the winning streak and the fish total to their
// leaderboards when they beat the stored bests, opens the services' screens,
// and is the entry point of the cloud save (AndroidSaveSystem). Nothing in
// the game needs the player signed in: signed out, these quietly do nothing.
// The leaderboard ids are the settings "leaderboards.ContinueWins" and
// "leaderboards.TotalFishs".

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Handle.h"
#include "services/AndroidSaveSystem.h"

namespace engine::platform {
class LocalGameServices;
}
class PlayerData;

class GameLoginSystem {
 public:
  static constexpr const char* kContinueWinsBoardSetting = "leaderboards.ContinueWins";
  static constexpr const char* kTotalFishsBoardSetting = "leaderboards.TotalFishs";

  GameLoginSystem() = default;
  virtual ~GameLoginSystem();
  GameLoginSystem(const GameLoginSystem&) = delete;
  GameLoginSystem& operator=(const GameLoginSystem&) = delete;

  AndroidSaveSystem cloud;
  std::vector<bool> achievementData;  // one per achievement: the game defines none
  bool bNeedCheckLogOut = false;      // one of the services' screens was opened

  // The player whose sign-in result and bests are kept; the game manager's when unset.
  void SetPlayerData(PlayerData* player) { player_ = player; }

  // Connects the services client (saved games on) and signs in.
  void Init();
  // Asks the services to sign the local player in; the answer is logged and
  // kept in LoginData.login, then passed to `done`.
  void Login(std::function<void(bool)> done = {});
  bool Authenticated() const;
  bool IsLogin() const { return Authenticated(); }

  // Posts a score to the board `_id` when signed in and it beats the stored
  // best; the best follows only a report the services accepted. Virtual so
  // that tests can watch the posts.
  virtual void LeaderboardScore(std::string_view _id, int64_t _score);
  // Signed out: signs in and nothing else. Signed in: the services' screen.
  void Btn_Game_Leaderboard();
  void Btn_Game_Achievement();
  void UnlockingAchievement(std::string_view _strAchievementID, std::function<void(bool)> _callback);
  void CheckLogOut();

  // --- the cloud save ---------------------------------------------------------------------------
  // Runs the local pause save first, so the document holds the current state.
  void SaveToCloud(AndroidSaveSystem::Result callback, bool overwriteNewer = false);
  void LoadToCloud(AndroidSaveSystem::Result callback);
  int64_t GetLoadTimeData() const { return cloud.GetJSONTime(); }
  bool CloudToLocalData() { return cloud.CloudToLocal(); }

  // The services client (made on first use, on the engine's root).
  engine::platform::LocalGameServices& Services();

 private:
  PlayerData* Player() const;
  int64_t* StoredBest(std::string_view _id) const;
  void ScoreAnswered(const char* _boardSetting, int64_t _score, bool _ok);

  PlayerData* player_ = nullptr;
  engine::Handle<engine::platform::LocalGameServices> services_;
};
