#pragma once
// PopUpStopBox: the winning-streak question before a hand is abandoned: keep
// the streak for 15 hearts or an advertisement, or give it up. Answers are
// ignored while an advertisement runs; the answer callback runs at most once.

#include <functional>

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;

class PopUpStopBox : public PopUp {
 public:
  explicit PopUpStopBox(std::string name = "PopUpStopBox") : PopUp(std::move(name)) {}
  std::vector<engine::Sprite*> BG;
  UILabelFixedSize* title = nullptr;
  UILabelFixedSize* fishPercent = nullptr;
  UILabelFixedSize* heartCount = nullptr;
  UILabelFixedSize* warningLabel = nullptr;
  UILabelFixedSize* adLabel = nullptr;
  UILabelFixedSize* heartLabel = nullptr;
  UILabelFixedSize* useHeartCount = nullptr;
  UILabelFixedSize* normalLabel = nullptr;
  std::function<void(bool)> Result;
  bool wait = false;
  bool isStopGame = false;

  using PopUp::Init;
  // `_isStopGame`: the hand is stopped (true) or a new one asked for (false).
  virtual void Init(bool _isStopGame, std::function<void(bool)> _result);
  void ChangeBGColor(engine::Color _color) override;
  void OnClick_Heart();
  void OnClick_AD();
  void OnClick_Normal();
  void OnClick_Close();

 private:
  void Answer(bool value);
  uint32_t opening_ = 0;  // which opening an advertisement's answer belongs to
};

void RegisterStopBoxTemplate(engine::TemplateRegistry& registry);
