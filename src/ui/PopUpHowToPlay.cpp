/*
 * Pages through a fixed guide by switching prebuilt widgets on and off instead of rebuilding them.
 * BuildHowToPlay creates both text labels, the picture frame with its images, the page dots and
 * the two buttons, and stores them in the pop-up's fields. Init and the button handlers go through
 * ChangeStep, which writes step and brings the widgets into line with it. The fields must
 * therefore be filled before Init runs.
 */
#include "ui/PopUpHowToPlay.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpOption.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace {

constexpr engine::Vec2 kWindow{600, 900};
// Half the height, 450, is the top edge in the window's centred coordinates, so the title at kTop
// - 85 sits at y 365.
constexpr float kTop = kWindow.y / 2;

// The picture of each page with one; -1 for a page of text alone.
constexpr std::array<int, PopUpHowToPlay::kPageCount> kPicture = {-1, 0, 1, 2, 3, -1};

}  // namespace

void PopUpHowToPlay::Init(const PopUpParams& _params) {
  BtnBefore->Init([this] { OnClick_Before(); });
  BtnNext->Init([this] { OnClick_Next(); });
  ChangeStep(0);
  PopUp::Init(_params);
}

void PopUpHowToPlay::ChangeBGColor(engine::Color _color) {
  optionparts::TintBackgrounds(BG, _color);
}

void PopUpHowToPlay::ChangeStep(int _iStep) {
  // Clamping keeps step within 0 to 5, so the kPicture lookup below stays in bounds. Text keys
  // count from 1, so step 0 reads HowToPlay_1.
  step = std::clamp(_iStep, 0, kPageCount - 1);
  const std::string key = "HowToPlay_" + std::to_string(step + 1);
  const int picture = kPicture[static_cast<size_t>(step)];
  const bool withPicture = picture >= 0;
  longLabel->SetActive(!withPicture);
  shortLabel->SetActive(withPicture);
  shortImg->SetActive(withPicture);
  (withPicture ? shortLabel : longLabel)->SetLocalize(key);
  // At most one image matches. On a text page picture is -1, so every image is switched off; page
  // 3 has picture 2, which shows Imgs[2].
  for (size_t i = 0; i < Imgs.size(); ++i) Imgs[i]->SetActive(static_cast<int>(i) == picture);
  imgExplain->SetActive(step == 1);
  BtnNext->label->SetLocalize(step == kPageCount - 1 ? "Close" : "Next");
  BtnBefore->SetActive(step != 0);
  ChangeCercle(step);
}

void PopUpHowToPlay::ChangeCercle(int _iStep) {
  for (size_t i = 0; i < Cercle.size(); ++i) Cercle[i]->SetSpriteName(static_cast<int>(i) == _iStep ? "bg1" : "bg3");
}

void PopUpHowToPlay::OnClick_Before() {
  if (step == 0) return;
  ChangeStep(step - 1);
}

void PopUpHowToPlay::OnClick_Next() {
  // On the last page this button reads Close, so it ends the guide; without this branch ChangeStep
  // would clamp back to page 5.
  if (step == kPageCount - 1) {
    Close();
    return;
  }
  ChangeStep(step + 1);
}

// --- template ---------------------------------------------------------------------------------

namespace {

UILabelFixedSize* AddWrapped(engine::SceneObject* parent, const char* name, float y, float size) {
  auto* label = parent->AddChild<UILabelFixedSize>(name);
  label->SetLocalPosition({0, y, 0});
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFontSize(size);
  text->SetColor(uistyle::kText);
  text->SetWrapWidth(500);
  text->SetDepth(4);
  return label;
}

std::unique_ptr<engine::SceneObject> BuildHowToPlay() {
  auto popUp = std::make_unique<PopUpHowToPlay>("HowToPlay");
  PopUpHowToPlay* p = popUp.get();
  p->type = EPopUp::HowToPlay;
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.frame, frame.band};
  engine::SceneObject* w = frame.window;
  optionparts::AddTitle(w, "HowToPlay", kTop - 85, 400);
  optionparts::AddCloseButton(w, {kWindow.x / 2 - 46, kTop - 46})->Init([p] { p->Close(); });

  p->longLabel = AddWrapped(w, "longLabel", 40, uistyle::kTextSize + 4);
  auto* picture = w->AddChild<engine::Sprite>("shortImg", "help_frame");
  picture->SetSize({520, 380});
  picture->SetLocalPosition({0, 130, 0});
  picture->SetDepth(3);
  p->shortImg = picture;
  const char* names[] = {"help_stack", "help_stock", "help_skills", "help_points"};
  // The order of names must follow the numbers in kPicture: page 1 shows index 0, help_stack. Each
  // image is 24 units smaller than the frame both ways, which leaves a 12-unit border.
  for (size_t i = 0; i < p->Imgs.size(); ++i) {
    auto* img = picture->AddChild<engine::Sprite>("Img", names[i]);
    img->SetSize({496, 356});
    img->SetDepth(4);
    p->Imgs[i] = img;
  }
  auto* explain = picture->AddChild<engine::Sprite>("imgExplain", "help_explain_king");
  explain->SetSize({150, 64});
  explain->SetLocalPosition({162, -135, 0});
  explain->SetDepth(6);
  auto* explainText = explain->AddChild<UILabelFixedSize>("Text");
  explainText->SetLocalPosition({0, -4, 0});
  auto* explainLabel = explainText->AddChild<engine::Label>("Text");
  explainLabel->SetFont(engine::FontKind::Title);
  explainLabel->SetFontSize(uistyle::kTextSize - 2);
  explainLabel->SetColor(engine::Color::White());
  explainLabel->SetDepth(7);
  explainText->FixedWidth = 100;
  explainText->SetLocalize("HowToPlay_Explain");
  p->imgExplain = explain;
  p->shortLabel = AddWrapped(w, "shortLabel", -170, uistyle::kTextSize + 2);

  for (size_t i = 0; i < p->Cercle.size(); ++i) {
    auto* dot = w->AddChild<engine::Sprite>("Cercle", "bg3");
    dot->SetSize({22, 22});
    // Six dots, 36 apart, are centred on x 0: index 0 gives -2.5 * 36 = -90 and index 5 gives 90.
    // The 2.5 is (kPageCount - 1) / 2 and must change with the page count.
    dot->SetLocalPosition({(static_cast<float>(i) - 2.5f) * 36, -290, 0});
    dot->SetDepth(4);
    p->Cercle[i] = dot;
  }
  p->BtnBefore = optionparts::AddButton(w, "BtnBefore", uistyle::kButtonNo, "Before", {-140, -370}, {250, 80});
  p->BtnNext = optionparts::AddButton(w, "BtnNext", uistyle::kButtonYes, "Next", {140, -370}, {250, 80});
  return popUp;
}

}  // namespace

void RegisterHowToPlayTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/HowToPlay", BuildHowToPlay);
}
