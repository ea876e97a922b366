/*
 * Schedules reminders that call the player back, replacing the earlier set each time. Init must
 * come first, since it creates the manager and reads the channel id and icons; without a manager
 * the other methods do nothing. OnEnable registers the channel that SendNotification then names in
 * each notification.
 */
#include "services/LocalNotification.h"

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Localization.h"

void LocalNotification::Init() {
  const engine::Settings& settings = engine().settings();
  SmallIcon = settings.GetString("notifications.smallIcon", "ui_logo");
  LargeIcon = settings.GetString("notifications.largeIcon", "ui_logo");
  ChannelId = settings.GetString("notifications.channelId", "default_game_channel");
  manager = AddChild<engine::platform::NotificationService>();
}

void LocalNotification::OnEnable() {
  // The flag is set only once a manager exists, so an OnEnable before Init does not use up the
  // single registration.
  if (channelMade_ || !manager) return;
  channelMade_ = true;
  manager->Initialize({{ChannelId, "Default Game Channel", "Generic notifications"}});
}

void LocalNotification::SetupNotification() {
  // 1. None of the last start's reminders stays.
  if (manager) manager->CancelAll();
  // 2. Three new ones from now.
  struct Reminder {
    PushNotification id;
    const char* body;
    int days;
  };
  static constexpr Reminder kReminders[] = {{PushNotification::OneDay, "Push_1", 1},
                                            {PushNotification::ThreeDay, "Push_2", 3},
                                            {PushNotification::OneWeek, "Push_3", 7}};
  const engine::Localization& text = engine().localization();
  // The time is read once, so all three reminders count from the same instant: set on a Monday at
  // 18:00, they fall due 24, 72 and 168 hours later.
  const int64_t now = engine().localClock().NowTicks();
  for (const Reminder& r : kReminders)
    SendNotification(static_cast<int>(r.id), text.Get("Push_Title"), text.Get(r.body),
                     now + r.days * engine::ticks::kPerDay);
}

void LocalNotification::SendNotification(int _id, const std::string& _title, const std::string& _body,
                                         int64_t deliveryTime) {
  if (!manager) return;
  std::optional<engine::platform::Notification> notification = manager->CreateNotification();
  // Without a notification object this reminder is dropped silently, and the others are still
  // tried.
  if (!notification) return;
  notification->id = _id;
  notification->title = _title;
  notification->body = _body;
  // This must be the id registered in OnEnable, so both take it from ChannelId.
  notification->group = ChannelId;
  notification->deliveryTicks = deliveryTime;
  notification->smallIcon = SmallIcon;
  notification->largeIcon = LargeIcon;
  if (engine::platform::PendingNotification* pending = manager->Schedule(*notification)) pending->reschedule = false;
}

// For the reminders, the id is the PushNotification value as an int, as SetupNotification passes
// it.
void LocalNotification::CancelNotification(int id) {
  if (manager) manager->Cancel(id);
}
