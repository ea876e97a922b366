#pragma once
// AdvertisementManager: rewarded advertisements. Until the advertising layer
// exists no advertisement can be shown: every request answers false at once.

#include <functional>

#include "core/MonoSingleton.h"
#include "engine/Routine.h"

class AdvertisementManager : public MonoSingleton<AdvertisementManager> {
 public:
  // The advertising networks' set-up. Placeholder: ends at once.
  engine::Routine InitAdvertisement() { co_return; }
  // Asks for a rewarded advertisement; `_result` is called once with the outcome.
  void RequestAD(std::function<void(bool)> _result) {
    if (_result) _result(false);
  }
};
