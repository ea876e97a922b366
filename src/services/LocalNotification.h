#pragma once
// LocalNotification: the reminder notifications. Only what the start-up calls so far.

#include "core/MonoSingleton.h"

class LocalNotification : public MonoSingleton<LocalNotification> {
 public:
  bool scheduled = false;
  // Schedules the reminders. Placeholder: nothing is scheduled yet.
  void SetupNotification() { scheduled = true; }
};
