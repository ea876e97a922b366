/*
 * Takes a rewarded video through one LocalAdNetwork child: initialise, load, show, report, load
 * again. The failed and closed events share one path, Deliver and then ProcessDeliver, which hands
 * the result to the stored callback and starts the next load. The rewarded flag carries the
 * outcome from the reward event to the closed event, so it is cleared before a showing starts.
 */
#include "services/AdPrimary.h"

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Reachability.h"

AdPrimary::AdPrimary() : engine::SceneObject("AdPrimary") {
  network_ = AddChild<engine::platform::LocalAdNetwork>("primary");
}

bool AdPrimary::IsReady() const {
  return network_->IsLoaded();
}

engine::Routine AdPrimary::Init() {
  adUnitId = engine().settings().GetString("ads.primary.adUnitId");
  waitInit_ = true;
  // Offline, the wait below is skipped, but Initialize is still called and the load still
  // requested.
  if (!engine::platform::HasNetworkAccess()) waitInit_ = false;
  network_->Initialize([this](bool ok, const std::string&) {
    GameDefine::Log(EDebugType::Normal,
                    "Mediation Adapter: " + network_->key() + (ok ? " is initialized." : " not ready."));
    // An answer after the deadline only logs and clears the flag again, because Init has gone on
    // to LoadAd by then.
    waitInit_ = false;
  });
  // A network that never answers must not hold the start-up for good.
  const double until = engine().time().realtimeSinceStartup() + kInitWait;
  while (waitInit_ && engine().time().realtimeSinceStartup() < until) co_await engine::NextFrame();
  if (waitInit_) {
    waitInit_ = false;
    GameDefine::Log(EDebugType::Warning, "Advertising: the first network did not answer its initialisation within " +
                                             std::to_string(static_cast<int>(kInitWait)) + " s; the start-up goes on");
  }
  LoadAd();
}

void AdPrimary::LoadAd() {
  rewarded = false;
  network_->Load([](bool ok, const std::string& error) {
    if (ok)
      GameDefine::Log(EDebugType::Normal, "HandleRewardedAdLoaded event received");
    else
      GameDefine::Log(EDebugType::Warning, "HandleRewardedAdFailedToLoad event received with message: " + error);
  });
}

// On false the callback is dropped without being called, so the caller must deal with that case
// itself.
bool AdPrimary::VideoAdShow(std::function<void(bool)> _callback) {
  if (!IsReady()) {
    LoadAd();
    return false;
  }
  AdVideoResult = std::move(_callback);
  rewarded = false;
  engine::platform::AdShowEvents events;
  events.opening = [] { GameDefine::Log(EDebugType::Normal, "HandleRewardedAdOpening event received"); };
  events.failedToShow = [this](const std::string& message) {
    GameDefine::Log(EDebugType::Warning, "HandleRewardedAdFailedToShow event received with message: " + message);
    // The waiting request must end, or every later request would be refused.
    Deliver(false);
  };
  events.earnedReward = [this](int amount, const std::string& type) {
    rewarded = true;
    GameDefine::Log(EDebugType::Normal,
                    "HandleRewardedAdRewarded event received for " + std::to_string(amount) + " " + type);
  };
  events.closed = [this](bool) {
    GameDefine::Log(EDebugType::Normal, "HandleRewardedAdClosed event received");
    // The result is the rewarded flag, not the event's own argument: closing without an earlier
    // reward event reports false.
    Deliver(rewarded);
  };
  if (!network_->Show(std::move(events))) {
    AdVideoResult = nullptr;
    LoadAd();
    return false;
  }
  return true;
}

void AdPrimary::Deliver(bool _result) {
  StartRoutine(ProcessDeliver(_result), "ProcessDeliver");
}

engine::Routine AdPrimary::ProcessDeliver(bool _result) {
  co_await engine::NextFrame();
  // The member is emptied before the call, so a second Deliver for the same showing, such as
  // failed and then closed, finds nothing to call.
  std::function<void(bool)> callback = std::move(AdVideoResult);
  AdVideoResult = nullptr;
  if (callback) callback(_result);
  LoadAd();
}
