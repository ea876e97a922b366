#pragma once
// LocalNotification: the reminders that bring the player back. Every start
// replaces them with three, due one, three and seven days later, so they
// only appear when the player stays away. The platform's notification
// manager keeps and delivers them.

#include <string>

#include "core/MonoSingleton.h"
#include "engine/platform/NotificationService.h"

class LocalNotification : public MonoSingleton<LocalNotification> {
 public:
  std::string SmallIcon;  // icon names (settings "notifications.smallIcon", "notifications.largeIcon")
  std::string LargeIcon;
  std::string ChannelId;  // the one channel (setting "notifications.channelId")
  engine::platform::NotificationService* manager = nullptr;

  void Init() override;
  // The first activation: the channel and the manager.
  void OnEnable() override;

  // Cancels every reminder and schedules the three of this start.
  void SetupNotification();
  void SendNotification(int _id, const std::string& _title, const std::string& _body, int64_t deliveryTime);
  void CancelNotification(int id);
  // Leaves the scheduled reminders as they are.
  void ClearAllNotifications() {}

 private:
  bool channelMade_ = false;
};
