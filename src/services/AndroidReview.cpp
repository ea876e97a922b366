/*
 * Requests a review flow and then launches it, pausing one frame after each call before acting on
 * its error code. The first failure is logged, and OpenStorePage then opens the page if _withWeb
 * was set.
 */
#include "services/AndroidReview.h"

#include <string>

#include "core/GameDefine.h"
#include "engine/platform/BrowserService.h"

// The caller gets no result, neither for the dialogue nor for the page.
void AndroidReview::DoReview(bool _withWeb) {
  StartRoutine(CoReview(_withWeb), "CoReview");
}

void AndroidReview::OpenStorePage(bool _withWeb) {
  if (!_withWeb) return;
  GameDefine::Log(EDebugType::Normal, "Review: the store page instead");
  engine::platform::BrowserService::OpenURL(GameDefine::GameUrl());
}

engine::Routine AndroidReview::CoReview(bool _withWeb) {
  // 1. The client.
  if (!_reviewManager) _reviewManager = std::make_unique<engine::platform::ReviewService>();
  // 2. A review flow.
  std::string info;
  // The info from this request is what the launch needs, so the launch is reached only when the
  // request reported no error.
  const engine::platform::ReviewError requested = _reviewManager->RequestReviewFlow(info);
  co_await engine::NextFrame();
  if (requested != engine::platform::ReviewError::None) {
    GameDefine::Log(EDebugType::Error,
                    std::string("Review requestFlowOperation Error : ") + engine::platform::ReviewErrorName(requested));
    OpenStorePage(_withWeb);
    co_return;
  }
  // 3. Its launch.
  const engine::platform::ReviewError launched = _reviewManager->LaunchReviewFlow(info);
  co_await engine::NextFrame();
  if (launched != engine::platform::ReviewError::None) {
    GameDefine::Log(EDebugType::Error,
                    std::string("Review launchFlowOperation Error : ") + engine::platform::ReviewErrorName(launched));
    OpenStorePage(_withWeb);
  }
}
