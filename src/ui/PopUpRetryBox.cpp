/*
 * Asks a yes-or-no question and reports the choice through a callback. The caller passes that
 * callback to Init, which stores it and opens the box; both buttons then lead to Answer, which
 * uses it up and closes.
 */
#include "ui/PopUpRetryBox.h"

#include <memory>

#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

// The callback is stored before the base Init opens the box and replaces any left from before. The
// empty list is passed because the text is fixed and set once by the builder.
void PopUpRetryBox::Init(std::function<void(bool)> _result) {
  Result = std::move(_result);
  PopUp::Init(PopUpParams{});
}

void PopUpRetryBox::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

void PopUpRetryBox::OnClick_Now() {
  Answer(true);
}

void PopUpRetryBox::OnClick_Later() {
  Answer(false);
}

void PopUpRetryBox::Answer(bool now) {
  std::function<void(bool)> result = std::move(Result);
  // Moving alone does not promise an empty function, so this line is what keeps a second tap from
  // answering twice.
  Result = nullptr;
  if (result) result(now);
  Close();
}

namespace {

std::unique_ptr<engine::SceneObject> BuildRetryBox() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpRetryBox>("RetryBox");
  p->type = EPopUp::RetryBox;
  constexpr engine::Vec2 kWindow{520, 360};
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  PopUpRetryBox* raw = p.get();
  p->labelContent = AddText(frame.window, "labelContent", uistyle::kTextSize + 2, uistyle::kText, {0, 50}, 5);
  p->labelContent->FindInChildren<engine::Label>()->SetWrapWidth(440);
  p->labelContent->SetLocalize("Retry_Explain");
  UILabelButton* later = AddButton(
      frame.window, "Retry_Later", uistyle::kButtonNo, {200, 76}, {-110, -100}, 6, "Retry_Later",
      [raw] { raw->OnClick_Later(); }, uistyle::kText);
  UILabelButton* now = AddButton(
      frame.window, "Retry_Now", uistyle::kButtonYes, {200, 76}, {110, -100}, 6, "Retry_Now",
      [raw] { raw->OnClick_Now(); }, engine::Color::White());
  // The button captions are kept as members so that code outside the builder can reach them.
  p->labelLater = later->label;
  p->labelNow = now->label;
  return p;
}

}  // namespace

void RegisterRetryBoxTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/RetryBox", BuildRetryBox);
}
