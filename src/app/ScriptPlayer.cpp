/*
 * Turns script text into a list of commands and plays them against the engine, one Tick per frame.
 * LoadText resolves each command name to a registered handler, so extra commands must be
 * registered before a script that names them is loaded. Tick hands the current line's handler a
 * ScriptCall with the frame count and elapsed time, and the returned ScriptResult decides whether
 * the line repeats next frame, the next one starts at once, or the script ends. Handlers work out
 * their progress from that call; only a drag keeps a flag of its own between frames.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace app {
namespace {

// Engine time accumulates frame by frame; a hair of slack keeps "wait 1" at 1 s.
constexpr double kTimeSlack = 1e-6;

// Runs of whitespace separate words, so "  tap 10  20" gives three words and a blank line gives
// none. A '\r' left by Windows line ends counts as whitespace too. The casts matter because
// isspace is undefined for negative char values.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks bring i to the end with nothing collected; the test keeps an empty word out.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// Screenshot names become file names: keep them inside the screenshot folder.
bool IsSafeFileName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".."; the character set below has no slash, so a name
  // cannot point into another folder.
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.';
  });
}

}  // namespace

ScriptPlayer::ScriptPlayer() {
  RegisterBuiltins();
}

// The handlers capture this, so the player must stay at the same address for as long as they can
// be called.
void ScriptPlayer::RegisterBuiltins() {
  RegisterCommand("wait", [this](ScriptCall& c) { return Wait(c); });
  RegisterCommand("tap", [this](ScriptCall& c) { return Tap(c); });
  RegisterCommand("drag", [this](ScriptCall& c) { return Drag(c); });
  RegisterCommand("key", [this](ScriptCall& c) { return Key(c); });
  RegisterCommand("screenshot", [this](ScriptCall& c) { return Screenshot(c); });
  RegisterCommand("quit", [this](ScriptCall& c) {
    if (!c.args.empty()) {
      c.error = "quit takes no arguments";
      return ScriptResult::Failed;
    }
    // Tick tests quit_ before each command, so lines after quit do not run, not even in the same
    // frame.
    quit_ = true;
    return ScriptResult::Done;
  });
}

void ScriptPlayer::RegisterCommand(std::string name, ScriptHandler handler) {
  // Assigning over an existing entry keeps its address, so lines already loaded call the new
  // handler.
  handlers_[std::move(name)] = std::move(handler);
}

bool ScriptPlayer::HasCommand(std::string_view name) const {
  return handlers_.find(std::string(name)) != handlers_.end();
}

bool ScriptPlayer::ParseNumber(std::string_view text, double& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "1.5" passes, "1.5s" stops at the 's' and fails. from_chars
  // accepts "inf" and "nan", hence the finite test. out is left untouched on failure.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// --- loading ----------------------------------------------------------------------

bool ScriptPlayer::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Errorf("Script {} cannot be read", path);
    failed_ = true;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

// Replaces the script loaded before and starts at its first command. failed_ and quit_ are not
// reset here.
bool ScriptPlayer::LoadText(std::string_view text, std::string sourceName) {
  source_ = std::move(sourceName);
  lines_.clear();
  current_ = 0;
  frame_ = 0;
  int number = 0;
  size_t pos = 0;
  // With "wait 1\nquit" (11 characters) the first pass ends at 6 and sets pos to 7; the second
  // finds no newline, ends at 11 and sets pos to 12, which stops the loop. A final newline only
  // adds an empty line, which is skipped.
  while (pos <= text.size()) {
    const size_t newline = std::min(text.find('\n', pos), text.size());
    std::string_view raw = text.substr(pos, newline - pos);
    pos = newline + 1;
    // Counted before blank and comment lines are skipped, so logged numbers match the source text,
    // starting at 1.
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line. The cut is made anywhere in
    // the line, so an argument cannot contain '#'.
    raw = raw.substr(0, raw.find('#'));
    std::vector<std::string> words = SplitWords(raw);
    if (words.empty()) continue;
    Line line{number, std::move(words.front()), {}, nullptr};
    line.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    auto it = handlers_.find(line.command);
    if (it == handlers_.end()) {
      // Names are checked for the whole script before anything plays, so a typo in the last line
      // also keeps the first from running.
      Fail(line, "unknown command");
      lines_.clear();
      return false;
    }
    line.handler = &it->second;  // map nodes stay put
    lines_.push_back(std::move(line));
  }
  engine::Log::Infof("Script {}: {} commands", source_, lines_.size());
  return true;
}

void ScriptPlayer::Fail(const Line& line, std::string_view error) {
  engine::Log::Errorf("Script {}:{}: {}: {}", source_, line.number, line.command, error);
  failed_ = true;
}

// --- playing ----------------------------------------------------------------------

void ScriptPlayer::Tick(engine::Engine& engine) {
  // Commands that finish at once share a frame: after "key back" the next line starts in the same
  // Tick, and a tap's release can be followed by the next tap's press.
  while (current_ < lines_.size() && !quit_) {
    const Line& line = lines_[current_];
    if (frame_ == 0) commandStart_ = engine.time().unscaledTime();
    ScriptCall call{engine, line.args, frame_, engine.time().unscaledTime() - commandStart_, {}};
    const ScriptResult result = (*line.handler)(call);
    if (result == ScriptResult::Running) {
      ++frame_;
      return;
    }
    if (result == ScriptResult::Failed) {
      Fail(line, call.error.empty() ? "failed" : call.error);
      // Jumping to the end makes finished() true and turns later Ticks into no-ops.
      current_ = lines_.size();
      return;
    }
    ++current_;
    frame_ = 0;
  }
}

engine::Vec2 ScriptPlayer::ToPixels(engine::Engine& engine, double x, double y) const {
  return engine.interfaceCamera().InterfaceToScreen({static_cast<float>(x), static_cast<float>(y)});
}

ScriptResult ScriptPlayer::Wait(ScriptCall& c) {
  double seconds = 0;
  if (c.args.size() != 1 || !ParseNumber(c.args[0], seconds) || seconds < 0) {
    c.error = "expected: wait SECONDS (a number >= 0)";
    return ScriptResult::Failed;
  }
  // An elapsed time of 0.9999995 s completes "wait 1" through the slack, and "wait 0" completes on
  // its first frame without holding up the script.
  return c.elapsed + kTimeSlack >= seconds ? ScriptResult::Done : ScriptResult::Running;
}

ScriptResult ScriptPlayer::Tap(ScriptCall& c) {
  double x = 0, y = 0;
  if (c.args.size() != 2 || !ParseNumber(c.args[0], x) || !ParseNumber(c.args[1], y)) {
    c.error = "expected: tap X Y";
    return ScriptResult::Failed;
  }
  const engine::Vec2 at = ToPixels(c.engine, x, y);
  if (c.frame == 0) {
    c.engine.input().PushTouch(0, engine::TouchPhase::Began, at);
    return ScriptResult::Running;
  }
  c.engine.input().PushTouch(0, engine::TouchPhase::Ended, at);
  return ScriptResult::Done;
}

ScriptResult ScriptPlayer::Drag(ScriptCall& c) {
  double v[5] = {};
  bool ok = c.args.size() == 5;
  // A wrong argument count leaves ok false, so the loop never indexes past args.
  for (size_t i = 0; ok && i < 5; ++i) ok = ParseNumber(c.args[i], v[i]);
  if (!ok || v[4] < 0) {
    c.error = "expected: drag X1 Y1 X2 Y2 SECONDS";
    return ScriptResult::Failed;
  }
  const engine::Vec2 from = ToPixels(c.engine, v[0], v[1]);
  const engine::Vec2 to = ToPixels(c.engine, v[2], v[3]);
  if (c.frame == 0) {
    // The flag is shared by all drags, so each one must clear it before it moves.
    dragArrived_ = false;
    c.engine.input().PushTouch(0, engine::TouchPhase::Began, from);
    return ScriptResult::Running;
  }
  // The release waits for the frame after the last move, so the touch has been reported at the
  // target before it ends.
  if (dragArrived_) {
    c.engine.input().PushTouch(0, engine::TouchPhase::Ended, to);
    return ScriptResult::Done;
  }
  // A drag of 0.5 s is about halfway (t = 0.5) after 0.25 s and is capped at 1 from 0.5 s on. Zero
  // seconds would divide by zero, so it jumps straight to the target: press, move and release on
  // three successive frames.
  const double t = v[4] > 0 ? std::min(1.0, (c.elapsed + kTimeSlack) / v[4]) : 1.0;
  c.engine.input().PushTouch(0, engine::TouchPhase::Moved, from + (to - from) * static_cast<float>(t));
  dragArrived_ = t >= 1;
  return ScriptResult::Running;
}

ScriptResult ScriptPlayer::Key(ScriptCall& c) {
  // A missing or surplus argument becomes an empty name, which matches no key and ends in the
  // usage error.
  const std::string_view name = c.args.size() == 1 ? std::string_view(c.args[0]) : std::string_view();
  if (name == "back" || name == "escape") {
    c.engine.input().PushKey(engine::Key::Back);
  } else if (name == "space") {
    c.engine.input().PushKey(engine::Key::Space);
  } else if (name == "enter") {
    c.engine.input().PushKey(engine::Key::Enter);
  } else {
    c.error = "expected: key back|escape|space|enter";
    return ScriptResult::Failed;
  }
  return ScriptResult::Done;
}

// Requested on the first frame, taken when that frame is drawn; the next
// command starts on the frame after, so two screenshots never share a frame.
ScriptResult ScriptPlayer::Screenshot(ScriptCall& c) {
  if (c.args.size() != 1 || !IsSafeFileName(c.args[0])) {
    c.error = "expected: screenshot NAME (letters, digits, '_', '-', '.')";
    return ScriptResult::Failed;
  }
  if (c.frame > 0) return ScriptResult::Done;
  // Counts as done rather than failed, so the same script can also run without a window.
  if (!c.engine.renderer()) {
    engine::Log::Warningf("Screenshot {} skipped: nothing is drawn without a window", c.args[0]);
    return ScriptResult::Done;
  }
  const std::string dir = screenshotDir_.empty() ? "." : screenshotDir_;
  if (!engine::Paths::EnsureDir(dir)) {
    c.error = "cannot create the screenshot folder " + dir;
    return ScriptResult::Failed;
  }
  c.engine.RequestScreenshot(dir + "/" + c.args[0] + ".png");
  return ScriptResult::Running;
}

}  // namespace app
