#pragma once
// AndroidAppUpdate: the app-update check that runs first at start-up. When the
// update service offers an update, it downloads it while the intro's download
// bar follows the progress, then completes it; otherwise the start-up goes on
// at once. Failures are logged and the start-up goes on.

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/platform/AppUpdateService.h"

class UIDownload;

class AndroidAppUpdate : public engine::SceneObject {
 public:
  AndroidAppUpdate() : engine::SceneObject("AndroidAppUpdate") {}

  engine::Routine CheckForUpdate();

  engine::platform::AppUpdateService* service() const { return service_; }

 private:
  // The intro's download bar, when there is an interface.
  static UIDownload* Bar();
  void ShowProgress(const engine::platform::AppUpdateRequest& request);

  engine::platform::AppUpdateService* service_ = nullptr;
  // The answers of the service, kept here: the routine may be stopped before they come.
  bool infoAnswered_ = false;
  engine::platform::AppUpdateError infoError_ = engine::platform::AppUpdateError::NoError;
  engine::platform::AppUpdateInfo info_;
  bool completed_ = false;
  engine::platform::AppUpdateError completeError_ = engine::platform::AppUpdateError::NoError;
};
