#pragma once
// PopUpRetryBox: after the number of cards drawn changed, whether to replay
// the deal now (true) or keep the hand (false).

#include <functional>

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;

class PopUpRetryBox : public PopUp {
 public:
  explicit PopUpRetryBox(std::string name = "PopUpRetryBox") : PopUp(std::move(name)) {}
  std::vector<engine::Sprite*> BG;
  UILabelFixedSize* labelContent = nullptr;
  UILabelFixedSize* labelNow = nullptr;
  UILabelFixedSize* labelLater = nullptr;
  std::function<void(bool)> Result;

  using PopUp::Init;
  // Keeps the answer callback and opens.
  virtual void Init(std::function<void(bool)> _result);
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Now();
  void OnClick_Later();

 private:
  void Answer(bool now);
};

void RegisterRetryBoxTemplate(engine::TemplateRegistry& registry);
