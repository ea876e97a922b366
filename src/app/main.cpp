// Solitaire Isle: reads the command line and runs the app with its first scene.

#include "app/App.h"
#include "app/GameCommands.h"
#include "game/GameScene.h"
#include "game/TableDemoScene.h"
#include "game/TitleScene.h"

int main(int argc, char** argv) {
  app::App app;
  if (auto exitCode = app.ParseCommandLine(argc, argv)) return *exitCode;
  if (app.options().tableDemo)
    app.SetSceneBuilder(game::BuildTableDemoScene);
  else if (app.options().title)
    app.SetSceneBuilder([&app](engine::Engine& engine) {
      game::BuildTitleScene(engine, [&app] { app.ChangeScene(game::BuildGameScene); });
    });
  else
    app.SetSceneBuilder(game::BuildGameScene);
  app::RegisterGameCommands(app.script());
  return app.Run();
}
