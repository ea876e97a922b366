// Solitaire Isle: reads the command line and runs the app with its first scene.

#include "app/App.h"
#include "app/TableDemoScene.h"
#include "app/TitleScene.h"

int main(int argc, char** argv) {
  app::App app;
  if (auto exitCode = app.ParseCommandLine(argc, argv)) return *exitCode;
  app.SetSceneBuilder(app.options().tableDemo ? app::BuildTableDemoScene : app::BuildTitleScene);
  return app.Run();
}
