// Runs the built game as a separate process, the way a person or CI does:
// offscreen video, dummy audio, a temporary data folder.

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

#include "Picture.h"
#include "support/EngineFixture.h"

// Runs the game binary as a child process and judges it from outside, by exit status, console
// text, log, screenshots and state dumps. GameProcess forks and execs with a controlled
// environment and sends the output to a file; Wait polls for the end and fills a RunResult.
// RunGame joins the two for runs that need nothing done in between, while tests that send a signal
// hold the GameProcess themselves. Wait is also what reaps the child, so each GameProcess needs it
// called once. The fixture's temporary folder holds a test's data folders, scripts and output.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The path is joined from adjacent string literals, so SI_BINARY_DIR must be a macro that expands
// to a quoted string.
const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

// A file that cannot be opened reads as an empty string. The start-up polls rely on this, since
// the child may not have created its output file yet.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The unnamed stream closes at the end of the statement, so the text
// is written out before a child process is started to read it.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct RunResult {
  int exitCode = -1;  // -1 when killed or timed out
  bool timedOut = false;
  double seconds = 0;
  std::string output;  // stdout and stderr together
};

// Holds one child from fork to Wait. The constructor returns while the child is still starting up,
// so a test that needs it further along polls output() for a line it prints.
class GameProcess {
 public:
  // Starts the game with the test environment; its output goes to a file in `dir`.
  GameProcess(const std::vector<std::string>& args, const fs::path& dir, const std::string& program = kGame)
      : outputPath_(dir / "output.txt") {
    std::vector<std::string> env;
    // Copies the caller's environment without its SDL_ and SOLITAIRE_ISLE_ entries, so that
    // settings in a developer's shell cannot change a result. rfind with position 0 is a
    // starts-with test: "SDL_VIDEODRIVER=x11" matches at 0 and is dropped, "MY_SDL_X=1" stays.
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("SDL_", 0) != 0 && entry.rfind("SOLITAIRE_ISLE_", 0) != 0) env.push_back(entry);
    }
    // Added after the filter, so each of these names occurs once in the child's environment.
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("SDL_RENDER_DRIVER=software");
    // By convention the first argument is the program itself; execve below also takes its path
    // from there.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Everything the child needs is built before fork: after it, only exec.
    std::vector<char*> cargv, cenv;
    // The pointers lead into the strings of argv and env, so neither vector may change from here
    // on. The loops take references because pointers into copies would dangle.
    for (auto& a : argv) cargv.push_back(a.data());
    // execve finds the end of both arrays by a null pointer.
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const std::string out = outputPath_.string();
    // Taken before the fork, so the measured time and the timeout include the child's start-up.
    start_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      // O_TRUNC drops the output of an earlier run in the same folder, so a result holds the text
      // of its own run. Two processes alive at once therefore need different folders.
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        // Both descriptors share one open file and its offset, so stdout and stderr follow each
        // other instead of overwriting.
        dup2(fd, 1);
        dup2(fd, 2);
      }
      execve(cargv[0], cargv.data(), cenv.data());
      // Reached when execve fails. _exit skips the exit handlers and stream buffers copied from
      // the test process, which would otherwise run or print twice. 127 is the shell's status for
      // a command it cannot find.
      _exit(127);
    }
  }

  // For sending signals. The number belongs to this child until Wait has reaped it; later the
  // system may give it to another process.
  pid_t pid() const { return pid_; }
  // May be called while the child runs, and then gives what has been written so far.
  std::string output() const { return ReadFile(outputPath_); }

  // Polls every 10 ms until the child ends or the deadline passes. The timeout counts from the
  // constructor, not from this call: after 5 s spent waiting for a start-up line, Wait(30s) leaves
  // about 25 s.
  RunResult Wait(std::chrono::seconds timeout) {
    RunResult r;
    const auto deadline = start_ + timeout;
    int status = 0;
    while (true) {
      // With WNOHANG waitpid returns 0 while the child runs and its pid once it has ended. Asking
      // before looking at the clock lets a child that ended just past the deadline still count as
      // finished.
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        // SIGKILL cannot be caught or ignored, so the blocking waitpid that follows gets its
        // answer soon and leaves no zombie.
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        r.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // A child ended by a signal has no exit status, so exitCode keeps its -1 and cannot pass for a
    // clean 0.
    if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.output = ReadFile(outputPath_);
    return r;
  }

 private:
  fs::path outputPath_;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point start_;
};

// Starts the game and blocks until it ends. `program` is there for running a copy other than the
// built one, such as the installed game.
RunResult RunGame(const std::vector<std::string>& args, const fs::path& dir, std::chrono::seconds timeout = 120s,
                  const std::string& program = kGame) {
  GameProcess game(args, dir, program);
  return game.Wait(timeout);
}

using e2e::LoadPng;
using e2e::Picture;

// Pixels are taken as 0xAARRGGBB: 0xFF336699 gives red 0x33, green 0x66 and blue 0x99.
int Red(uint32_t p) {
  return (p >> 16) & 0xFF;
}
int Green(uint32_t p) {
  return (p >> 8) & 0xFF;
}
int Blue(uint32_t p) {
  return p & 0xFF;
}

// GoogleTest makes a new fixture object for each test, so tests share no files. Runs inside one
// test do: a loop that asks for Dir("data") again gets the same folder with what the last run left
// there.
class GameProcessTest : public ::testing::Test {
 protected:
  // Creates the folder when needed; an existing one is returned as it is, contents included.
  fs::path Dir(const char* name) {
    const fs::path p = fs::path(temp_.path()) / name;
    fs::create_directories(p);
    return p;
  }
  // Each call overwrites the same session.txt, so a script must have been used before the next one
  // is made. The error tests expect this file name in the messages.
  fs::path Script(const std::string& text) {
    const fs::path p = fs::path(temp_.path()) / "session.txt";
    WriteFile(p, text);
    return p;
  }
  testsupport::TempDir temp_;
};

TEST_F(GameProcessTest, ScriptedSessionDrawsTheTitleAndItsTapStartsTheGame) {
  const fs::path data = Dir("data"), shots = Dir("shots") / "new";  // the script creates the last folder
  const fs::path dump = fs::path(temp_.path()) / "started.json";
  const fs::path script = Script(
      "# a short look at the title screen\n"
      "wait 0.5\n"
      "drag -100 0 100 50 0.25   # a swipe\n"
      "key space\n"
      "wait 0.5\n"
      "screenshot title\n"
      "tap 0 -300\n"
      "wait 6.5\n"  // the start-up, the intro, and the priest's first line coming up
      "dump " +
      dump.string() +
      "\n"
      "quit\n");
  // Runs without --headless, since the screenshot needs a drawn picture; the offscreen video
  // driver stands in for a display. There is no --frames either: the script's quit is what should
  // end the run.
  const RunResult r = RunGame({"--title", "--data-dir", data.string(), "--screenshot-dir", shots.string(), "--fixed-dt",
                               "0.016", "--script", script.string()},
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
  // The tap started the game: a new player's start-up ran and the priest's first line is up.
  const std::string started = ReadFile(dump);
  // The dump is matched as plain text, so these checks depend on its layout, with one space after
  // each colon.
  EXPECT_NE(started.find("\"load\": true"), std::string::npos) << started.substr(0, 400);
  EXPECT_NE(started.find("\"img\": \"sad\""), std::string::npos) << started;

  const Picture shot = LoadPng((shots / "title.png").string());
  // The size checks are ASSERTs because the pixel reads below, down to row 950 of 960, need a
  // picture this large.
  ASSERT_EQ(shot.width, 540) << "expected a 540x960 screenshot in " << shots;
  ASSERT_EQ(shot.height, 960);
  // Counts distinct pixel values; a blank screen would give 1.
  std::unordered_set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
  EXPECT_GE(colours.size(), 1000u) << "a drawn title has gradients, art and text";
  // Sky on top, deep sea at the bottom.
  const uint32_t sky = shot.At(10, 10), sea = shot.At(10, 950);
  EXPECT_GT(Blue(sky), Red(sky)) << std::hex << sky;
  EXPECT_GT(Blue(sea), Red(sea)) << std::hex << sea;
  // The sum of the three channels serves as brightness: the sea must be darker than the sky.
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
  // Held as a GameProcess because the signal must arrive while the game runs. Without --frames,
  // the signal is what has to end it.
  GameProcess game({"--headless", "--data-dir", data.string()}, temp_.path());
  // The console is written at once (the log file only at warnings and at the end).
  for (int i = 0; i < 1000 && game.output().find("Random seed") == std::string::npos; ++i)
    std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(200ms);  // into the frame loop
  kill(game.pid(), SIGTERM);
  const RunResult r = game.Wait(30s);
  ASSERT_FALSE(r.timedOut) << r.output;
  // A status of 0 shows that the game handled the signal: the default action of SIGTERM would kill
  // it, and exitCode would stay -1.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadFile(data / "logs" / "solitaire-isle.log").find("Solitaire Isle ended"), std::string::npos) << r.output;
}

// One copy per data folder: a second one says so, names the folder and ends
// with status 3; a killed first copy leaves no lock behind.
TEST_F(GameProcessTest, ASecondCopyOnTheSameDataFolderRefusesToRun) {
  const fs::path data = Dir("data");
  // The two copies share the data folder but not the output folder, where the second would
  // truncate the first one's output.txt.
  GameProcess first({"--headless", "--data-dir", data.string()}, Dir("first"));
  for (int i = 0; i < 1000 && first.output().find("Random seed") == std::string::npos; ++i)
    std::this_thread::sleep_for(10ms);
  // Makes sure the first copy is up; otherwise the second could start with nothing to collide
  // with.
  ASSERT_NE(first.output().find("Random seed"), std::string::npos) << first.output();

  const RunResult second = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}, Dir("second"), 30s);
  ASSERT_FALSE(second.timedOut) << second.output;
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("already running with the data folder " + data.string()), std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("Random seed"), std::string::npos) << "the second copy went on\n" << second.output;

  // SIGKILL gives the first copy no chance to clean up, so its lock has to vanish with the
  // process.
  kill(first.pid(), SIGKILL);
  // Returns once the process is gone, so the third run cannot meet a first copy that is still
  // dying.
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
    // --frames 30 bounds the run, so a script wrongly accepted shows up as a status of 0 rather
    // than as a timeout.
    const RunResult r = RunGame({"--headless", "--frames", "30", "--data-dir", data.string(), "--screenshot-dir",
                                 Dir("shots").string(), "--script", Script(c.script).string()},
                                temp_.path(), 60s);
    ASSERT_FALSE(r.timedOut) << r.output;
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in\n" << r.output;
  }
  // "../outside" taken from the shots folder would land here, one level up.
  EXPECT_FALSE(fs::exists(fs::path(temp_.path()) / "outside.png"));
}

// Each refusal names the option and says what it takes in plain numbers, and the
// run ends with the command line's status before anything starts.
TEST_F(GameProcessTest, BadOptionsAreRefusedReadably) {
  struct Case {
    std::vector<std::string> option;
    const char* expected;
  };
  // The seed cases sit on the edge of 64 bits: 18446744073709551615 is 2^64 - 1, and the value one
  // higher no longer fits.
  const std::vector<Case> cases = {
      {{"--window", "12x12"}, "--window: expected WxH with sizes 64..8192"},
      {{"--window", "540"}, "--window"},
      {{"--lang", "fr"}, "--lang"},
      {{"--frames", "0"}, "--frames: expected a whole number from 1 to 1000000000"},
      {{"--frames", "-5"}, "--frames: expected a whole number from 1 to 1000000000"},
      {{"--frames", "2.5"}, "--frames: expected a whole number"},
      {{"--fixed-dt", "-1"}, "--fixed-dt: expected seconds above 0 and at most 1"},
      {{"--fixed-dt", "nan"}, "--fixed-dt: expected seconds above 0 and at most 1"},
      {{"--fixed-dt", "inf"}, "--fixed-dt: expected seconds"},
      {{"--fixed-dt", "2"}, "--fixed-dt: expected seconds"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to 18446744073709551615"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--data-dir", ""}, "--data-dir: must not be empty"},
      {{"--dump-state", ""}, "--dump-state: must not be empty"},
      {{"--screenshot-dir", ""}, "--screenshot-dir: must not be empty"},
      {{"--script", "/nonexistent/script.txt"}, "--script"},
      {{"--unknown"}, "--unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option[0] + (c.option.size() > 1 ? " '" + c.option[1] + "'" : ""));
    // Were an option wrongly taken, the run would stay headless and inside the temporary folder.
    std::vector<std::string> args{"--headless", "--frames", "5"};
    // Left out when the case itself is about --data-dir, so that its empty value is the one the
    // game sees.
    if (c.option[0] != "--data-dir") args.insert(args.end(), {"--data-dir", Dir("data").string()});
    // The case's option goes last. For --frames the bad value thus follows a good 5 and must still
    // be refused.
    args.insert(args.end(), c.option.begin(), c.option.end());
    const RunResult r = RunGame(args, temp_.path(), 30s);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in\n" << r.output;
    EXPECT_LT(r.output.size(), 300u) << "a short refusal, no 300-digit numbers\n" << r.output;
    EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << "nothing started\n" << r.output;
  }
}

TEST_F(GameProcessTest, TheLargestSeedIsTakenAsItStands) {
  const fs::path data = Dir("data");
  const RunResult r =
      RunGame({"--headless", "--frames", "3", "--seed", "18446744073709551615", "--data-dir", data.string()},
              temp_.path(), 60s);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Shows that the seed keeps all 64 bits: a signed integer would print -1, and a double would
  // round it to 18446744073709551616.
  EXPECT_NE(r.output.find("Random seed 18446744073709551615"), std::string::npos) << r.output;
}

TEST_F(GameProcessTest, VersionPrintsTheVersionAndStartsNothing) {
  const RunResult r = RunGame({"--version"}, temp_.path(), 30s);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // rfind with position 0 gives 0 when the output begins with this text, so nothing may be printed
  // before it.
  EXPECT_EQ(r.output.rfind("solitaire-isle ", 0), 0u) << r.output;
  EXPECT_NE(r.output.find('.'), std::string::npos) << "a dotted version number\n" << r.output;
  EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << r.output;
}

// Without --frames nothing else would end the run: the failing script must.
TEST_F(GameProcessTest, AScriptThatStopsOnAnErrorEndsTheRun) {
  // One script fails on an unknown command, the other on a card name, X_9. The long wait after the
  // error keeps either script from simply reaching its end.
  for (const char* text : {"wait 0.2\njump 1 2\nwait 1000\n", "wait 0.2\ntap-card X_9\nwait 1000\n"}) {
    SCOPED_TRACE(text);
    const RunResult r = RunGame({"--headless", "--data-dir", Dir("data").string(), "--script", Script(text).string()},
                                temp_.path(), 60s);
    ASSERT_FALSE(r.timedOut) << "the run should end with its script\n" << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
  }
}

// A dump that cannot be written fails the run, says why, and leaves no torn file.
TEST_F(GameProcessTest, AStateDumpThatCannotBeWrittenFailsTheRun) {
  const fs::path data = Dir("data");
  const fs::path kept = fs::path(temp_.path()) / "kept.json";
  // Gives the good dump at the end an earlier file to replace.
  WriteFile(kept, "{\"earlier\": true}\n");
  struct Case {
    std::string path;
    const char* expected;
  };
  // Three ways to fail: /dev/full opens but refuses every write for lack of space, "missing" is a
  // folder that does not exist, and the last target is itself a folder.
  const Case cases[] = {
      {"/dev/full", "cannot write /dev/full: No space left on device"},
      {(fs::path(temp_.path()) / "missing" / "dump.json").string(), "cannot write"},
      {data.string(), "cannot write"},  // a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const RunResult r = RunGame({"--headless", "--frames", "3", "--data-dir", data.string(), "--dump-state", c.path},
                                temp_.path(), 60s);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
  EXPECT_TRUE(fs::is_directory(data)) << "the folder is left as it was";
  // A good dump replaces the earlier one whole.
  const RunResult ok = RunGame(
      {"--headless", "--frames", "3", "--data-dir", data.string(), "--dump-state", kept.string()}, temp_.path(), 60s);
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  // The frame number matches --frames 3, so the text comes from this run and not from the earlier
  // content.
  EXPECT_NE(ReadFile(kept).find("\"frame\": 3"), std::string::npos) << ReadFile(kept);
  // Looks beside the target for names that contain ".kept.json.", the pattern of a temporary file
  // made for this dump.
  for (const auto& entry : fs::directory_iterator(temp_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".kept.json."), std::string::npos) << "a temporary file was left";
}

// `cmake --install` puts the game where a Linux desktop looks, and the
// installed game runs on its installed assets.
TEST_F(GameProcessTest, AnInstalledGameHasItsDesktopEntryIconsAndAssets) {
  const fs::path prefix = fs::path(temp_.path()) / "prefix";
  // The shell sends the output of the install to a file, which the assertion prints if the command
  // fails.
  const std::string command = "cmake --install " + std::string(SI_BINARY_DIR) + " --prefix " + prefix.string() + " > " +
                              (fs::path(temp_.path()) / "install.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(fs::path(temp_.path()) / "install.txt");

  const fs::path share = prefix / "share";
  EXPECT_TRUE(fs::exists(share / "solitaire-isle" / "assets" / "localization" / "ko.json"));
  const std::string entry = ReadFile(share / "applications" / "solitaire-isle.desktop");
  // The newlines around a key make it match a whole line, so "GenericName=..." cannot pass for
  // Name, nor an Exec line with extra arguments for the plain one.
  for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=solitaire-isle\n",
                           "\nIcon=solitaire-isle\n", "\nName=Solitaire Isle\n", "\nCategories=Game;CardGame;\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const Picture icon = LoadPng(share / "icons" / "hicolor" / folder / "apps" / "solitaire-isle.png");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // A drawn tile: opaque in the middle, see-through in the corner.
    EXPECT_EQ(icon.At(size / 2, size / 2) >> 24, 0xFFu);
    // The top byte of a pixel is its alpha: 0 is fully transparent, 0xFF opaque.
    EXPECT_EQ(icon.At(0, 0) >> 24, 0u);
  }

  const fs::path data = Dir("data");
  const RunResult r = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}, temp_.path(), 60s,
                              (prefix / "bin" / "solitaire-isle").string());
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The path must lie under the prefix, which shows that the installed game did not take its
  // assets from the build or source folders.
  EXPECT_NE(r.output.find("Assets from " + (share / "solitaire-isle" / "assets").string()), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
