/*
 * Hands out a numbered token per granted request, then logs and counts the launch of any non-empty
 * token.
 */
#include "engine/platform/ReviewService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::platform {

ReviewError ReviewService::RequestReviewFlow(std::string& info) {
  // Refused requests count too: after one refusal, the next grant is "review-flow-2".
  ++requested_;
  info.clear();
  if (!Engine::Get().settings().GetBool("review.available", true)) return ReviewError::NotAvailable;
  info = "review-flow-" + std::to_string(requested_);
  return ReviewError::None;
}

ReviewError ReviewService::LaunchReviewFlow(const std::string& info) {
  // A refused request left `info` empty, so it stops here uncounted.
  if (info.empty()) return ReviewError::NotAvailable;
  ++launched_;
  Log::Infof("Review service: {} shown (a desktop has no store dialogue)", info);
  return ReviewError::None;
}

const char* ReviewErrorName(ReviewError error) {
  return error == ReviewError::None ? "None" : "NotAvailable";
}

}  // namespace engine::platform
