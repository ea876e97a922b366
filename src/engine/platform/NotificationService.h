#pragma once
// NotificationService: the local notification manager of the desktop build.
// Scheduled notifications are kept with their due times (local tick counts of
// the engine's wall clock) in "notifications.json" in the data folder,
// replaced atomically after every change, so they outlive the game. While the
// game runs, a notification that falls due is taken off the file and then
// shown once as a banner at the top of the screen (a tap or a few seconds
// put it away). One that fell due while the game was closed is shown at the
// next start when it asked to be rescheduled, and dropped otherwise: a
// desktop has no tray that could have shown it meanwhile. While the
// preference store cannot be read (the game plays without saving), the file
// is left alone too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace engine {
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace engine::platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  int id = 0;
  std::string title;
  std::string body;
  std::string group;
  int64_t deliveryTicks = 0;  // local ticks of the engine's wall clock
  std::string smallIcon;      // sprite names
  std::string largeIcon;
};

struct PendingNotification {
  Notification notification;
  // Shown at the next start when it fell due while the game was closed.
  bool reschedule = true;
};

class NotificationService : public SceneObject {
 public:
  static constexpr const char* kFileName = "notifications.json";
  static constexpr double kBannerSeconds = 4;
  static constexpr double kCheckSeconds = 0.5;

  NotificationService() : SceneObject("NotificationService") {}
  ~NotificationService() override;

  // Reads the scheduled notifications and takes the channels; false without a channel.
  bool Initialize(std::vector<NotificationChannel> channels);
  bool initialized() const { return initialized_; }
  // A blank notification; none before Initialize.
  std::optional<Notification> CreateNotification() const;
  // Schedules it in place of one with the same id; the record stays valid until the next change.
  // Changes reach the file on the next frame (or at the quit), together.
  PendingNotification* Schedule(const Notification& notification);
  void Cancel(int id);
  void CancelAll();

  const std::vector<PendingNotification>& pending() const { return pending_; }
  // The notifications shown in this run, oldest first (their ids).
  const std::vector<int>& shown() const { return shown_; }
  bool bannerShowing() const { return bannerShowing_; }
  // Puts the banner away (a tap on it does).
  void DismissBanner();

  void Update() override;
  void OnQuit() override;

 private:
  void Load();
  void Save();
  void Deliver(int64_t now);
  void Show(const Notification& notification);
  void ShowNext();
  void BuildBanner();
  std::string FilePath() const;

  std::vector<NotificationChannel> channels_;
  std::vector<PendingNotification> pending_;
  std::vector<Notification> queue_;  // due, waiting for the banner
  std::vector<int> shown_;
  bool initialized_ = false;
  bool dirty_ = false;  // the file is behind the list
  bool bannerShowing_ = false;
  double sinceCheck_ = 0;
  double bannerLeft_ = 0;
  Handle<Panel> banner_;
  Handle<Sprite> icon_;
  Handle<Label> title_;
  Handle<Label> body_;
};

}  // namespace engine::platform
