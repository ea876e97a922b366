#pragma once
// AdvertisementManager: the one way to ask for a rewarded advertisement. Two
// networks stand behind it, the first tried first and the second as fallback;
// one request runs at a time and its caller is told exactly once, a frame
// after the network answered, whether the player watched to the end.
// A request refused because another one runs, an offline device and every
// failure of the networks answer false the same way, so no caller waits for
// ever.

#include <functional>

#include "core/MonoSingleton.h"
#include "engine/Routine.h"

class AdPrimary;
class AdSecondary;

class AdvertisementManager : public MonoSingleton<AdvertisementManager> {
 public:
  // Creates both network wrappers and initialises the first, then the second.
  engine::Routine InitAdvertisement();
  // `_Result` is called once: true when the advertisement was watched to the end.
  void RequestAD(std::function<void(bool)> _Result);
  // The device is online and a network has an advertisement loaded.
  bool IsPreparedAD() const;
  bool IsADShow() const { return m_Adshow; }

  // A network's answer for the running request; delivered one frame later.
  void ADResult(bool _result);

  AdPrimary* primary() const { return primary_; }
  AdSecondary* secondary() const { return secondary_; }

 private:
  void EnsureNetworks();
  engine::Routine ProcessRequest();
  engine::Routine WaitADResult(bool _result);
  engine::Routine ProcessRefuse(std::function<void(bool)> _Result);
  void HoldPlayTimer(bool hold);

  AdPrimary* primary_ = nullptr;
  AdSecondary* secondary_ = nullptr;
  bool m_Adshow = false;
  bool resultPending_ = false;  // the running request's answer is on its way
  std::function<void(bool)> m_AD_Result;
};
