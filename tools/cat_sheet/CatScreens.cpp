#include "CatScreens.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>

#include "app/App.h"
#include "app/GameCommands.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "game/GameScene.h"

int TakeCatScreens(const std::string& _folder, const std::string& _lang, const std::string& _script, int _landStep) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::filesystem::create_directories(_folder);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cat_screens_" + _lang);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);

  app::AppOptions options;
  options.dataDir = data.string();
  options.fixedDt = 1.0 / 60;
  options.frames = 60 * 60 * 5;
  options.seed = 7;
  options.lang = _lang;
  options.script = std::filesystem::absolute(_script).string();
  options.screenshotDir = std::filesystem::absolute(_folder).string();
  app::App application;
  application.SetOptions(options);
  application.SetSceneBuilder([_landStep](engine::Engine& e) {
    // A fixed wall clock the script moves with advance-clock: the same pictures on every run.
    const int64_t now = engine::ticks::FromDateTime({2026, 3, 14, 10, 14, 0});
    e.SetLocalClock(std::make_unique<engine::ManualLocalClock>(now));
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetCurrentLandStep(_landStep);
    // Fish for one more development, so a script can press the develop button.
    p.AddCurrency(ECurrency::Fish, 20000);
    // Hearts for a few purchases, so a script can buy in the shops.
    p.AddCurrency(ECurrency::Heart, 500);
    std::vector<int32_t>& cats = p.GetNormalCatData();
    cats.resize(40);
    std::iota(cats.begin(), cats.end(), 0);
    p.SetFreeCatHeart({0, now - 95 * engine::ticks::kPerMinute});
    p.SavePlayerData();
    e.prefs().Flush();
    game::BuildGameScene(e);
  });
  app::RegisterGameCommands(application.script());
  return application.Run();
}
