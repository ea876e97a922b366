#pragma once
// ReviewService: the in-app review service of the desktop build. A desktop has
// no store dialogue, so a launched review flow is written to the log and
// counted; the two answers keep the shape of a phone's review service (a
// request for a flow, then its launch, each answering an error or success).
// The setting "review.available" false makes the request fail, as a phone
// without the store's service does.

#include <string>

namespace engine::platform {

enum class ReviewError { None, NotAvailable };

class ReviewService {
 public:
  // Asks for a review flow; the answer goes to `info` (empty on error).
  ReviewError RequestReviewFlow(std::string& info);
  // Shows the review flow of `info`.
  ReviewError LaunchReviewFlow(const std::string& info);
  int launched() const { return launched_; }

 private:
  int requested_ = 0;
  int launched_ = 0;
};

const char* ReviewErrorName(ReviewError error);

}  // namespace engine::platform
