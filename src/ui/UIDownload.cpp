/*
 * Turns each progress report into a bar position and a label text, showing itself on the first
 * report if hidden.
 */
#include "ui/UIDownload.h"

#include <cmath>

#include "engine/TextFormat.h"
#include "engine/Widget.h"
#include "ui/UILabelFixedSize.h"

void UIDownload::SetActive(bool _active) {
  engine::SceneObject::SetActive(_active);
  if (!_active) return;
  if (slider) slider->SetValue(0);
  if (label) label->SetText("");
}

void UIDownload::UpdateProgress(const AppUpdateProgress& _request) {
  // Activating resets bar and label, so it has to come before the values are written.
  if (!activeSelf()) SetActive(true);
  if (_request.status == AppUpdateProgress::kDownloading) {
    if (slider) slider->SetValue(_request.progress);
    const int percent = static_cast<int>(std::trunc(_request.progress * 100));
    if (label) label->SetText(engine::FormatText("Downloading ({0}%)", {percent}));
  } else if (label) {
    label->SetText(_request.statusName);
  }
}
