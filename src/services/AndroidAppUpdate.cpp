/*
 * Checks for an app update, downloads it and completes it in one routine. The service answers
 * through callbacks that store their results in members, and the routine waits on the matching
 * flags. ShowProgress passes the request's state to the intro's bar and does nothing when there is
 * no bar.
 */
#include "services/AndroidAppUpdate.h"

#include <string>

#include "core/GameDefine.h"
#include "ui/UIDownload.h"
#include "ui/UILogo.h"
#include "ui/UIManager.h"

using engine::platform::AppUpdateError;
using engine::platform::AppUpdateRequest;
using engine::platform::AppUpdateStatus;
using engine::platform::UpdateAvailability;

// The bar is looked up afresh for each progress report, so the check carries on without an
// interface or an intro.
UIDownload* AndroidAppUpdate::Bar() {
  if (!UIManager::IsValid() || !UIManager::instance().Intro) return nullptr;
  return UIManager::instance().Intro->Download;
}

void AndroidAppUpdate::ShowProgress(const AppUpdateRequest& request) {
  UIDownload* bar = Bar();
  if (!bar) return;
  // The bar stands where the loading sign was.
  if (engine::SceneObject* loading = UIManager::instance().Intro->Loading) loading->SetActive(false);
  AppUpdateProgress progress;
  progress.status = static_cast<int>(request.status);
  progress.statusName = engine::platform::AppUpdateStatusName(request.status);
  progress.progress = request.progress;
  bar->UpdateProgress(progress);
}

engine::Routine AndroidAppUpdate::CheckForUpdate() {
  if (!service_) service_ = AddChild<engine::platform::AppUpdateService>();
  // 1. The update information.
  infoAnswered_ = false;
  service_->RequestUpdateInfo([this](AppUpdateError error, const engine::platform::AppUpdateInfo& info) {
    infoAnswered_ = true;
    infoError_ = error;
    info_ = info;
  });
  // The answer may already have come during the call above, and then no wait is needed.
  if (!infoAnswered_) co_await engine::WaitUntil([this] { return infoAnswered_; });

  // 2. An error ends the check.
  if (infoError_ != AppUpdateError::NoError) {
    GameDefine::Log(EDebugType::Error, std::string("AppUpdate : ") + engine::platform::AppUpdateErrorName(infoError_));
    co_return;
  }
  // 3. Nothing to update ends it too.
  GameDefine::Log(EDebugType::Normal,
                  std::string("AppUpdate : ") + engine::platform::AvailabilityName(info_.availability));
  // An update already in progress passes as well, so it is taken up again; any other availability
  // ends the check.
  if (info_.availability != UpdateAvailability::UpdateAvailable &&
      info_.availability != UpdateAvailability::DeveloperTriggeredUpdateInProgress)
    co_return;

  // 4. A flexible update, shown on the intro's bar.
  const AppUpdateRequest& request = service_->StartUpdate(info_);
  // The loops below read this same reference every frame and rely on the service changing the
  // object behind it.
  ShowProgress(request);
  // 5. Pending.
  while (request.status == AppUpdateStatus::Pending) co_await engine::NextFrame();
  // 6. The bar follows it to its end, then the update is completed.
  while (true) {
    // Drawing comes before the test, so the finished state also reaches the bar.
    ShowProgress(request);
    if (request.isDone) break;
    co_await engine::NextFrame();
  }
  // The flag is reset before the call: an earlier run leaves it true, and a reset afterwards could
  // wipe out an immediate answer.
  completed_ = false;
  service_->CompleteUpdate([this](AppUpdateError error) {
    completed_ = true;
    completeError_ = error;
  });
  co_await engine::WaitUntil([this] { return completed_; });
  ShowProgress(request);
  if (completeError_ != AppUpdateError::NoError)
    GameDefine::Log(EDebugType::Error,
                    std::string("AppUpdate : ") + engine::platform::AppUpdateErrorName(completeError_));
}
