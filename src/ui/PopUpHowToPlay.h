#pragma once
// PopUpHowToPlay: the six-page guide. Pages 0 and 5 are a long text; pages 1
// to 4 a picture with a short text (page 1 with an extra explanation). Next on
// the last page closes the guide; the back button is hidden on the first.

#include <array>
#include <vector>

#include "ui/PopUp.h"

namespace engine {
class Sprite;
class TemplateRegistry;
}  // namespace engine
class UILabelButton;
class UILabelFixedSize;

class PopUpHowToPlay : public PopUp {
 public:
  static constexpr int kPageCount = 6;

  explicit PopUpHowToPlay(std::string name = "PopUpHowToPlay") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;
  std::array<engine::Sprite*, 4> Imgs{};
  UILabelFixedSize* longLabel = nullptr;      // the text of a page without a picture
  UILabelFixedSize* shortLabel = nullptr;     // the text under a picture
  engine::SceneObject* shortImg = nullptr;    // the picture's frame, holding the four pictures
  engine::SceneObject* imgExplain = nullptr;  // the extra explanation of page 1
  std::array<engine::Sprite*, kPageCount> Cercle{};
  UILabelButton* BtnNext = nullptr;
  UILabelButton* BtnBefore = nullptr;
  int step = 0;

  // Binds the two buttons, shows page 0, then the base opening.
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;
  void ChangeStep(int _iStep);
  void ChangeCercle(int _iStep);
  void OnClick_Before();
  void OnClick_Next();
};

// "Prefabs/PopUp/HowToPlay".
void RegisterHowToPlayTemplate(engine::TemplateRegistry& registry);
