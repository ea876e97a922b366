#pragma once
// Plays a script of timed input and screenshot commands, one command per line
// ("#" starts a comment). The app calls Tick once per frame before the
// engine's step; a command may take several frames. Coordinates are interface
// units (origin at the screen centre, y up, 1280 units high).
//
//   wait SECONDS              let the game run (engine time, unscaled)
//   tap X Y                   press, and release on the next frame
//   drag X1 Y1 X2 Y2 SECONDS  press, move there over the time, release
//   key back|escape|space|enter
//   screenshot NAME           NAME.png in the screenshot folder, after drawing
//   quit                      leave the app
//
// Other commands join with RegisterCommand. An unknown command or a bad
// argument is logged with its line and stops the script; failed() then tells.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"

namespace app {

enum class ScriptResult { Done, Running, Failed };

// What a command handler sees each frame it runs.
struct ScriptCall {
  engine::Engine& engine;
  const std::vector<std::string>& args;
  int frame;          // 0 on the command's first frame
  double elapsed;     // engine seconds (unscaled) since the command began
  std::string error;  // set by a handler that fails
};

using ScriptHandler = std::function<ScriptResult(ScriptCall&)>;

class ScriptPlayer {
 public:
  ScriptPlayer();

  // A command by name; a later registration replaces an earlier one.
  void RegisterCommand(std::string name, ScriptHandler handler);
  bool HasCommand(std::string_view name) const;
  void SetScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }
  const std::string& screenshotDir() const { return screenshotDir_; }

  // Reads a script; false (logged, failed() set) when the file is unreadable or
  // names a command nobody registered, and then nothing of it runs.
  bool LoadFile(const std::string& path);
  bool LoadText(std::string_view text, std::string sourceName);

  // Runs the script for this frame: commands run in order until one needs more frames.
  void Tick(engine::Engine& engine);

  bool loaded() const { return !lines_.empty(); }
  bool finished() const { return current_ >= lines_.size(); }
  bool failed() const { return failed_; }
  bool quitRequested() const { return quit_; }

  // Parses a number argument; false when it is not a plain finite number.
  static bool ParseNumber(std::string_view text, double& out);

 private:
  struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
    const ScriptHandler* handler;
  };
  void RegisterBuiltins();
  void Fail(const Line& line, std::string_view error);
  engine::Vec2 ToPixels(engine::Engine& engine, double x, double y) const;

  ScriptResult Wait(ScriptCall& call);
  ScriptResult Tap(ScriptCall& call);
  ScriptResult Drag(ScriptCall& call);
  ScriptResult Key(ScriptCall& call);
  ScriptResult Screenshot(ScriptCall& call);

  std::unordered_map<std::string, ScriptHandler> handlers_;
  std::vector<Line> lines_;
  std::string source_;
  std::string screenshotDir_;
  size_t current_ = 0;
  int frame_ = 0;
  double commandStart_ = 0;
  bool dragArrived_ = false;
  bool failed_ = false;
  bool quit_ = false;
};

}  // namespace app
