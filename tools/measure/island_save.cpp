// island_save DATA_DIR [STEP]: writes into DATA_DIR the save of a returning
// player whose island stands at STEP (default 20) with the cats of a full
// island, the tutorial behind them, so that the game started on DATA_DIR
// opens on that island. The memory session uses it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: island_save DATA_DIR [STEP]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int step = argc == 3 ? std::atoi(argv[2]) : 20;
  if (step < 1 || step > 20) {
    std::fprintf(stderr, "island_save: STEP is 1 to 20\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  engine::Log::SetConsole(false);
  engine::Engine e;
  e.SetDataDir(dir);
  e.settings().LoadFile(e.templates().assetsDir() + "/settings.json");
  GameDefine::LoadSettings(e.settings());
  if (!e.prefs().Open(dir)) {
    std::fprintf(stderr, "island_save: cannot open the store in %s\n", dir.c_str());
    return 1;
  }
  PlayerData& p = GameManager::instance().playerData;
  p.LoadPlayerData();
  p.SetTutorialStep(6);
  p.SetCurrentLandStep(step);
  // Forty cats: the limit of the last step, what a returning player's island holds there.
  std::vector<int32_t>& cats = p.GetNormalCatData();
  cats.resize(40);
  std::iota(cats.begin(), cats.end(), 0);
  p.SavePlayerData();
  if (!e.prefs().Flush()) {
    std::fprintf(stderr, "island_save: the save was not written to %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
