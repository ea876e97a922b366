// Runs the built game as a separate process, the way a person or CI does:
// offscreen video, dummy audio, a temporary data folder.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "support/EngineFixture.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct RunResult {
  int exitCode = -1;  // -1 when killed or timed out
  bool timedOut = false;
  double seconds = 0;
  std::string output;  // stdout and stderr together
};

class GameProcess {
 public:
  // Starts the game with the test environment; its output goes to a file in `dir`.
  GameProcess(const std::vector<std::string>& args, const fs::path& dir) : outputPath_(dir / "output.txt") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("SDL_", 0) != 0) env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("SDL_RENDER_DRIVER=software");
    std::vector<std::string> argv{kGame};
    argv.insert(argv.end(), args.begin(), args.end());
    // Everything the child needs is built before fork: after it, only exec.
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const std::string out = outputPath_.string();
    start_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
      execve(kGame, cargv.data(), cenv.data());
      _exit(127);
    }
  }

  pid_t pid() const { return pid_; }
  std::string output() const { return ReadFile(outputPath_); }

  RunResult Wait(std::chrono::seconds timeout) {
    RunResult r;
    const auto deadline = start_ + timeout;
    int status = 0;
    while (true) {
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        r.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.output = ReadFile(outputPath_);
    return r;
  }

 private:
  fs::path outputPath_;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point start_;
};

RunResult RunGame(const std::vector<std::string>& args, const fs::path& dir, std::chrono::seconds timeout = 120s) {
  GameProcess game(args, dir);
  return game.Wait(timeout);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture LoadPng(const fs::path& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return p;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return p;
  p.width = argb->w;
  p.height = argb->h;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.pixels[static_cast<size_t>(y) * p.width], static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                p.width * 4);
  SDL_FreeSurface(argb);
  return p;
}

int Red(uint32_t p) {
  return (p >> 16) & 0xFF;
}
int Green(uint32_t p) {
  return (p >> 8) & 0xFF;
}
int Blue(uint32_t p) {
  return p & 0xFF;
}

class GameProcessTest : public ::testing::Test {
 protected:
  fs::path Dir(const char* name) {
    const fs::path p = fs::path(temp_.path()) / name;
    fs::create_directories(p);
    return p;
  }
  fs::path Script(const std::string& text) {
    const fs::path p = fs::path(temp_.path()) / "session.txt";
    WriteFile(p, text);
    return p;
  }
  testsupport::TempDir temp_;
};

TEST_F(GameProcessTest, ScriptedSessionDrawsTheTitleAndLeavesItsLog) {
  const fs::path data = Dir("data"), shots = Dir("shots") / "new";  // the script creates the last folder
  const fs::path script = Script(
      "# a short look at the title screen\n"
      "wait 0.5\n"
      "tap 0 -300\n"
      "drag -100 0 100 50 0.25   # a swipe\n"
      "key space\n"
      "wait 0.5\n"
      "screenshot title\n"
      "quit\n");
  const RunResult r = RunGame({"--title", "--data-dir", data.string(), "--screenshot-dir", shots.string(), "--fixed-dt",
                               "0.016", "--frames", "400", "--script", script.string()},
                              temp_.path());
  ASSERT_FALSE(r.timedOut) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;

  const fs::path log = data / "logs" / "solitaire-isle.log";
  ASSERT_TRUE(fs::exists(log)) << "expected the log in " << log;
  const std::string logText = ReadFile(log);
  EXPECT_NE(logText.find("Title tapped at (0, -300)"), std::string::npos) << "the tap should reach the scene\n"
                                                                          << logText;
  EXPECT_EQ(logText.find("Sprite not found"), std::string::npos) << logText;
  EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;

  const Picture shot = LoadPng(shots / "title.png");
  ASSERT_EQ(shot.width, 540) << "expected a 540x960 screenshot in " << shots;
  ASSERT_EQ(shot.height, 960);
  std::unordered_set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
  EXPECT_GE(colours.size(), 1000u) << "a drawn title has gradients, art and text";
  // Sky on top, deep sea at the bottom.
  const uint32_t sky = shot.At(10, 10), sea = shot.At(10, 950);
  EXPECT_GT(Blue(sky), Red(sky)) << std::hex << sky;
  EXPECT_GT(Blue(sea), Red(sea)) << std::hex << sea;
  EXPECT_LT(Red(sea) + Green(sea) + Blue(sea), Red(sky) + Green(sky) + Blue(sky));
}

TEST_F(GameProcessTest, HeadlessRunEndsAfterItsFrames) {
  const fs::path data = Dir("data");
  const RunResult r = RunGame({"--headless", "--frames", "100", "--data-dir", data.string()}, temp_.path(), 60s);
  ASSERT_FALSE(r.timedOut) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_LT(r.seconds, 30) << "headless frames do not wait for the clock";
  EXPECT_NE(ReadFile(data / "logs" / "solitaire-isle.log").find("ended after 100 frames"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Window"), std::string::npos) << "no window when headless\n" << r.output;
}

TEST_F(GameProcessTest, SigtermQuitsTheWayTheWindowDoes) {
  const fs::path data = Dir("data");
  GameProcess game({"--headless", "--data-dir", data.string()}, temp_.path());
  // The console is written at once (the log file only at warnings and at the end).
  for (int i = 0; i < 1000 && game.output().find("Random seed") == std::string::npos; ++i)
    std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(200ms);  // into the frame loop
  kill(game.pid(), SIGTERM);
  const RunResult r = game.Wait(30s);
  ASSERT_FALSE(r.timedOut) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadFile(data / "logs" / "solitaire-isle.log").find("Solitaire Isle ended"), std::string::npos) << r.output;
}

// One copy per data folder: a second one says so, names the folder and ends
// with status 3; a killed first copy leaves no lock behind.
TEST_F(GameProcessTest, ASecondCopyOnTheSameDataFolderRefusesToRun) {
  const fs::path data = Dir("data");
  GameProcess first({"--headless", "--data-dir", data.string()}, Dir("first"));
  for (int i = 0; i < 1000 && first.output().find("Random seed") == std::string::npos; ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_NE(first.output().find("Random seed"), std::string::npos) << first.output();

  const RunResult second = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}, Dir("second"), 30s);
  ASSERT_FALSE(second.timedOut) << second.output;
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("already running with the data folder " + data.string()), std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("Random seed"), std::string::npos) << "the second copy went on\n" << second.output;

  kill(first.pid(), SIGKILL);
  first.Wait(30s);
  const RunResult third = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}, Dir("third"), 30s);
  ASSERT_FALSE(third.timedOut) << third.output;
  EXPECT_EQ(third.exitCode, 0) << "the lock died with the killed copy\n" << third.output;
}

// A broken script fails the run (non-zero exit) and names its line.
TEST_F(GameProcessTest, BrokenScriptsFailWithTheirLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"wait 0.1\n\njump 1 2\n", "session.txt:3: jump: unknown command"},
      {"# comment\ntap 10\n", "session.txt:2: tap: expected: tap X Y"},
      {"drag 0 0 1 1 -2\n", "session.txt:1: drag"},
      {"wait soon\n", "session.txt:1: wait"},
      {"key f1\n", "session.txt:1: key"},
      {"screenshot ../outside\n", "session.txt:1: screenshot"},
      {"quit now\n", "session.txt:1: quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path data = Dir("data");
    const RunResult r = RunGame({"--headless", "--frames", "30", "--data-dir", data.string(), "--screenshot-dir",
                                 Dir("shots").string(), "--script", Script(c.script).string()},
                                temp_.path(), 60s);
    ASSERT_FALSE(r.timedOut) << r.output;
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in\n" << r.output;
  }
  EXPECT_FALSE(fs::exists(fs::path(temp_.path()) / "outside.png"));
}

TEST_F(GameProcessTest, BadOptionsAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--window", "12x12"}, {"--window", "540"},  {"--lang", "fr"},
      {"--frames", "0"},     {"--fixed-dt", "-1"}, {"--script", "/nonexistent/script.txt"},
      {"--unknown"},
  };
  for (const auto& option : cases) {
    SCOPED_TRACE(option[0] + (option.size() > 1 ? " " + option[1] : ""));
    // Were an option wrongly taken, the run would stay headless and inside the temporary folder.
    std::vector<std::string> args{"--headless", "--data-dir", Dir("data").string()};
    args.insert(args.end(), option.begin(), option.end());
    const RunResult r = RunGame(args, temp_.path(), 30s);
    ASSERT_FALSE(r.timedOut);
    EXPECT_NE(r.exitCode, 0) << r.output;
  }
}

}  // namespace
