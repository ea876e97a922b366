/*
 * Shows videos from a second LocalAdNetwork child and tracks readiness in its own isLoaded flag
 * instead of asking the network. A successful load sets the flag and a showing uses it up. Both
 * endings of a showing go through Finish, which reports the result and runs Init again to fetch
 * the next video.
 */
#include "services/AdSecondary.h"

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/platform/LocalAdNetwork.h"

AdSecondary::AdSecondary() : engine::SceneObject("AdSecondary") {
  network_ = AddChild<engine::platform::LocalAdNetwork>("secondary");
}

engine::Routine AdSecondary::Init() {
  gameId = engine().settings().GetString("ads.secondary.gameId");
  placementId = engine().settings().GetString("ads.secondary.placementId");
  isLoaded = false;
  if (!network_->initialized()) {
    network_->Initialize([this](bool ok, const std::string& error) {
      if (!ok) {
        GameDefine::Log(EDebugType::Warning, "Secondary advertising failed to initialise: " + error);
        return;
      }
      LoadPlacement();
    });
  } else {
    LoadPlacement();
  }
  // The routine does not wait for the load's answer, so isLoaded may still be false when it ends.
  co_await engine::NextFrame();
}

void AdSecondary::LoadPlacement() {
  network_->Load([this](bool ok, const std::string& error) {
    if (ok) {
      isLoaded = true;
      return;
    }
    // Nothing retries here; the next ADShow finds isLoaded false and starts Init again.
    GameDefine::Log(EDebugType::Warning, "Secondary advertising failed to load " + placementId + ": " + error);
  });
}

bool AdSecondary::ADShow(std::function<void(bool)> _callback) {
  if (!isLoaded) {
    StartRoutine(Init(), "Init");
    return false;
  }
  ADResult = std::move(_callback);
  isLoaded = false;
  engine::platform::AdShowEvents events;
  events.failedToShow = [this](const std::string& message) {
    GameDefine::Log(EDebugType::Warning, "Secondary advertising failed to show: " + message);
    Finish(false);
  };
  // Closed before the end counts as skipped.
  events.closed = [this](bool completed) { Finish(completed); };
  if (!network_->Show(std::move(events))) {
    ADResult = nullptr;
    StartRoutine(Init(), "Init");
    return false;
  }
  return true;
}

void AdSecondary::Finish(bool _completed) {
  // Emptying the member first means that only the first of two endings reaches the caller.
  std::function<void(bool)> callback = std::move(ADResult);
  ADResult = nullptr;
  if (callback) callback(_completed);
  StartRoutine(Init(), "Init");
}
