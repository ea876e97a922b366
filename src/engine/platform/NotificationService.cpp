/*
 * Keeps a list of scheduled notifications, stores it as JSON and shows each one that falls due as
 * a banner inside the game. Initialize loads the file and must come first: until then scheduling
 * is refused and Update does nothing. Schedule and the cancel calls mark the list as changed, and
 * Update saves it, moves due entries to a queue and slides one banner at a time in and out. An
 * entry leaves the stored list when it is queued, so the queue itself is lost if the game ends
 * before its banners appear.
 */
#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Widget.h"
#include "engine/platform/AtomicFile.h"

namespace engine::platform {

namespace {

// Over the game's pop-ups and toasts, under a full-screen advertisement.
constexpr int kBannerDepth = 8500;
constexpr float kBannerHeight = 150;
constexpr double kSlideSeconds = 0.25;
// The game's palette: ink, cream, sun.
constexpr Color kInk = Color::Hex(0x2F2A3A, 0.94f);
constexpr Color kCream = Color::Hex(0xFFF7E8);
constexpr Color kSun = Color::Hex(0xFFC94D);

// The banner's back: a lifted finger over it puts the banner away.
class BannerBack : public Sprite {
 public:
  explicit BannerBack(NotificationService* service) : Sprite("NotificationBanner", "ui_toast"), service_(service) {}
  void OnTouchRelease(const Touch&, bool over) override {
    // A finger that slides off before lifting leaves the banner up.
    if (over) service_->DismissBanner();
  }

 private:
  // Not owned. The service destroys the banner in its destructor, so this pointer does not outlive
  // it.
  NotificationService* service_;
};

// The keys must match those FromJson asks for: it rejects an entry that lacks even one, and Load
// then drops it.
nlohmann::json ToJson(const PendingNotification& p) {
  const Notification& n = p.notification;
  return {{"id", n.id},
          {"title", n.title},
          {"body", n.body},
          {"group", n.group},
          {"due", n.deliveryTicks},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"reschedule", p.reschedule}};
}

// A stored entry, or none when a member is missing or of the wrong kind.
std::optional<PendingNotification> FromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  PendingNotification p;
  Notification& n = p.notification;
  auto id = j.find("id");
  auto due = j.find("due");
  auto reschedule = j.find("reschedule");
  if (id == j.end() || !id->is_number_integer() || due == j.end() || !due->is_number_integer()) return std::nullopt;
  if (reschedule == j.end() || !reschedule->is_boolean()) return std::nullopt;
  if (!text("title", n.title) || !text("body", n.body) || !text("group", n.group) || !text("smallIcon", n.smallIcon) ||
      !text("largeIcon", n.largeIcon))
    return std::nullopt;
  const int64_t idValue = id->get<int64_t>();
  // Checked before the cast, which would change a larger number: 3000000000 would become
  // -1294967296 and could match another notification's id.
  if (idValue < INT32_MIN || idValue > INT32_MAX) return std::nullopt;
  n.id = static_cast<int>(idValue);
  n.deliveryTicks = due->get<int64_t>();
  p.reschedule = reschedule->get<bool>();
  return p;
}

}  // namespace

NotificationService::~NotificationService() {
  // The banner hangs under the interface root, not under this object, so it would stay behind. The
  // handle is empty if no banner was built.
  if (Panel* p = banner_.Get()) p->Destroy();
}

std::string NotificationService::FilePath() const {
  const std::string& dir = engine().dataDir();
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / kFileName).string();
}

bool NotificationService::Initialize(std::vector<NotificationChannel> channels) {
  if (channels.empty()) {
    Log::Warning("Notifications: no channel to initialise with");
    return false;
  }
  channels_ = std::move(channels);
  // A second call replaces the channels only; loading again would add the stored entries to the
  // list twice.
  if (!initialized_) Load();
  initialized_ = true;
  return true;
}

void NotificationService::Load() {
  const std::string path = FilePath();
  if (path.empty()) return;
  std::string error;
  const std::optional<std::string> content = ReadWholeFile(path, error);
  if (!content) {
    if (!error.empty()) Log::Warningf("Notifications: {} cannot be read ({}); none are scheduled", path, error);
    return;
  }
  // Bad JSON gives a discarded value instead of an exception; it is not an object, so the test
  // below reports it.
  const nlohmann::json doc = nlohmann::json::parse(*content, nullptr, false);
  const auto list = doc.is_object() ? doc.find("notifications") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    Log::Warningf("Notifications: {} is not a list of notifications; it is replaced at the next change", path);
    return;
  }
  const int64_t now = engine().localClock().NowTicks();
  bool dropped = false;
  for (const nlohmann::json& entry : *list) {
    std::optional<PendingNotification> p = FromJson(entry);
    if (!p) {
      Log::Warningf("Notifications: a damaged entry of {} is dropped", path);
      dropped = true;
      continue;
    }
    // At tick 1000, an entry due at 1500 stays pending, one due at 900 is queued for a banner if
    // it has "reschedule" and dropped otherwise. An entry due exactly now counts as due, as in
    // Deliver.
    if (p->notification.deliveryTicks > now) {
      pending_.push_back(std::move(*p));
    } else if (p->reschedule) {
      queue_.push_back(p->notification);
      // Marks that the list no longer matches the file, also for an entry that was queued and not
      // lost; without the save it would be shown again at the next start.
      dropped = true;
    } else {
      Log::Infof("Notifications: {} fell due while the game was closed; dropped", p->notification.id);
      dropped = true;
    }
  }
  if (dropped) Save();
}

std::optional<Notification> NotificationService::CreateNotification() const {
  if (!initialized_) return std::nullopt;
  return Notification{};
}

PendingNotification* NotificationService::Schedule(const Notification& notification) {
  if (!initialized_) {
    Log::Warning("Notifications: scheduled before the manager was initialised; ignored");
    return nullptr;
  }
  // One entry per id: scheduling an id again replaces the earlier one.
  std::erase_if(pending_, [&](const PendingNotification& p) { return p.notification.id == notification.id; });
  pending_.push_back({notification, true});
  dirty_ = true;
  Log::Infof("Notifications: {} \"{}\" scheduled for tick {}", notification.id, notification.title,
             notification.deliveryTicks);
  // Points into the vector, so it holds only until the list next changes. An edit made through it
  // does not mark the list as changed; make it before the next Update to have it saved.
  return &pending_.back();
}

// Reaches pending entries only; one already queued or on screen is still shown.
void NotificationService::Cancel(int id) {
  const size_t removed =
      std::erase_if(pending_, [id](const PendingNotification& p) { return p.notification.id == id; });
  if (removed > 0) dirty_ = true;
}

void NotificationService::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  dirty_ = true;
}

void NotificationService::OnQuit() {
  // Catches changes made since the last Update.
  if (dirty_) Save();
}

void NotificationService::Save() {
  // Cleared before the write is tried, so a failing disk gives one warning instead of one each
  // frame; the next change tries again.
  dirty_ = false;
  const std::string path = FilePath();
  // A data folder whose store cannot be read is left as it is: the game plays without saving.
  if (path.empty() || engine().prefs().readOnly()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const PendingNotification& p : pending_) list.push_back(ToJson(p));
  const nlohmann::json doc = {{"notifications", list}};
  std::string error;
  if (!WriteFileAtomically(path, doc.dump(2), error)) Log::Warningf("Notifications: {} not written ({})", path, error);
}

// --- delivery ------------------------------------------------------------------------------------

void NotificationService::Update() {
  if (!initialized_) return;
  // Several changes within a frame end up in a single write.
  if (dirty_) Save();
  // Unscaled time keeps deliveries and the banner running while the game's own time is slowed or
  // stopped.
  const double dt = engine().time().unscaledDeltaTime();
  sinceCheck_ += dt;
  if (sinceCheck_ >= kCheckSeconds) {
    sinceCheck_ = 0;
    if (!pending_.empty()) Deliver(engine().localClock().NowTicks());
  }
  if (bannerShowing_) {
    bannerLeft_ -= dt;
    if (bannerLeft_ <= 0) {
      DismissBanner();
    } else if (Panel* banner = banner_.Get()) {
      // In from above, out the same way.
      const double shown = kBannerSeconds - bannerLeft_;
      // The smallest of the three rules: the way in, the full stay, the way out. Halfway in, at
      // 0.125 s, slide is 0.5 and the banner sits 95 units above its resting place; at 0 it is 190
      // above, just out of view.
      const double slide = std::min({1.0, shown / kSlideSeconds, bannerLeft_ / kSlideSeconds});
      const float top = engine().interfaceCamera().logicalHeight() / 2;
      const float rest = top - kBannerHeight / 2 - 24;
      banner->SetLocalPosition({0, rest + static_cast<float>((1 - slide) * (kBannerHeight + 40)), 0});
    }
  }
  // Not an else branch: a banner that ended above makes room for the next one in the same frame.
  if (!bannerShowing_ && !queue_.empty()) ShowNext();
}

void NotificationService::Deliver(int64_t now) {
  // Remembers where the new entries begin, so that the sort below leaves those already waiting in
  // their place.
  const size_t before = queue_.size();
  for (const PendingNotification& p : pending_)
    if (p.notification.deliveryTicks <= now) queue_.push_back(p.notification);
  if (queue_.size() == before) return;
  // The same test and the same tick as the loop above, so exactly the entries copied to the queue
  // are removed.
  std::erase_if(pending_, [now](const PendingNotification& p) { return p.notification.deliveryTicks <= now; });
  // Off the file before it shows: a crash in between loses a reminder rather than repeating it.
  Save();
  // Entries with equal ticks keep the order in which they were scheduled.
  std::stable_sort(queue_.begin() + static_cast<std::ptrdiff_t>(before), queue_.end(),
                   [](const Notification& a, const Notification& b) { return a.deliveryTicks < b.deliveryTicks; });
}

void NotificationService::ShowNext() {
  // A copy, since the erase destroys the front element. The queue must not be empty here; Update
  // checks that.
  const Notification next = queue_.front();
  queue_.erase(queue_.begin());
  Show(next);
}

void NotificationService::Show(const Notification& notification) {
  // Leaves a live panel in the handle, which is why the banner is used below without a test.
  BuildBanner();
  if (Sprite* icon = icon_.Get()) icon->SetSpriteName(notification.largeIcon);
  if (Label* title = title_.Get()) title->SetText(notification.title);
  if (Label* body = body_.Get()) body->SetText(notification.body);
  Panel* banner = banner_.Get();
  const float top = engine().interfaceCamera().logicalHeight() / 2;
  // Starts above the top edge, so nothing flashes at the resting place before Update begins the
  // slide.
  banner->SetLocalPosition({0, top + kBannerHeight, 0});
  banner->SetActive(true);
  bannerShowing_ = true;
  bannerLeft_ = kBannerSeconds;
  shown_.push_back(notification.id);
  Log::Infof("Notifications: {} shown: \"{}\" {}", notification.id, notification.title, notification.body);
}

void NotificationService::DismissBanner() {
  // Both a touch and the end of the time lead here, so a second call must do nothing. The panel is
  // hidden, not destroyed, and serves the next notification.
  if (!bannerShowing_) return;
  bannerShowing_ = false;
  if (Panel* banner = banner_.Get()) banner->SetActive(false);
}

void NotificationService::BuildBanner() {
  // Measured at each showing: a view 600 wide gives 560, one of 720 or more gives the full 680.
  const float width = std::min(680.0f, engine().interfaceCamera().logicalWidth() - 40);
  if (Panel* existing = banner_.Get()) {
    if (auto* back = dynamic_cast<Sprite*>(existing->Find("NotificationBanner"))) back->SetSize({width, kBannerHeight});
    return;
  }
  auto* panel = engine().uiRoot().AddChild<Panel>("Notification");
  panel->SetDepth(kBannerDepth);
  auto* back = panel->AddChild<BannerBack>(this);
  back->SetSize({width, kBannerHeight});
  back->SetColor(kInk);
  back->SetCollider(true);
  auto* icon = panel->AddChild<Sprite>("Icon", "ui_logo");
  icon->SetSize({104, 78});
  icon->SetLocalPosition({-width / 2 + 76, 0, 0});
  icon->SetDepth(1);
  const float textX = 52;
  // At the full width of 680 the body wraps at 490, which leaves room for the icon at x -264.
  const float textWidth = width - 190;
  auto* title = panel->AddChild<Label>("Title");
  title->SetFont(FontKind::Title);
  title->SetFontSize(30);
  title->SetColor(kSun);
  title->SetLocalPosition({textX, 36, 0});
  title->SetDepth(2);
  auto* body = panel->AddChild<Label>("Body");
  body->SetFontSize(24);
  body->SetColor(kCream);
  body->SetWrapWidth(textWidth);
  body->SetLocalPosition({textX, -18, 0});
  body->SetDepth(2);
  banner_ = panel;
  icon_ = icon;
  title_ = title;
  body_ = body;
}

}  // namespace engine::platform
