#pragma once
// PopUpLanguage: the choice between English and Korean. Choosing relabels
// every open pop-up and the play screen's start button at once, then closes.

#include "core/GameEnums.h"
#include "ui/PopUp.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine

class PopUpLanguage : public PopUp {
 public:
  explicit PopUpLanguage(std::string name = "PopUpLanguage") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;

  void ChangeBGColor(engine::Color _color) override;
  void OnClick_English();
  void OnClick_Korea();

 private:
  void Choose(ELanguage language);
};

// "Prefabs/PopUp/Language".
void RegisterLanguageTemplate(engine::TemplateRegistry& registry);
