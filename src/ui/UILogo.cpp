/*
 * Plays the intro as three steps that share the panel's pointers. Ready puts everything at its
 * start, RefreshTexts reveals the loading text once a language is set, and the Play routine fades
 * the pictures out while the camera glides, then hides the panel. BuildLogo supplies the object
 * tree and fills the pointers, except worldCam, which is set elsewhere and may be null. Ready has
 * to come before Play, because the template leaves the panel inactive.
 */
#include "ui/UILogo.h"

#include "engine/Engine.h"
#include "engine/TemplateRegistry.h"
#include "engine/Tween.h"
#include "ui/UIDepth.h"
#include "island/WorldCamera.h"
#include "ui/UIDownload.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

void UILogo::Ready() {
  SetActive(true);
  FitToScreen();
  if (Loading) Loading->SetActive(true);
  // Until the start-up has chosen the language the loading text would be in
  // the wrong one: the first frames show the spinner alone.
  if (auto* text = LoadingText(); text && !languageChosen_) text->SetActive(false);
  // Only the tween objects are switched off, not the sprites that hold them, so both pictures stay
  // on screen while their fades wait.
  for (engine::TweenAlpha* fade : {BG, Logo}) {
    if (!fade) continue;
    fade->PlayForward();  // forward, so that the reset below lands on the start
    fade->ResetToBeginning();
    fade->SetActive(false);  // held at the start until Play
  }
  if (worldCam) worldCam->SetView(IntroStartPos, IntroStartZoom);
  if (Download) Download->SetActive(false);
}

// The flag is set even when there is no label, and nothing here clears it, so a later Ready, as on
// a reload, leaves the text visible.
void UILogo::RefreshTexts() {
  languageChosen_ = true;
  if (auto* text = LoadingText()) {
    text->SetActive(true);
    text->SetLocalize();
  }
}

UILabelFixedSize* UILogo::LoadingText() const {
  return Loading ? Loading->FindInChildren<UILabelFixedSize>() : nullptr;
}

// The routine lasts about four seconds: one of waiting, then the three of kCameraMoveTime. With
// the template's timings the logo has faded 0.8 s into the glide and the background after 0.4 +
// 1.2 = 1.6 s, so both end well before the panel is hidden.
engine::Routine UILogo::Play() {
  co_await engine::WaitSeconds(1);
  if (Loading) Loading->SetActive(false);
  for (engine::TweenAlpha* fade : {BG, Logo}) {
    if (!fade) continue;
    fade->SetActive(true);
    fade->PlayForward();
    fade->ResetToBeginning();
  }
  if (worldCam) worldCam->CameraAniMove(IntroEndPos, IntroEndZoom, kCameraMoveTime);
  co_await engine::WaitSeconds(kCameraMoveTime);
  // Hiding the panel also removes the touch blocker on Back, which nothing in this routine
  // switches off earlier.
  SetActive(false);
}

// Back is looked up by the name BuildLogo gives it, so the two must change together. The 50 extra
// units cover the edges: a view of 720 by 1280 gives 770 by 1330, the size the template starts
// with.
void UILogo::FitToScreen() {
  const engine::InterfaceCamera& cam = engine().interfaceCamera();
  if (auto* back = dynamic_cast<engine::Sprite*>(Find("Back")))
    back->SetSize({cam.logicalWidth() + 50, cam.logicalHeight() + 50});
}

// --- template ----------------------------------------------------------------------

namespace {

// The returned pointer owns the whole tree; BG, Logo, Loading and Download merely point at
// children inside it.
std::unique_ptr<engine::SceneObject> BuildLogo() {
  auto logo = std::make_unique<UILogo>("Intro");
  logo->SetDepth(UIDepth::Logo);
  auto* back = logo->AddChild<engine::Sprite>("Back", uistyle::kLogoBack);
  back->SetSize({770, 1330});
  auto* blocker = back;  // the intro takes every touch while it shows
  blocker->SetCollider(true);
  auto* bgFade = back->AddChild<engine::TweenAlpha>();
  bgFade->from = 1;
  bgFade->to = 0;
  bgFade->duration = 1.2f;
  bgFade->delay = 0.4f;
  bgFade->curve = engine::TweenCurve::EaseIn;
  logo->BG = bgFade;

  auto* mark = logo->AddChild<engine::Sprite>("Logo", uistyle::kLogo);
  mark->SetSize({520, 390});
  mark->SetLocalPosition({0, 120, 0});
  mark->SetDepth(2);
  // The game's name under the emblem, in both of its languages, as a brand is.
  auto* name = mark->AddChild<engine::Label>("Name");
  name->SetText("Solitaire Isle");
  name->SetFont(engine::FontKind::Title);
  name->SetFontSize(76);
  name->SetColor(uistyle::kCream);
  name->SetOutline(uistyle::kDeepSea);
  // Relative to the emblem, which sits at 120, so the name lands at 120 - 250 = -130 in the panel.
  name->SetLocalPosition({0, -250, 0});
  name->SetDepth(3);
  auto* korean = mark->AddChild<engine::Label>("KoreanName");
  korean->SetText("솔리테어 아일");
  korean->SetFont(engine::FontKind::Title);
  korean->SetFontSize(uistyle::kTitleSize);
  korean->SetColor(uistyle::kCream);
  korean->SetOutline(uistyle::kDeepSea);
  korean->SetLocalPosition({0, -322, 0});
  korean->SetDepth(3);
  auto* markFade = mark->AddChild<engine::TweenAlpha>();
  markFade->from = 1;
  markFade->to = 0;
  markFade->duration = 0.8f;
  markFade->curve = engine::TweenCurve::EaseIn;
  logo->Logo = markFade;

  // Spinner and text share this parent, so that Play can hide both with one call.
  auto* loading = logo->AddChild<engine::SceneObject>("Loading");
  loading->SetLocalPosition({0, -420, 0});
  auto* spinner = loading->AddChild<engine::Sprite>("Spinner", uistyle::kSpinner);
  spinner->SetSize({64, 64});
  spinner->SetLocalPosition({0, 50, 0});
  spinner->SetDepth(2);
  auto* spin = spinner->AddChild<engine::TweenRotation>();
  spin->from = {0, 0, 0};
  // A full turn ends at the angle it began with, so the loop shows no jump.
  spin->to = {0, 0, -360};
  spin->duration = 1.1f;
  spin->style = engine::TweenStyle::Loop;
  spin->PlayForward();
  auto* loadingText = loading->AddChild<UILabelFixedSize>("Text");
  auto* text = loadingText->AddChild<engine::Label>("Label");
  text->SetFontSize(uistyle::kTextSize);
  text->SetColor(uistyle::kCream);
  text->SetDepth(2);
  loadingText->FixedWidth = 400;
  // The key is stored directly, not through SetLocalize, so no text is looked up while the
  // template is being built.
  loadingText->localizeKey = "Loading";

  auto* download = logo->AddChild<UIDownload>("Download");
  // Same place as the loading sign, which is why Ready hides one as it shows the other.
  download->SetLocalPosition({0, -420, 0});
  auto* bar = download->AddChild<engine::ProgressBar>("Bar");
  bar->SetSize({420, 26});
  bar->SetSprites(uistyle::kBarBack, uistyle::kBarFill);
  bar->SetDepth(2);
  bar->background()->SetDepth(2);
  bar->foreground()->SetDepth(3);
  auto* barText = download->AddChild<UILabelFixedSize>("Text");
  barText->SetLocalPosition({0, -44, 0});
  auto* barLabel = barText->AddChild<engine::Label>("Label");
  barLabel->SetFontSize(uistyle::kTextSize);
  barLabel->SetColor(uistyle::kCream);
  barLabel->SetDepth(2);
  barText->FixedWidth = 420;
  download->slider = bar;
  download->label = barText;
  // The qualified call runs the base version directly, bypassing any SetActive that UIDownload may
  // define itself.
  download->SceneObject::SetActive(false);

  logo->Loading = loading;
  logo->Download = download;
  logo->SetActive(false);  // Ready shows it when the game starts
  return logo;
}

}  // namespace

void RegisterLogoTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/UI/Logo", BuildLogo);
}
