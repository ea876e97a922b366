/*
 * Runs a single background thread that takes requests from one queue, rasterizes them and puts the
 * results in a second queue for the caller to collect. One mutex guards both queues and the
 * drawing count, and is released while a sprite is drawn. A request can be resized or moved
 * forward only while it still waits.
 */
#include "art/RasterWorker.h"

#include <malloc.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/BackgroundTask.h"

namespace art {

RasterWorker::~RasterWorker() {
  {
    // Run goes on after a stop request as long as the queue holds work, so the queue is emptied
    // first. The lock must be released before the join, since the worker needs it to finish.
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void RasterWorker::Ask(std::string_view name, int w, int h, bool mirrored, uint8_t tag, bool first) {
  {
    std::lock_guard lock(mutex_);
    Request r{std::string(name), w, h, mirrored, tag};
    if (first)
      queue_.push_front(std::move(r));
    else
      queue_.push_back(std::move(r));
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
  }
  wake_.notify_one();
}

std::deque<RasterWorker::Request>::iterator RasterWorker::Waiting(std::string_view name, int w, int h, bool mirrored,
                                                                 uint8_t tag) {
  // The caller must hold the mutex, and the iterator is good only until the queue changes.
  return std::find_if(queue_.begin(), queue_.end(), [&](const Request& r) {
    return r.w == w && r.h == h && r.tag == tag && r.mirrored == mirrored && r.name == name;
  });
}

bool RasterWorker::Replace(std::string_view name, int oldW, int oldH, bool mirrored, uint8_t tag, int w, int h) {
  std::lock_guard lock(mutex_);
  const auto it = Waiting(name, oldW, oldH, mirrored, tag);
  if (it == queue_.end()) return false;
  it->w = w;
  it->h = h;
  // Brings this request to the front and keeps the order of the rest: A B C becomes C A B when C
  // is chosen.
  std::rotate(queue_.begin(), it, std::next(it));
  return true;
}

void RasterWorker::Hurry(std::string_view name, int w, int h, bool mirrored, uint8_t tag) {
  std::lock_guard lock(mutex_);
  const auto it = Waiting(name, w, h, mirrored, tag);
  if (it != queue_.end()) std::rotate(queue_.begin(), it, std::next(it));
}

bool RasterWorker::Take(Done& out) {
  std::lock_guard lock(mutex_);
  if (done_.empty()) return false;
  out = std::move(done_.front());
  done_.pop_front();
  return true;
}

size_t RasterWorker::waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + drawing_;
}

void RasterWorker::Run(std::stop_token stop) {
  engine::YieldToMainThread();
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return !queue_.empty(); })) {
    Done done;
    done.request = std::move(queue_.front());
    queue_.pop_front();
    ++drawing_;
    // Drawing without the lock lets the main thread queue and collect meanwhile. The request has
    // already left the queue, so Replace and Hurry cannot alter it.
    lock.unlock();
    const Request& r = done.request;
    done.raster = art_.Rasterize(r.name, r.w, r.h, done.pixels, r.mirrored, false);
    lock.lock();
    --drawing_;
    done_.push_back(std::move(done));
    if (!queue_.empty()) continue;
    // Rasters are screenfuls of pixels: the memory freed of those gone
    // goes back to the system while the worker has nothing to draw.
    lock.unlock();
    malloc_trim(0);
    // The wait needs the lock held again; it checks the queue before sleeping, so a request added
    // during the trim is not missed.
    lock.lock();
  }
}

}  // namespace art
