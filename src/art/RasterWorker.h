#pragma once
// RasterWorker: draws sprites ahead of use on a thread of its own, into pixel
// buffers the main thread later uploads (only the main thread makes
// textures). Requests are served in the order they came; the caller keeps
// track of what it asked for. Each raster has its own Cairo surface, so the
// worker and the main thread may draw at the same time.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "art/ArtLibrary.h"

namespace art {

class RasterWorker {
 public:
  struct Request {
    std::string name;
    int w = 0, h = 0;
    bool mirrored = false;
    uint8_t tag = 0;  // the caller's, handed back with the raster
  };
  struct Done {
    Request request;
    std::vector<uint32_t> pixels;
    ArtLibrary::Raster raster;
  };

  explicit RasterWorker(ArtLibrary& art) : art_(art) {}
  // Drops what waits and joins the thread (a raster under way is finished first).
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Queues a raster; the thread starts with the first request. `first` puts
  // it ahead of those waiting (a picture on screen before what is hidden).
  void Ask(std::string_view name, int w, int h, bool mirrored, uint8_t tag = 0, bool first = false);
  // For a sprite on screen changing size: its request for oldW × oldH, still
  // waiting, is for w × h now and goes ahead of the others; false when it is
  // not waiting (being drawn, or done).
  bool Replace(std::string_view name, int oldW, int oldH, bool mirrored, uint8_t tag, int w, int h);
  // Moves a waiting request ahead of the others: its sprite is on screen now.
  void Hurry(std::string_view name, int w, int h, bool mirrored, uint8_t tag);
  // Moves the oldest finished raster into `out`; false when none is finished.
  bool Take(Done& out);
  // Requests waiting or being drawn.
  size_t waiting() const;

 private:
  void Run(std::stop_token stop);
  // The waiting request, or the queue's end.
  std::deque<Request>::iterator Waiting(std::string_view name, int w, int h, bool mirrored, uint8_t tag);

  ArtLibrary& art_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Request> queue_;
  std::deque<Done> done_;
  size_t drawing_ = 0;
  std::jthread thread_;
};

}  // namespace art
