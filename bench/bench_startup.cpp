// Start-up time of the game binary: from exec to the log line of its first
// frame ("First frame presented" once the window shows it, "First frame
// stepped" headless), for a new player and for a returning one. The headless
// start is the reference: the window, the renderer and the first picture
// should add little to it. The child is ended once the line is read (not timed).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const char* const kGame = SI_BINARY_DIR "/solitaire-isle";

// Seconds from exec to the first-frame line on the child's error output; < 0 on failure.
double TimeToFirstFrame(const std::string& dataDir, bool headless) {
  int out[2];
  if (pipe(out) != 0) return -1;
  std::vector<std::string> args{kGame, "--data-dir", dataDir, "--seed", "1", "--lang", "en"};
  if (headless) args.push_back("--headless");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDERR_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    execv(kGame, argv.data());
    _exit(127);
  }
  close(out[1]);
  double seconds = -1;
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find("First frame") != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  if (child > 0) {
    kill(child, SIGTERM);
    // Drain what it writes while it saves and ends.
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(out[0]);
  return seconds;
}

void Startup(benchmark::State& state, bool headless, bool returning) {
  std::string pattern = (fs::temp_directory_path() / "si-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
  const fs::path dir = pattern;
  int run = 0;
  for (auto _ : state) {
    // A new player gets a fresh folder each time; a returning one keeps it.
    const fs::path data = returning ? dir / "data" : dir / std::to_string(run++);
    const double seconds = TimeToFirstFrame(data.string(), headless);
    if (seconds < 0) {
      state.SkipWithError("the game printed no first frame");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

void startup_headless(benchmark::State& state) {
  Startup(state, true, false);
}
void startup_offscreen(benchmark::State& state) {
  Startup(state, false, false);
}
void startup_headless_returning(benchmark::State& state) {
  Startup(state, true, true);
}
void startup_offscreen_returning(benchmark::State& state) {
  Startup(state, false, true);
}
BENCHMARK(startup_headless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(startup_offscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(startup_headless_returning)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(startup_offscreen_returning)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
