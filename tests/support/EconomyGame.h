#pragma once
// EconomyGame: the game booted for a returning player with a short
// advertisement countdown, and the finger of a player: tapping buttons by
// their widget names with real touches, and letting advertisements run out or
// closing them early.

#include <string>

#include "core/GameEnums.h"
#include "support/TestGame.h"

class PlayerData;
class PopUp;
class PopUpManager;
namespace engine {
class SceneObject;
class Widget;
}  // namespace engine

namespace testsupport {

class EconomyGame : public TestGame {
 protected:
  static constexpr double kCountdown = 0.5;

  void SetUp() override;
  // Saves a returning player with `hearts` and boots until the start-up ends.
  void BootWith(int64_t hearts);

  PlayerData& player();
  PopUpManager& popUps();
  // The active widget of that name that takes touches, or none.
  engine::Widget* Find(const std::string& name);
  // A real touch on the named widget: false when there is none to tap.
  bool Tap(const std::string& name);
  // Steps until no advertisement is showing or pending.
  void FinishAdvertisement();
  // Closes the showing placeholder before its countdown ends.
  bool CloseAdvertisementEarly();
  bool AdShowing();
  // The active pop-up of that kind drawn highest, or none.
  PopUp* Open(EPopUp kind);
  // Closes the topmost pop-up if it is a notice or a message box (not the shop).
  void CloseNotice();
  // Taps the close buttons until no pop-up is open (false if one stays).
  bool CloseAllPopUps();
  // The text of the label at `name` ("Cell_x/content": the first part anywhere under root).
  std::string Text(engine::SceneObject* root, const std::string& name);
  int64_t Hearts();
};

}  // namespace testsupport
