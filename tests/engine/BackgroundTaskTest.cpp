// The worker hand-off: a job runs beside the caller, its answer is taken once,
// a job waiting behind a running one is replaced by a newer one, and the
// synchronous setting runs jobs at once.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "engine/BackgroundTask.h"
#include "engine/Settings.h"
#include "support/EngineFixture.h"

namespace {

class BackgroundTaskTest : public testsupport::EngineFixture {};

TEST_F(BackgroundTaskTest, TheCallerNeverWaitsAndTheNewestWaitingJobReplacesTheOlder) {
  engine().settings().SetBool("workers.synchronous", false);
  engine::BackgroundTask<int> task;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::promise<void> firstStarted;
  std::atomic<int> ran{0};
  std::vector<int> order;  // written by the worker only, read after Wait

  task.Start([&](std::stop_token) {
    firstStarted.set_value();
    gate.wait();
    order.push_back(1);
    ++ran;
    return 1;
  });
  firstStarted.get_future().wait();
  // Both wait behind the first; only the newer one will run.
  task.Start([&](std::stop_token) {
    order.push_back(2);
    ++ran;
    return 2;
  });
  task.Start([&](std::stop_token) {
    order.push_back(3);
    ++ran;
    return 3;
  });
  EXPECT_TRUE(task.Busy());
  EXPECT_FALSE(task.TakeResult().has_value()) << "no answer while the job runs";

  release.set_value();
  task.Wait();
  EXPECT_FALSE(task.Busy());
  EXPECT_EQ(ran.load(), 2);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_EQ(task.TakeResult(), 3) << "the last answer is the one kept";
  EXPECT_FALSE(task.TakeResult().has_value()) << "an answer is taken once";
}

TEST_F(BackgroundTaskTest, TheSynchronousSettingRunsTheJobOnTheCallersThread) {
  engine().settings().SetBool("workers.synchronous", true);
  engine::BackgroundTask<std::thread::id> task;
  task.Start([](std::stop_token) { return std::this_thread::get_id(); });
  EXPECT_FALSE(task.Busy());
  EXPECT_EQ(task.TakeResult(), std::this_thread::get_id());
}

TEST_F(BackgroundTaskTest, ShuttingDownAsksTheRunningJobToStop) {
  engine().settings().SetBool("workers.synchronous", false);
  engine::BackgroundTask<bool> task;
  std::promise<void> started;
  task.Start([&](std::stop_token stop) {
    started.set_value();
    while (!stop.stop_requested()) std::this_thread::yield();
    return true;
  });
  started.get_future().wait();
  task.Shutdown();  // returns only because the job saw the request
  EXPECT_FALSE(task.Busy());
}

}  // namespace
