#include "ui/UIManager.h"

#include <cmath>
#include <memory>

#include "audiovisual/EffectManager.h"
#include "core/GameDefine.h"
#include "core/Palette.h"
#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/UIDevelop.h"
#include "table/UIGamePlay.h"
#include "ui/EconomyPopUps.h"
#include "ui/PopNotification.h"
#include "ui/PopUp.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpGameOption.h"
#include "ui/PopUpHowToPlay.h"
#include "ui/PopUpLanguage.h"
#include "ui/PopUpAchievement.h"
#include "ui/PopUpLeaderboard.h"
#include "ui/PopUpMainOption.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpNoMoves.h"
#include "ui/PopUpStatistics.h"
#include "ui/TutorialPointer.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UILogo.h"
#include "ui/UISubtitle.h"
#include "ui/UITimeTopMenu.h"

// [SECTIONS] colours · fitting · effects and camera · back key · building

UIManager::UIManager() {
  for (size_t i = 0; i < CardColors.size(); ++i) CardColors[i] = engine::Color::Hex(palette::hex::kCardColors[i]);
  for (size_t i = 0; i < TableauColors.size(); ++i)
    TableauColors[i] = engine::Color::Hex(palette::hex::kTableauColors[i]);
}

// --- colours -------------------------------------------------------------------------------

engine::Color UIManager::GetCardNumColor(ECardFront _front, ECard _card) const {
  const int front = static_cast<int>(_front);
  if (front < 0 || front >= 8) return engine::Color::White();
  const ECardColor colour = GameDefine::GetCardColor(_card);
  if (colour == ECardColor::Black) return CardColors[static_cast<size_t>(palette::kInkSlots[front][0])];
  if (colour == ECardColor::Red) return CardColors[static_cast<size_t>(palette::kInkSlots[front][1])];
  return engine::Color::White();
}

engine::Color UIManager::GetSimbolBColor(ECardFront _front, ECard _card) const {
  const bool court = GameDefine::IsJ(_card) || GameDefine::IsQ(_card) || GameDefine::IsK(_card);
  if (court && _front != ECardFront::card_2_ && _front != ECardFront::card_5_) return engine::Color::White();
  return GetCardNumColor(_front, _card);
}

engine::Color UIManager::GetTableauColor(ECardTablo _tableau) const {
  const size_t i = static_cast<size_t>(_tableau);
  return i < TableauColors.size() ? TableauColors[i] : engine::Color::White();
}

// --- fitting ---------------------------------------------------------------------------------

void UIManager::Init() {
  if (!uiCamera) uiCamera = &engine().interfaceCamera();
  FitToScreen(engine().screenSize());
}

void UIManager::Start() {
  // The play screen and the subtitle may join after the root was created:
  // the first frame fits them too.
  FitToScreen(engine().screenSize());
}

void UIManager::FitToScreen(engine::Vec2 pixels) {
  fittedPixels_ = pixels;
  const double W = pixels.x, H = pixels.y;
  const float width = static_cast<float>(std::trunc(fDefaultHeight / H * W));
  const float height = static_cast<float>(std::trunc(fDefaultHeight / H * H));
  if (Layout) Layout->SetSize({width, height});
  const float s = ScaleFor(width);
  Scale = {s, s, 1};
  // On a wide screen the scale is 1 again, also after a resize from a narrow one.
  if (GamePlay) GamePlay->SetLocalScale(Scale);
  if (Subtitle) {
    Subtitle->SetLocalScale(Scale);
    Subtitle->FitCatcher({width / s, height / s});
  }
  // The top bars move their shown positions down by the notch: once, or a
  // later fit would move them again.
  if (!barsPrepared_ && GamePlay && (GamePlay->currency || GamePlay->time)) {
    if (GamePlay->currency) GamePlay->currency->Init(s);
    if (GamePlay->time) GamePlay->time->Init(s);
    barsPrepared_ = true;
  }
  // The toast is prepared on every screen, once (unprepared, it would show at
  // start with its tweens untimed); later fits only rescale it.
  PopNotification* toast = PopUpMgr ? PopUpMgr->noti : nullptr;
  if (toast && !toastPrepared_) {
    toast->Init();
    toastPrepared_ = true;
  } else if (toast && toast->NotiObj) {
    toast->NotiObj->SetLocalScale(Scale);
  }
}

// --- effects and camera -----------------------------------------------------------------------

void UIManager::GameCompleteEffect() {
  if (!Layout || !GameManager::IsValid()) return;
  EffectManager* fx = GameManager::instance().EffectMgr;
  if (!fx) return;
  const float half = Layout->width() / 2;
  if (Effect* left = fx->StartFx(EFx::FireCrecker, Layout, {-half, 0, 0})) left->SetLocalEulerAngles({0, 0, 0});
  if (Effect* right = fx->StartFx(EFx::FireCrecker, Layout, {half, 0, 0})) right->SetLocalEulerAngles({0, 180, 0});
}

void UIManager::Update3DCamera(engine::Vec3) {
  if (!Develop || !GameManager::IsValid()) return;
  if (MapManager* map = GameManager::instance().MapMgr) Develop->OnUpdateTarge(map->GetDevelopScreenPoint());
}

void UIManager::Update3DCamera(float _zoom) {
  if (Develop) Develop->OnUpdateCamZoom(_zoom);
}

// --- back key ----------------------------------------------------------------------------------

void UIManager::Update() {
  if (engine().screenSize() != fittedPixels_) FitToScreen(engine().screenSize());
  if (engine().input().GetKeyDown(engine::Key::Back)) OnBackKey();
}

void UIManager::OnBackKey() {
  // Without a play screen the game is still starting, as in the Initialize step.
  if (!GamePlay || GamePlay->step == EGameStep::Initialize || !PopUpMgr) return;
  if (PopUp* last = PopUpMgr->GetLastPopUp()) {
    last->Close();  // its answer callback is not called
    return;
  }
  const engine::Localization& text = engine().localization();
  // Promise a saved game only while saves reach the disk (not after a failed
  // flush, nor with a store that could not be read and so writes nothing).
  const std::string& question =
      engine().prefs().problem().empty() ? text.Get("Exit_Explain") : text.Get("Exit_Explain_NotSaved");
  PopUpMgr->OpenBox(question, text.Get("Yes"), text.Get("No"), [](bool yes) {
    // The app's way out runs the pause save before it leaves.
    if (yes) engine::Engine::Get().RequestQuit();
  });
}

// --- building ------------------------------------------------------------------------------------

UIManager* BuildInterfaceRoot(engine::Engine& engine) {
  auto ui = std::make_unique<UIManager>();
  ui->uiCamera = &engine.interfaceCamera();
  ui->Layout = ui->AddChild<engine::Widget>("Layout");
  ui->PopUpMgr = ui->AddChild<PopUpManager>("PopUpManager");
  if (auto toast = ResourcesManager::instance().LoadObject<PopNotification>("Prefabs/UI", "Toast"))
    ui->PopUpMgr->noti = toast.Instantiate(ui->PopUpMgr);
  if (auto logo = ResourcesManager::instance().LoadObject<UILogo>("Prefabs/UI", "Logo"))
    ui->Intro = logo.Instantiate(ui.get());
  UIManager* raw = ui.get();
  engine.uiRoot().Attach(std::move(ui));  // Awake registers the singleton and fits the screen
  return raw;
}

void RegisterUITemplates(engine::TemplateRegistry& registry) {
  RegisterTutorialTemplates(registry);
  RegisterBoxTemplate(registry);
  RegisterToastTemplate(registry);
  RegisterLogoTemplate(registry);
  RegisterMainOptionTemplate(registry);
  RegisterGameOptionTemplate(registry);
  RegisterLanguageTemplate(registry);
  RegisterHowToPlayTemplate(registry);
  RegisterNoMovesTemplate(registry);
  RegisterStatisticsTemplate(registry);
  RegisterEconomyPopUpTemplates(registry);
  RegisterLeaderboardTemplate(registry);
  RegisterAchievementTemplate(registry);
}
