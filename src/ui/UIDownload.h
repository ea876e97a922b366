#pragma once
// UIDownload: the progress bar of an app update on the intro screen.

#include <string_view>

#include "engine/SceneObject.h"

namespace engine {
class ProgressBar;
}
class UILabelFixedSize;

// What the bar reads of an app-update request: its status as the update
// service numbers and names it, and the download progress (0..1).
struct AppUpdateProgress {
  static constexpr int kDownloading = 2;
  int status = 0;
  std::string_view statusName;
  float progress = 0;
};

class UIDownload : public engine::SceneObject {
 public:
  explicit UIDownload(std::string name = "UIDownload") : engine::SceneObject(std::move(name)) {}
  engine::ProgressBar* slider = nullptr;
  UILabelFixedSize* label = nullptr;

  // Shows or hides the bar; showing starts it at 0 with an empty label.
  // (Hides SceneObject::SetActive on purpose: the bar always resets when shown.)
  void SetActive(bool _active);
  // Shows the bar if hidden; while downloading the bar and "Downloading (n%)"
  // follow the progress, otherwise the label names the status.
  void UpdateProgress(const AppUpdateProgress& _request);
};
