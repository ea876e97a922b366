/*
 * Plays out an app update from settings values and elapsed time, without fetching or installing
 * anything. RequestUpdateInfo answers within the call; StartUpdate resets the request, Update
 * carries it to Downloaded or Failed, and CompleteUpdate marks a downloaded one as installed a
 * frame later. StartUpdate returns a reference to the one request_ member, so its holder sees
 * status and progress change in place. CompleteUpdate succeeds only after the request has reached
 * Downloaded.
 */
#include "engine/platform/AppUpdateService.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::platform {

namespace {

// The order must match the numeric values of AppUpdateError: names are read by index, and a found
// index is cast back to the enum.
constexpr std::array kErrorNames = {
    "NoError", "Unknown", "ApiNotAvailable", "NetworkError", "DownloadNotPresent", "InstallNotAllowed"};

AppUpdateError ErrorFromName(const std::string& name) {
  for (size_t i = 0; i < kErrorNames.size(); ++i)
    if (name == kErrorNames[i]) return static_cast<AppUpdateError>(i);
  // A misspelt or unlisted name still counts as an error.
  return AppUpdateError::Unknown;
}

}  // namespace

const char* AvailabilityName(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::UpdateNotAvailable:
      return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable:
      return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress:
      return "DeveloperTriggeredUpdateInProgress";
    case UpdateAvailability::Unknown:
      break;
  }
  return "Unknown";
}

const char* AppUpdateErrorName(AppUpdateError error) {
  return kErrorNames[static_cast<size_t>(error)];
}

const char* AppUpdateStatusName(AppUpdateStatus status) {
  switch (status) {
    case AppUpdateStatus::Pending:
      return "Pending";
    case AppUpdateStatus::Downloading:
      return "Downloading";
    case AppUpdateStatus::Downloaded:
      return "Downloaded";
    case AppUpdateStatus::Installing:
      return "Installing";
    case AppUpdateStatus::Installed:
      return "Installed";
    case AppUpdateStatus::Failed:
      return "Failed";
    case AppUpdateStatus::Canceled:
      return "Canceled";
    case AppUpdateStatus::Unknown:
      break;
  }
  return "Unknown";
}

void AppUpdateService::RequestUpdateInfo(const InfoAnswer& answer) {
  const Settings& settings = engine().settings();
  const std::string error = settings.GetString("update.error");
  AppUpdateInfo info;
  // An empty setting and "NoError" both mean success; otherwise the answer carries the error with
  // a default info.
  if (!error.empty() && error != "NoError") {
    if (answer) answer(ErrorFromName(error), info);
    return;
  }
  const bool announced = settings.GetBool("update.available", false);
  info.availability = announced ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
  if (announced) info.version = settings.GetString("update.version", "next");
  if (answer) answer(AppUpdateError::NoError, info);
}

const AppUpdateRequest& AppUpdateService::StartUpdate(const AppUpdateInfo& info) {
  // Starting again overwrites the same object, so references from an earlier start see the reset
  // too.
  request_ = {};
  version_ = info.version;
  started_ = true;
  elapsed_ = 0;
  Log::Infof("App update service: downloading version {}", version_);
  return request_;
}

void AppUpdateService::Update() {
  // Once done, by success or failure, the request stays frozen until the next StartUpdate.
  if (!started_ || request_.isDone) return;
  Download(engine().time().unscaledDeltaTime());
}

void AppUpdateService::Download(float dt) {
  // Real time: the download does not follow the game's clock.
  elapsed_ += dt;
  // Until the pending time has passed, status and progress keep their initial values.
  if (elapsed_ < kPendingSeconds) return;
  const Settings& settings = engine().settings();
  const double seconds = std::max(0.0, settings.GetNumber("update.downloadSeconds", 4));
  const double failAt = settings.GetNumber("update.failAt", -1);
  // The pending time is not counted: with 4 seconds set, one second after it gives 0.25. A
  // duration of zero completes on the first step past pending.
  const double share = seconds > 0 ? std::min(1.0, (elapsed_ - kPendingSeconds) / seconds) : 1.0;
  // A negative failAt turns failure off; 0.5 fails on the first step at or past half. This comes
  // before the progress is written, so the request and the log keep the previous step's progress,
  // and a failAt of 1 fails instead of completing.
  if (failAt >= 0 && share >= failAt) {
    request_.status = AppUpdateStatus::Failed;
    request_.isDone = true;
    Log::Warningf("App update service: the download of version {} failed at {:.0f}%", version_,
                  request_.progress * 100);
    return;
  }
  request_.progress = static_cast<float>(share);
  request_.status = share < 1 ? AppUpdateStatus::Downloading : AppUpdateStatus::Downloaded;
  request_.isDone = share >= 1;
}

void AppUpdateService::CompleteUpdate(std::function<void(AppUpdateError)> done) {
  // Decided here and handed to the routine, because the status changes to Installing at once. A
  // second call then finds no Downloaded status and answers DownloadNotPresent.
  const bool downloaded = started_ && request_.status == AppUpdateStatus::Downloaded;
  if (downloaded) request_.status = AppUpdateStatus::Installing;
  StartRoutine(ProcessComplete(std::move(done), downloaded), "CompleteUpdate");
}

Routine AppUpdateService::ProcessComplete(std::function<void(AppUpdateError)> done, bool downloaded) {
  // The wait leaves Installing visible for a frame and keeps `done` from running inside
  // CompleteUpdate, on the failure path as well.
  co_await NextFrame();
  if (downloaded) {
    request_.status = AppUpdateStatus::Installed;
    // A desktop game cannot replace its running program: the next launch runs the new version.
    Log::Infof("App update service: version {} installed; it runs from the next launch", version_);
  }
  if (done) done(downloaded ? AppUpdateError::NoError : AppUpdateError::DownloadNotPresent);
}

}  // namespace engine::platform
