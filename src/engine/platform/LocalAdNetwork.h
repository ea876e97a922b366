#pragma once
// LocalAdNetwork: a rewarded-video advertising network that runs on this
// machine. A showing is a full-screen placeholder drawn with the game's own
// sprites: a promotion of the game's content, a countdown (the setting
// "ads.countdown", 5 s by default) and a close button. The reward is earned
// when the countdown runs out; closing earlier ends the showing without it.
// While it shows it takes the keys: the back key is its close button.
//
// Every answer arrives on a later frame, as a real network's would. Settings
// under "ads.<key>." make the network misbehave so that every path of the
// advertising layer can be played: "ready" false (loads never finish),
// "failLoad" (loads report an error), "failShow" (a showing fails at once),
// "failInit" (initialisation reports an error), "silentInit" (initialisation
// never answers). "network.offline" takes the
// whole device off the network (see Reachability).

#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine

namespace engine::platform {

// The events of one showing, each called at most once, on the main thread.
struct AdShowEvents {
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  // The countdown ran out: the player has earned the reward.
  std::function<void(int amount, const std::string& type)> earnedReward;
  // The placeholder is gone; `completed` tells whether the countdown ran out.
  std::function<void(bool completed)> closed;
};

class LocalAdNetwork : public SceneObject {
 public:
  using Answer = std::function<void(bool ok, const std::string& error)>;

  // `key` names the settings of this network ("primary", "secondary").
  explicit LocalAdNetwork(std::string key);
  ~LocalAdNetwork() override;

  const std::string& key() const { return key_; }
  bool initialized() const { return initialized_; }
  // Answers on the next frame.
  void Initialize(Answer done);
  // Loads one advertisement; answers on the next frame (never while "ready" is false).
  void Load(Answer done);
  bool IsLoaded() const { return loaded_; }
  // False when nothing is loaded; otherwise the showing starts and true.
  bool Show(AdShowEvents events);

  bool showing() const { return showing_; }
  // Seconds left on the countdown of the showing.
  float remaining() const { return remaining_; }
  // The close button: ends the showing now (without the reward while the countdown runs).
  void CloseShowing();

  void Update() override;

 private:
  bool Setting(const char* name, bool fallback) const;
  Routine ProcessAnswer(Answer done, bool ok, std::string error, bool load);
  Routine ProcessFailShow(std::string message);
  void BuildPlaceholder();
  void ShowCountdown();
  void EndShowing(bool completed);

  std::string key_;
  bool initialized_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool earned_ = false;
  float remaining_ = 0;
  int shownSecond_ = -1;
  AdShowEvents events_;
  Handle<Panel> placeholder_;
  Handle<Label> countdown_;
  Handle<Label> title_;
  Handle<Label> promo_;
};

}  // namespace engine::platform
