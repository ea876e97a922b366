#pragma once
// PopUpBox: the general message box, with one or two buttons. The texts come
// already localised; the answer callback runs at most once.

#include <functional>
#include <string>
#include <vector>

#include "engine/Visual.h"
#include "engine/Widget.h"
#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;
class UILabelButton;

class PopUpBox : public PopUp {
 public:
  static constexpr float kYesRightOfCentre = 90;  // x of the yes button beside a no button

  explicit PopUpBox(std::string name = "PopUpBox") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;  // recoloured by ChangeBGColor
  UILabelFixedSize* labelContent = nullptr;
  UILabelFixedSize* labelYes = nullptr;
  UILabelFixedSize* labelNo = nullptr;
  engine::SceneObject* yesObj = nullptr;
  engine::SceneObject* noObj = nullptr;
  std::function<void(bool)> Result;

  using PopUp::Init;
  // An empty no text shows the yes button alone, centred.
  void Init(const std::string& _content, const std::string& _yes, const std::string& _no,
            std::function<void(bool)> _result);
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Yes();
  void OnClick_No();

 private:
  void Answer(bool yes);
};

// "Prefabs/PopUp/Box": the message box.
void RegisterBoxTemplate(engine::TemplateRegistry& registry);

// The parts every pop-up frame of the interface shares: a panel, the dim cover
// that takes touches outside the window, the cream window with its tinted
// band, and the opening tweens (scale in with a slight overshoot, fade in).
struct PopUpFrame {
  engine::Panel* panel = nullptr;
  engine::Sprite* cover = nullptr;
  engine::Visual* window = nullptr;
  engine::Sprite* frame = nullptr;
  engine::Sprite* band = nullptr;
};
PopUpFrame BuildPopUpFrame(PopUp& popUp, engine::Vec2 windowSize);
// A labelled button of the interface's style at a local position.
UILabelButton* BuildLabelButton(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                                engine::Color textColor);
