/*
 * Runs the app offscreen to take pictures of the island at chosen land steps, either as the bare
 * map or inside the whole game. Each entry point prepares an OffscreenRun, which clears a data
 * folder and fills in the options, then installs a scene builder and runs the app until something
 * asks it to quit. For the bare map a director object steps through the land steps and requests
 * the pictures itself. For the game, a text script written into the data folder waits, taps and
 * takes screenshots, while player data is saved before the scene is built.
 */
#include "IslandPictures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/GameCommands.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/PresentBalloon.h"
#include "island/PresentBox.h"
#include "island/WorldCamera.h"

namespace {

// Shows each step in turn, frames the whole island and asks for a picture.
class PictureDirector : public engine::SceneObject {
 public:
  PictureDirector(MapManager* map, std::vector<int> steps, std::string folder)
      : engine::SceneObject("PictureDirector"), map_(map), steps_(std::move(steps)), folder_(std::move(folder)) {}

  // Read by the map through landStepSource, so assigning it changes the step the map sees next.
  int step = 0;

  void Start() override { StartRoutine(ProcessPictures(), "ProcessPictures"); }

  engine::Routine ProcessPictures() {
    // The lambda captures this object, so the director must live as long as the map may ask for
    // the step.
    map_->landStepSource = [this] { return step; };
    map_->Init();
    // Without a land there is nothing to frame, so the run ends with no pictures instead of using
    // up its frames.
    if (!map_->land) {
      engine().RequestQuit();
      co_return;
    }
    FrameWholeIsland();
    for (int s : steps_) {
      step = s;
      // The new step has to be set before this call, so that the land and then the fogs are set up
      // for it.
      map_->land->Init();
      map_->ShowFogs();
      for (int i = 0; i < 30; ++i) co_await engine::NextFrame();  // waves and clouds settle in
      engine().RequestScreenshot(folder_ + "/island_" + std::to_string(s) + ".png");
      // Leaves two frames between the request and the next change of step, or the quit, so a
      // capture served at the end of a frame still shows this step.
      co_await engine::NextFrame();
      co_await engine::NextFrame();
    }
    engine().RequestQuit();
  }

 private:
  void FrameWholeIsland() {
    // Starts inside out, so the first node replaces all four limits. Each node counts with its
    // range, not just its centre.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (NaviNode* n : map_->land->AllNodes()) {
      const engine::Vec3 p = n->position();
      left = std::min(left, p.x - n->range);
      right = std::max(right, p.x + n->range);
      bottom = std::min(bottom, p.y - n->range);
      top = std::max(top, p.y + n->range);
    }
    engine::OrthoCamera& cam = engine().worldCamera();
    const engine::Vec2 view = cam.viewport();
    const float margin = 0.6f;
    const float halfH = (top - bottom) / 2 + margin;
    const float halfW = (right - left) / 2 + margin;
    cam.SetPosition({(left + right) / 2, (bottom + top) / 2});
    // The size is half the view's height, so the half width is converted by the aspect. In a 540 ×
    // 960 view, halfW 9 needs 16; with halfH 10 the larger value, 16, wins and both directions
    // fit.
    cam.SetOrthographicSize(std::max(halfH, halfW * view.y / view.x));
  }

  MapManager* map_;
  std::vector<int> steps_;
  std::string folder_;
};

}  // namespace

// An offscreen run of the app at 540×960 with fixed frames and a fresh data folder.
struct OffscreenRun {
  std::string folder;  // where pictures go, absolute
  std::filesystem::path data;
  app::AppOptions options;

  OffscreenRun(const std::string& pictures, const std::string& dataName) {
    // The last argument 0 keeps a value that is already set, so a caller can choose another driver
    // from the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::filesystem::create_directories(pictures);
    folder = std::filesystem::absolute(pictures).string();
    data = std::filesystem::temp_directory_path() / dataName;
    // Wipes saves from an earlier run, so each run starts from the same state. Two runs at once
    // need different data names, or one deletes the other's folder.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    options.dataDir = data.string();
    options.fixedDt = 1.0 / 60;
    // 3600 frames of 1/60 s make one minute of game time. The longest script here waits 34 s, and
    // the bare map spends 32 frames on each step.
    options.frames = 60 * 60;
    options.seed = 7;
  }
};

int TakeIslandPictures(const std::string& _folder, const std::vector<int>& _steps) {
  OffscreenRun run(_folder, "island_pictures_data");
  app::App application;
  application.SetOptions(run.options);
  application.SetSceneBuilder([_steps, folder = run.folder](engine::Engine& e) {
    RegisterLandTemplates(e.templates());
    e.SetClearColor(IslandArt::kSeaColor);
    auto* map = e.worldRoot().AddChild<MapManager>();
    e.root().AddChild<PictureDirector>(map, _steps, folder);
  });
  return application.Run();
}

int TakeGameScreens(const std::string& _folder, const std::string& _lang, int _step) {
  const std::string name = _lang + "_" + std::to_string(_step);
  OffscreenRun run(_folder, "island_screens_" + name);
  const std::string script = (run.data / "look.txt").string();
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the app runs. It must come after OffscreenRun, which empties the folder.
  std::ofstream(script) << "wait 6\nscreenshot main_" << name << "\ntap-button Btn_Start\nwait 3\nscreenshot play_"
                        << name << "\nquit\n";
  app::App application;
  run.options.lang = _lang;
  run.options.script = script;
  run.options.screenshotDir = run.folder;
  application.SetOptions(run.options);
  application.SetSceneBuilder([_step](engine::Engine& e) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetCurrentLandStep(_step);
    p.AddCurrency(ECurrency::Fish, 1200);
    // Saved and flushed before the scene is built, so code that loads the player data again finds
    // this state.
    p.SavePlayerData();
    e.prefs().Flush();
    game::BuildGameScene(e);
  });
  app::RegisterGameCommands(application.script());
  return application.Run();
}

namespace {

// In the game of a screens run: at 6 s, flies the camera to the altar and lets fish rain
// on it ("rain"), or brings the present balloon down and keeps it in view ("present").
class ScreensDirector : public engine::SceneObject {
 public:
  explicit ScreensDirector(std::string scene) : engine::SceneObject("ScreensDirector"), scene_(std::move(scene)) {}
  void Start() override { StartRoutine(ProcessScene(), "ProcessScene"); }

  engine::Routine ProcessScene() {
    // Script and director keep separate clocks. For "rain" the camera leaves at 5.5 s and the fish
    // fall at about 6 s, so the script's pictures at 6.5 and 7.2 s catch them early and later in
    // the fall.
    co_await engine::WaitSeconds(5.5f);
    GameManager& game = GameManager::instance();
    // Ending here only gives up the effect; the script still takes its pictures and quits the app.
    if (!game.MapMgr || !game.MapMgr->land || !game.WorldCam) co_return;
    if (scene_ == "rain") {
      game.WorldCam->CameraAniMove(game.MapMgr->GetAltarPosition(), 3, 0.3f);
      co_await engine::WaitSeconds(0.5f);
      game.MapMgr->PlayAltarFall();
    } else if (scene_ == "present") {
      PresentBalloon* balloon = game.MapMgr->presentBox->balloon;
      if (!balloon->PlayBalloon()) co_return;
      // Aims at a point 1.2 above the landing place again every half second, until the balloon is
      // no longer active.
      while (balloon->IsActive()) {
        game.WorldCam->CameraAniMove(balloon->landing + engine::Vec3{0, 1.2f, 0}, 3, 0.05f);
        co_await engine::WaitSeconds(0.5f);
      }
    }
  }

 private:
  std::string scene_;
};

}  // namespace

// The scene name picks the script here and the action in ScreensDirector. "develop" needs no
// action there, because its script taps the button; an unknown name gives a single plain picture.
int TakeDevelopScreens(const std::string& _folder, const std::string& _lang, int _step, int64_t _fish,
                       const std::string& _scene) {
  const std::string name = _scene + "_" + _lang + "_" + std::to_string(_step);
  OffscreenRun run(_folder, "island_develop_" + name);
  const std::string script = (run.data / "look.txt").string();
  std::ofstream out(script);
  if (_scene == "develop")
    out << "wait 6\nscreenshot " << name << "_before\ntap-button developObj\nwait 0.3\nscreenshot " << name
        << "_flight\nwait 3\nscreenshot " << name << "_after\nquit\n";
  else if (_scene == "rain")
    out << "wait 6.5\nscreenshot " << name << "_start\nwait 0.7\nscreenshot " << name << "_falling\nwait 2\nscreenshot "
        << name << "_pile\nquit\n";
  else if (_scene == "present")
    out << "wait 14\nscreenshot " << name << "_falling\nwait 20\nscreenshot " << name << "_landed\nquit\n";
  else
    out << "wait 6\nscreenshot " << name << "\nquit\n";
  // This stream lives until the function returns, so it is closed by hand to put the whole script
  // on disk before Run.
  out.close();
  app::App application;
  run.options.lang = _lang;
  run.options.script = script;
  run.options.screenshotDir = run.folder;
  application.SetOptions(run.options);
  application.SetSceneBuilder([_step, _fish, _scene](engine::Engine& e) {
    PlayerData& p = GameManager::instance().playerData;
    p.LoadPlayerData();
    p.SetTutorialStep(6);
    p.SetCurrentLandStep(_step);
    p.AddCurrency(ECurrency::Fish, _fish);
    p.SavePlayerData();
    e.prefs().Flush();
    game::BuildGameScene(e);
    e.root().AddChild<ScreensDirector>(_scene);
  });
  app::RegisterGameCommands(application.script());
  return application.Run();
}
