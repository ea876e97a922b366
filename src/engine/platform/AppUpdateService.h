#pragma once
// AppUpdateService: the app-update service of the desktop build. A desktop
// has no store to ask, so the update information comes from the settings at
// once: nothing to update unless "update.available" announces a version
// ("update.version"). An announced update downloads over
// "update.downloadSeconds" (real time) after a short pending phase, and its
// completion installs it: the new version is what the next launch runs.
// "update.error" names an error the information request answers with, and
// "update.failAt" (0..1) fails the download at that share of its progress,
// so every path of the check can be played.

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine::platform {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateError { NoError, Unknown, ApiNotAvailable, NetworkError, DownloadNotPresent, InstallNotAllowed };
// The numbers are the service's own: 2 is downloading.
enum class AppUpdateStatus {
  Unknown = 0,
  Pending = 1,
  Downloading = 2,
  Downloaded = 3,
  Installing = 4,
  Installed = 5,
  Failed = 6,
  Canceled = 7
};

const char* AvailabilityName(UpdateAvailability availability);
const char* AppUpdateErrorName(AppUpdateError error);
const char* AppUpdateStatusName(AppUpdateStatus status);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  std::string version;
};

// A flexible update as it goes on; the service moves it on every frame.
struct AppUpdateRequest {
  AppUpdateStatus status = AppUpdateStatus::Pending;
  float progress = 0;  // of the download, 0..1
  bool isDone = false;
};

class AppUpdateService : public SceneObject {
 public:
  static constexpr double kPendingSeconds = 0.5;

  AppUpdateService() : SceneObject("AppUpdateService") {}

  using InfoAnswer = std::function<void(AppUpdateError error, const AppUpdateInfo& info)>;
  // Answers at once, before it returns.
  void RequestUpdateInfo(const InfoAnswer& answer);
  // Starts downloading the update `info` announced; the request lives as long as the service.
  const AppUpdateRequest& StartUpdate(const AppUpdateInfo& info);
  const AppUpdateRequest& request() const { return request_; }
  // Installs the downloaded update; answers on a later frame
  // (DownloadNotPresent when the download did not end well).
  void CompleteUpdate(std::function<void(AppUpdateError error)> done);

  void Update() override;

 private:
  void Download(float dt);
  Routine ProcessComplete(std::function<void(AppUpdateError)> done, bool downloaded);

  AppUpdateRequest request_;
  std::string version_;
  bool started_ = false;
  double elapsed_ = 0;
};

}  // namespace engine::platform
