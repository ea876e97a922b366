#pragma once
// BackgroundTask: one worker thread for a long, self-contained computation
// (it touches no game object), and a hand-off of its answer to the main
// thread. The main thread starts a job and later takes the result without
// ever waiting on it; a job started while another one runs waits its turn,
// and replaces any job still waiting (only the newest question matters).
//
// With the setting "workers.synchronous" on (tests), a job runs at once on
// the caller's thread, so that what a test sees never depends on timing.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace engine {

// Whether jobs run on the caller's thread (the setting "workers.synchronous").
bool WorkersSynchronous();
// Gives the calling worker thread way to the main thread on a busy machine
// (a higher nice value for this thread alone), so a frame never waits for
// the processor behind the game's own workers.
void YieldToMainThread();

template <typename T>
class BackgroundTask {
 public:
  using Job = std::function<T(std::stop_token)>;

  BackgroundTask() = default;
  ~BackgroundTask() { Shutdown(); }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Runs `job` after the one running, in place of any still waiting.
  void Start(Job job) {
    if (WorkersSynchronous()) {
      T answer = job(std::stop_token{});
      std::lock_guard lock(mutex_);
      result_ = std::move(answer);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(job);
      if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    wake_.notify_all();
  }

  // The answer of the last job that ended, once; none while there is none.
  std::optional<T> TakeResult() {
    std::lock_guard lock(mutex_);
    std::optional<T> answer = std::move(result_);
    result_.reset();
    return answer;
  }

  // A job is waiting or running.
  bool Busy() const {
    std::lock_guard lock(mutex_);
    return pending_ || running_;
  }

  // Blocks until no job waits or runs (tests and tools; never the frame).
  void Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !running_; });
  }

  // Drops the waiting job, asks the running one to stop and joins the thread.
  void Shutdown() {
    {
      std::lock_guard lock(mutex_);
      pending_ = nullptr;
    }
    if (thread_.joinable()) {
      thread_.request_stop();
      wake_.notify_all();
      thread_.join();
    }
  }

 private:
  void Run(std::stop_token stop) {
    YieldToMainThread();
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
      wake_.wait(lock, [&] { return pending_ || stop.stop_requested(); });
      if (stop.stop_requested()) break;
      Job job = std::move(pending_);
      pending_ = nullptr;
      running_ = true;
      lock.unlock();
      T answer = job(stop);
      lock.lock();
      running_ = false;
      result_ = std::move(answer);
      idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Job pending_;
  bool running_ = false;
  std::optional<T> result_;
  std::jthread thread_;
};

}  // namespace engine
