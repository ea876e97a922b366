#pragma once
// AdSecondary: the wrapper of the second (fallback) advertising network. A
// showing counts as watched only when it completed; skipped, unknown and
// failed showings answer false.

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine::platform {
class LocalAdNetwork;
}

class AdSecondary : public engine::SceneObject {
 public:
  AdSecondary();

  // Initialises the network when needed (a load follows), else loads; ends a frame later.
  engine::Routine Init();
  // False when nothing is loaded (initialising and loading start again); otherwise shows and true.
  bool ADShow(std::function<void(bool)> _callback);
  bool IsReady() const { return isLoaded; }

  std::string gameId;       // a setting
  std::string placementId;  // a setting
  std::function<void(bool)> ADResult;
  bool isLoaded = false;
  engine::platform::LocalAdNetwork* network() const { return network_; }

 private:
  void LoadPlacement();
  void Finish(bool _completed);

  engine::platform::LocalAdNetwork* network_ = nullptr;
};
