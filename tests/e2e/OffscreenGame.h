#pragma once
// The real game started in-process on the offscreen SDL driver with the
// software renderer, for tests that draw its screens and compare pictures.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/GameCommands.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "game/GameScene.h"

namespace e2e {

// Null when the game did not start.
inline std::unique_ptr<app::App> StartOffscreenGame(const std::filesystem::path& dataDir, const char* lang,
                                                    uint64_t seed, double fixedDt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  app::AppOptions options;
  options.dataDir = dataDir.string();
  options.lang = lang;
  options.seed = seed;
  options.fixedDt = fixedDt;
  auto started = std::make_unique<app::App>();
  started->SetOptions(options);
  started->SetSceneBuilder(game::BuildGameScene);
  app::RegisterGameCommands(started->script());
  if (!started->Start()) return nullptr;
  return started;
}

// The game of a returning player whose island stands at `landStep` (the
// tutorial done): a new player's game made and quit, its data changed, the
// game started again on it. Null when the game did not start.
inline std::unique_ptr<app::App> StartReturningPlayer(const std::filesystem::path& dataDir, const char* lang,
                                                      uint64_t seed, double fixedDt, int landStep) {
  std::unique_ptr<app::App> first = StartOffscreenGame(dataDir, lang, seed, fixedDt);
  if (!first) return nullptr;
  first->engine().SetRenderer(nullptr);
  for (int i = 0; i < 30; ++i) first->Frame(fixedDt);  // the new player's data made and loaded
  PlayerData& player = GameManager::instance().playerData;
  player.SetTutorialStep(6);
  player.SetCurrentLandStep(landStep);
  player.SavePlayerData();
  first.reset();  // quits and saves
  return StartOffscreenGame(dataDir, lang, seed, fixedDt);
}

}  // namespace e2e
