#pragma once
// AdPrimary: the wrapper of the first advertising network. It keeps one
// rewarded advertisement loaded, shows it on request and reports, one frame
// after the showing closed, whether the reward was earned.

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine::platform {
class LocalAdNetwork;
}

class AdPrimary : public engine::SceneObject {
 public:
  AdPrimary();

  // Initialises the network (at most `kInitWait` seconds), then loads an advertisement.
  engine::Routine Init();
  // False when nothing is loaded (a new load starts); otherwise shows and true.
  bool VideoAdShow(std::function<void(bool)> _callback);
  bool IsReady() const;

  static constexpr float kInitWait = 10;
  std::string adUnitId;  // the rewarded ad unit (a setting)
  std::function<void(bool)> AdVideoResult;
  bool rewarded = false;
  engine::platform::LocalAdNetwork* network() const { return network_; }

 private:
  void LoadAd();
  void Deliver(bool _result);
  engine::Routine ProcessDeliver(bool _result);

  engine::platform::LocalAdNetwork* network_ = nullptr;
  bool waitInit_ = false;
};
