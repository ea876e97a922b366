#pragma once
// Test fixtures: a headless engine with a fixed seed, a manual wall clock and a
// temporary data directory; frame stepping; log capture; temporary folders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testsupport {

// A folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Records every log message while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  int Count(std::string_view text) const;
  int Count(engine::LogLevel level) const;
  void Clear() { entries_.clear(); }
  // Stops recording: a test that counts allocations leaves out the copies made here.
  void Stop();
  const std::vector<std::pair<engine::LogLevel, std::string>>& entries() const { return entries_; }

 private:
  int id_;
  std::vector<std::pair<engine::LogLevel, std::string>> entries_;
};

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine() { return *engine_; }
  engine::ManualLocalClock& clock() { return *clock_; }
  const std::string& dataDir() const { return dataDir_.path(); }

  // A new engine on the same data directory, as after the app was closed and started again.
  void Restart();

  void Step(int frames = 1, double dt = kFrame);
  // Steps frames of `dt` until `seconds` of real time have passed.
  void StepSeconds(double seconds, double dt = kFrame);

  LogCapture logs;

 private:
  void MakeEngine();

  TempDir dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ManualLocalClock* clock_ = nullptr;
};

}  // namespace testsupport
