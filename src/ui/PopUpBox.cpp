/*
 * Asks a question and reports the answer through a callback, and also supplies the frame and the
 * labelled button for other pop-ups. Init fills the texts, arranges one or two buttons and stores
 * the callback before the base opening. Both buttons end in Answer, which hands over the result
 * and then closes the box.
 */
#include "ui/PopUpBox.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void PopUpBox::Init(const std::string& _content, const std::string& _yes, const std::string& _no,
                    std::function<void(bool)> _result) {
  if (labelContent) labelContent->SetText(_content);
  if (labelYes) labelYes->SetText(_yes);
  // The box is reused, so both branches set the visibility of the no button and the place of the
  // yes button; otherwise the layout of the last question would remain.
  if (_no.empty()) {
    if (noObj) noObj->SetActive(false);
    if (yesObj) yesObj->SetLocalPosition({0, 0, 0});
  } else {
    if (labelNo) labelNo->SetText(_no);
    if (noObj) noObj->SetActive(true);
    if (yesObj) yesObj->SetLocalPosition({kYesRightOfCentre, 0, 0});
  }
  // Replaces the callback of the previous opening, even one that was never answered.
  Result = std::move(_result);
  PopUp::Init(PopUpParams{});
}

void PopUpBox::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* sprite : BG) sprite->SetColor(_color);
}

void PopUpBox::OnClick_Yes() {
  Answer(true);
}

void PopUpBox::OnClick_No() {
  Answer(false);
}

void PopUpBox::Answer(bool yes) {
  // Emptied before the call, so a second tap during the close answers nothing.
  std::function<void(bool)> result = std::move(Result);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  Result = nullptr;
  // The callback runs before Close, so it still finds the box open and closing() false.
  if (result) result(yes);
  Close();
}

// --- the shared frame -----------------------------------------------------------------

PopUpFrame BuildPopUpFrame(PopUp& popUp, engine::Vec2 windowSize) {
  PopUpFrame f;
  f.panel = popUp.AddChild<engine::Panel>("Panel");
  f.cover = f.panel->AddChild<engine::Sprite>("Cover", uistyle::kCoverSprite);
  f.cover->SetColor(uistyle::kCover);
  // A first size only; PopUp::OnEnable fits the cover to the layout when the interface is
  // available.
  f.cover->SetSize({770, 1330});
  f.cover->SetCollider(true);  // touches outside the window reach nothing below
  f.window = f.panel->AddChild<engine::Visual>("Window");
  f.frame = f.window->AddChild<engine::Sprite>("Frame", uistyle::kFrame);
  f.frame->SetSize(windowSize);
  f.frame->SetDepth(1);
  f.frame->SetCollider(true);  // a tap on the window is not a tap on the cover
  f.band = f.window->AddChild<engine::Sprite>("Band", uistyle::kFrameBand);
  f.band->SetSize({windowSize.x - 96, 12});
  // The band follows the window's size: a 520 by 340 window gets a band 424 wide at y 130, 40
  // below the top edge.
  f.band->SetLocalPosition({0, windowSize.y / 2 - 40, 0});
  f.band->SetDepth(2);

  // The scale acts on the window alone, so the cover keeps its full size while the window grows;
  // the fade sits on the panel and takes in both.
  auto* scale = f.window->AddChild<engine::TweenScale>();
  scale->from = {0.7f, 0.7f, 1};
  scale->to = {1, 1, 1};
  scale->duration = uistyle::kOpenTime;
  scale->curve = engine::TweenCurve::BackOut;
  auto* fade = f.panel->AddChild<engine::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = uistyle::kOpenTime * 0.8f;
  fade->curve = engine::TweenCurve::EaseOut;
  // This assignment replaces the whole list, so a builder with further opening tweens has to add
  // them after this call. PopUp::Close runs the same list back.
  popUp.StartTweens = {scale, fade};
  popUp.panel = f.panel;
  popUp.cover = f.cover;
  return f;
}

UILabelButton* BuildLabelButton(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                                engine::Color textColor) {
  auto* button = parent->AddChild<UILabelButton>(name, sprite);
  button->SetSize(size);
  button->SetDepth(3);
  auto* label = button->AddChild<UILabelFixedSize>("Label");
  label->SetLocalPosition({0, 3, 0});  // optically centred above the button's lip
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(uistyle::kButtonSize);
  text->SetColor(textColor);
  text->SetDepth(4);
  // Leaves 28 units of the button's width free: a 164 wide button gives its text 136.
  label->FixedWidth = static_cast<int>(size.x - 28);
  button->label = label;
  return button;
}

// --- template ----------------------------------------------------------------------------

namespace {

std::unique_ptr<engine::SceneObject> BuildBox() {
  auto box = std::make_unique<PopUpBox>("Box");
  box->type = EPopUp::Box;
  const PopUpFrame frame = BuildPopUpFrame(*box, {520, 340});
  box->BG = {frame.band};

  auto* content = frame.window->AddChild<UILabelFixedSize>("Content");
  content->SetLocalPosition({0, 40, 0});
  auto* text = content->AddChild<engine::Label>("Text");
  text->SetFontSize(uistyle::kTextSize + 2);
  text->SetColor(uistyle::kText);
  text->SetWrapWidth(440);
  text->SetDepth(3);
  box->labelContent = content;

  auto* buttons = frame.window->AddChild<engine::SceneObject>("Buttons");
  buttons->SetLocalPosition({0, -104, 0});
  // The yes button gets no position here because Init sets it at each opening. With both buttons
  // shown, centres at 90 and -90 and a width of 164 leave a gap of 16 between them.
  UILabelButton* yes = BuildLabelButton(buttons, "Yes", uistyle::kButtonYes, {164, 76}, engine::Color::White());
  UILabelButton* no = BuildLabelButton(buttons, "No", uistyle::kButtonNo, {164, 76}, uistyle::kText);
  no->SetLocalPosition({-PopUpBox::kYesRightOfCentre, 0, 0});
  PopUpBox* raw = box.get();
  yes->Init([raw] { raw->OnClick_Yes(); });
  no->Init([raw] { raw->OnClick_No(); });
  box->yesObj = yes;
  box->noObj = no;
  box->labelYes = yes->label;
  box->labelNo = no->label;
  return box;
}

}  // namespace

void RegisterBoxTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Box", BuildBox);
}
