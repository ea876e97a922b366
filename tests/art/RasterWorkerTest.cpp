// The raster worker: a sprite changing size replaces its request still
// waiting instead of queueing every size it passes through, and a sprite on
// screen is drawn before what is hidden.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/RasterWorker.h"

namespace {

class RasterWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held on the worker until the test lets it go: what is asked after it waits.
    art_.Register("test_gated", [this](cairo_t* cr, double w, double h) {
      entered_.set_value();
      gate_.wait();
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
    });
    art_.Register("test_square", [](cairo_t* cr, double w, double h) {
      cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
    });
  }

  // Every raster the worker finishes, in order, until `count` are in.
  static std::vector<art::RasterWorker::Done> TakeAll(art::RasterWorker& worker, size_t count) {
    std::vector<art::RasterWorker::Done> done;
    art::RasterWorker::Done one;
    for (int i = 0; i < 20000 && done.size() < count; ++i) {
      if (worker.Take(one))
        done.push_back(std::move(one));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
  }

  // The worker is drawing the gated raster: what is asked now waits behind it.
  void AwaitGate() { ASSERT_EQ(started_.wait_for(std::chrono::seconds(60)), std::future_status::ready); }

  std::promise<void> entered_;
  std::future<void> started_ = entered_.get_future();
  std::promise<void> release_;
  std::shared_future<void> gate_ = release_.get_future().share();
  art::ArtLibrary art_;
};

TEST_F(RasterWorkerTest, ANewerSizeReplacesTheWaitingRequestOfItsNameAndTag) {
  art::RasterWorker worker(art_);
  worker.Ask("test_gated", 8, 8, false);
  AwaitGate();
  worker.Ask("test_square", 10, 10, false, 1);
  ASSERT_TRUE(worker.Replace("test_square", 10, 10, false, 1, 20, 30));
  // Another size, tag or a mirrored picture is another request.
  EXPECT_FALSE(worker.Replace("test_square", 10, 10, false, 1, 40, 40)) << "10 x 10 waits no more";
  EXPECT_FALSE(worker.Replace("test_square", 20, 30, false, 2, 40, 40));
  EXPECT_FALSE(worker.Replace("test_square", 20, 30, true, 1, 40, 40));
  worker.Ask("test_square", 40, 40, false, 2);
  worker.Ask("test_square", 50, 50, true, 1, true);  // on screen: ahead of the rest
  EXPECT_EQ(worker.waiting(), 4u);

  release_.set_value();
  const std::vector<art::RasterWorker::Done> done = TakeAll(worker, 4);
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(done[0].request.name, "test_gated");
  const struct {
    int w, h;
    bool mirrored;
    uint8_t tag;
  } expected[] = {{50, 50, true, 1}, {20, 30, false, 1}, {40, 40, false, 2}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const art::RasterWorker::Done& d = done[i + 1];
    EXPECT_EQ(d.request.w, expected[i].w) << i;
    EXPECT_EQ(d.request.h, expected[i].h) << i;
    EXPECT_EQ(d.request.mirrored, expected[i].mirrored) << i;
    EXPECT_EQ(d.request.tag, expected[i].tag) << i;
    EXPECT_TRUE(d.raster.drawn) << i;
    EXPECT_EQ(d.pixels.size(), static_cast<size_t>(expected[i].w * expected[i].h)) << i;
  }
  EXPECT_FALSE(worker.Replace("test_square", 20, 30, false, 1, 60, 60)) << "nothing of it waits any more";
}

// A sprite that shows while its request waits behind hidden ones goes first.
TEST_F(RasterWorkerTest, AHurriedRequestIsDrawnBeforeThoseAskedEarlier) {
  art::RasterWorker worker(art_);
  worker.Ask("test_gated", 8, 8, false);
  AwaitGate();
  for (int i = 0; i < 3; ++i) worker.Ask("test_square", 10 + i, 10, false);
  worker.Hurry("test_square", 12, 10, false, 0);
  worker.Hurry("test_square", 99, 10, false, 0);  // not waiting: nothing moves
  release_.set_value();
  const std::vector<art::RasterWorker::Done> done = TakeAll(worker, 4);
  ASSERT_EQ(done.size(), 4u);
  const int widths[] = {8, 12, 10, 11};
  for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i].request.w, widths[i]) << i;
}

}  // namespace
