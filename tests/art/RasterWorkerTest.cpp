// The raster worker: a sprite changing size replaces its request still
// waiting instead of queueing every size it passes through.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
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

  std::promise<void> release_;
  std::shared_future<void> gate_ = release_.get_future().share();
  art::ArtLibrary art_;
};

TEST_F(RasterWorkerTest, ANewerSizeReplacesTheWaitingRequestOfItsNameAndTag) {
  art::RasterWorker worker(art_);
  worker.Ask("test_gated", 8, 8, false);
  worker.Ask("test_square", 10, 10, false, 1);
  art::RasterWorker::Request replaced;
  ASSERT_TRUE(worker.AskLatest("test_square", 20, 30, false, 1, replaced));
  EXPECT_EQ(replaced.name, "test_square");
  EXPECT_EQ(replaced.w, 10);
  EXPECT_EQ(replaced.h, 10);
  // Another tag, or a mirrored picture, is another request.
  EXPECT_FALSE(worker.AskLatest("test_square", 40, 40, false, 2, replaced));
  EXPECT_FALSE(worker.AskLatest("test_square", 50, 50, true, 1, replaced));
  EXPECT_EQ(worker.waiting(), 4u);

  release_.set_value();
  const std::vector<art::RasterWorker::Done> done = TakeAll(worker, 4);
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(done[0].request.name, "test_gated");
  const struct {
    int w, h;
    bool mirrored;
    uint8_t tag;
  } expected[] = {{20, 30, false, 1}, {40, 40, false, 2}, {50, 50, true, 1}};
  for (size_t i = 0; i < 3; ++i) {
    const art::RasterWorker::Done& d = done[i + 1];
    EXPECT_EQ(d.request.w, expected[i].w) << i;
    EXPECT_EQ(d.request.h, expected[i].h) << i;
    EXPECT_EQ(d.request.mirrored, expected[i].mirrored) << i;
    EXPECT_EQ(d.request.tag, expected[i].tag) << i;
    EXPECT_TRUE(d.raster.drawn) << i;
    EXPECT_EQ(d.pixels.size(), static_cast<size_t>(expected[i].w * expected[i].h)) << i;
  }
  EXPECT_FALSE(worker.AskLatest("test_square", 20, 30, false, 1, replaced)) << "nothing of it waits any more";
  EXPECT_EQ(TakeAll(worker, 1).size(), 1u);
}

}  // namespace
