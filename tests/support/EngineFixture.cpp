/*
 * Gives each test its own engine, whose clock, random seed and data folder are fixed by
 * MakeEngine, so that runs repeat. SetUp and Restart both go through MakeEngine; the data folder
 * belongs to the fixture and outlives each engine, which is how saved data survives a restart.
 */
#include "support/EngineFixture.h"

#include <stdlib.h>

#include <filesystem>

namespace testsupport {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "si-test-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty, and the destructor then
  // removes nothing.
  if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  id_ = engine::Log::AddListener(
      [this](engine::LogLevel level, std::string_view text) { entries_.emplace_back(level, std::string(text)); });
}

LogCapture::~LogCapture() {
  Stop();
}

void LogCapture::Stop() {
  // The listener holds `this`, so it must be gone before the object is. Setting id_ to -1 makes a
  // second call, such as the destructor's, harmless.
  if (id_ >= 0) engine::Log::RemoveListener(id_);
  id_ = -1;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.second.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(engine::LogLevel level) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.first == level) ++n;
  return n;
}

void EngineFixture::SetUp() {
  engine::Log::SetConsole(false);
  MakeEngine();
}

void EngineFixture::Restart() {
  // Read before the reset, since the clock goes away with its engine; MakeEngine starts again at
  // 10:00, so the time is put back afterwards.
  const int64_t now = clock_->NowTicks();
  engine_.reset();
  MakeEngine();
  clock_->Set(now);
}

void EngineFixture::MakeEngine() {
  engine_ = std::make_unique<engine::Engine>();
  // 2026-03-14 10:00 local: a fixed, ordinary day.
  auto clock = std::make_unique<engine::ManualLocalClock>(engine::ticks::FromDateTime({2026, 3, 14, 10, 0, 0}));
  clock_ = clock.get();
  engine_->SetLocalClock(std::move(clock));
  engine_->random().Seed(1234);
  engine_->SetDataDir(dataDir_.path());
  engine_->settings().LoadFile(engine_->templates().assetsDir() + "/settings.json");
  // The solver's questions are answered at once, so that a test never depends on timing.
  engine_->settings().SetBool("workers.synchronous", true);
  engine_->prefs().Open(dataDir_.path());
}

void EngineFixture::TearDown() {
  engine_.reset();
  engine::Log::SetConsole(true);
}

void EngineFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineFixture::StepSeconds(double seconds, double dt) {
  // The small margin absorbs rounding: 60 frames of 1/60 may add up to just under 1 second, which
  // would otherwise cost an extra frame.
  const double end = engine_->time().realtimeSinceStartup() + seconds - 1e-9;
  while (engine_->time().realtimeSinceStartup() < end) engine_->Step(dt);
}

}  // namespace testsupport
