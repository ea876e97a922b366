#pragma once
// PopUpOption: what the main options and the game options share: the four
// switches (music, sound effects, one or three cards drawn, hints), the guide
// button and the background tint. A switch changes the player's setting at
// once, shows it, and the setting is saved; changing the number of cards drawn
// asks whether to replay the deal now.

#include <string>
#include <vector>

#include "engine/Widget.h"
#include "ui/PopUp.h"

class PlayerData;
class UIBasicButton;
class UILabelButton;
class UISwitchButton;

class PopUpOption : public PopUp {
 public:
  using PopUp::PopUp;

  std::vector<engine::Sprite*> BG;  // the first one also sets the window's height
  UISwitchButton* BG_Sound = nullptr;
  UISwitchButton* FX_Sound = nullptr;
  UISwitchButton* OpenCardCount = nullptr;
  UISwitchButton* Hint = nullptr;

  // Sets each switch from the player's setting, then the base opening.
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;

  void OnClick_BG_Sound();
  void OnClick_FX_Sound();
  void OnClick_Hint();
  void OnClick_OpenCardCount();
  void OnClick_HowToPlay();

 protected:
  // The "now" answer of the replay question, before the options close.
  virtual void ReplayNow() = 0;
  static PlayerData& Player();
  // The settings are kept at the end of the frame, not only at the next pause.
  static void SaveSettings();

 private:
  void ShowSwitches();
};

// The parts of the option windows, in the interface's style.
namespace optionparts {

// A tile with an icon, a localised label and the on/off picture; a tap anywhere on it toggles.
UISwitchButton* AddSwitch(engine::SceneObject* parent, const char* name, const char* icon, const char* key,
                          engine::Vec2 at, engine::Vec2 size);
// The four switches of `popUp` in two rows of two, the first row at `top`.
void AddSwitches(PopUpOption& popUp, engine::SceneObject* window, float top, engine::Vec2 cell, float column);
// A labelled button showing the localised `key`.
UILabelButton* AddButton(engine::SceneObject* parent, const char* name, const char* sprite, const char* key,
                         engine::Vec2 at, engine::Vec2 size);
// A localised title line.
void AddTitle(engine::SceneObject* parent, const char* key, float y, float width);
// The round close button at a window's top right corner.
UIBasicButton* AddCloseButton(engine::SceneObject* parent, engine::Vec2 at);
// Tints a window's backgrounds with the table's colour: the first, the window
// itself, only takes a pale wash of it so that its text stays readable.
void TintBackgrounds(const std::vector<engine::Sprite*>& backgrounds, engine::Color color);
// The toast for a service this build does not offer yet, and its line in the log.
void NotAvailable(const std::string& what);

}  // namespace optionparts
