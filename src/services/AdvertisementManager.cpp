/*
 * Runs a rewarded request across two network wrappers. RequestAD claims m_Adshow and stores the
 * callback, ProcessRequest picks a network, and success and failure alike end in ADResult.
 * WaitADResult then frees the claim, lets the play timer run again and calls the callback.
 */
#include "services/AdvertisementManager.h"

#include "core/GameDefine.h"
#include "engine/Localization.h"
#include "engine/platform/Reachability.h"
#include "services/AdPrimary.h"
#include "services/AdSecondary.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/UITimeTopMenu.h"

void AdvertisementManager::EnsureNetworks() {
  if (!primary_) primary_ = AddChild<AdPrimary>();
  if (!secondary_) secondary_ = AddChild<AdSecondary>();
}

engine::Routine AdvertisementManager::InitAdvertisement() {
  EnsureNetworks();
  co_await primary_->StartRoutine(primary_->Init(), "Init");
  co_await secondary_->StartRoutine(secondary_->Init(), "Init");
}

bool AdvertisementManager::IsPreparedAD() const {
  if (!engine::platform::HasNetworkAccess()) return false;
  return (secondary_ && secondary_->IsReady()) || (primary_ && primary_->IsReady());
}

void AdvertisementManager::RequestAD(std::function<void(bool)> _Result) {
  if (m_Adshow) {
    GameDefine::Log(EDebugType::Warning, "RequestAD: an advertisement is already running");
    // The refused callback travels in its own routine, so m_AD_Result still belongs to the running
    // request.
    StartRoutine(ProcessRefuse(std::move(_Result)), "ProcessRefuse");
    return;
  }
  EnsureNetworks();
  m_Adshow = true;
  m_AD_Result = std::move(_Result);
  StartRoutine(ProcessRequest(), "ProcessRequest");
}

engine::Routine AdvertisementManager::ProcessRequest() {
  if (!engine::platform::HasNetworkAccess()) {
    ADResult(false);
    co_return;
  }
  auto answer = [this](bool result) { ADResult(result); };
  // The second network is asked only when the first returns false. A wrapper that returns false
  // has let go of its copy of the answer, so it cannot report on this request later.
  if (primary_->VideoAdShow(answer) || secondary_->ADShow(answer)) {
    // Even an immediate answer waits a frame in WaitADResult, so the release there cannot come
    // before this hold.
    HoldPlayTimer(true);
    co_return;
  }
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr) {
    engine::Localization& text = engine().localization();
    UIManager::instance().PopUpMgr->OpenBox(text.Get("AD_Exhaustion_Explain"), text.Get("Confirm"), "", nullptr);
  }
  ADResult(false);
}

void AdvertisementManager::ADResult(bool _result) {
  // A network that reports twice (failed, then closed) must not answer twice.
  if (!m_Adshow || resultPending_) return;
  resultPending_ = true;
  StartRoutine(WaitADResult(_result), "WaitADResult");
}

engine::Routine AdvertisementManager::WaitADResult(bool _result) {
  co_await engine::NextFrame();
  // The whole state is reset before the callback runs, so the callback may request another
  // advertisement at once.
  m_Adshow = false;
  resultPending_ = false;
  HoldPlayTimer(false);
  std::function<void(bool)> result = std::move(m_AD_Result);
  m_AD_Result = nullptr;
  if (result) result(_result);
}

engine::Routine AdvertisementManager::ProcessRefuse(std::function<void(bool)> _Result) {
  co_await engine::NextFrame();
  if (_Result) _Result(false);
}

void AdvertisementManager::HoldPlayTimer(bool hold) {
  // Time in front of an advertisement is not play time.
  if (!UIManager::IsValid()) return;
  UIGamePlay* play = UIManager::instance().GamePlay;
  if (play && play->time) play->time->TimeHold(hold);
}
