#pragma once
// AndroidReview: asks the review service for its in-app review dialogue; when
// that fails and the caller wants it, the game's store page stands in.

#include <memory>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/platform/ReviewService.h"

class AndroidReview : public engine::SceneObject {
 public:
  AndroidReview() : engine::SceneObject("AndroidReview") {}

  std::unique_ptr<engine::platform::ReviewService> _reviewManager;  // made on first use

  void DoReview(bool _withWeb);
  engine::Routine CoReview(bool _withWeb);

 private:
  void OpenStorePage(bool _withWeb);
};
