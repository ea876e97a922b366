#include "ui/UIManager.h"

#include <cmath>
#include <memory>

#include "audiovisual/EffectManager.h"
#include "core/GameDefine.h"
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
#include "ui/UICurrencyTopMenu.h"
#include "ui/UILogo.h"
#include "ui/UISubtitle.h"
#include "ui/UITimeTopMenu.h"

// [SECTIONS] colours · fitting · effects and camera · back key · building

namespace {

// The inks of the card designs, by the slots GetCardNumColor names: every ink
// is dark or saturated enough to read on the warm white card face.
constexpr uint32_t kCardInks[14] = {
    0x1F2430,  // 0  classic black
    0xD8343C,  // 1  classic red
    0x22355E,  // 2  royal navy
    0xC22A3A,  // 3  royal crimson
    0xE2503E,  // 4  cozy coral red
    0x34404F,  // 5  minimal slate
    0xE0453F,  // 6  minimal tomato
    0x12151C,  // 7  bold ink
    0xE3192B,  // 8  bold red
    0x3A2A20,  // 9  vintage sepia
    0xA11D33,  // 10 vintage wine
    0x3B3546,  // 11 cozy charcoal
    0x1F2430,  // 12 four-colour black
    0xD8343C,  // 13 four-colour red
};

// One felt per tableau: mid-dark, so white cards stand out on every one.
constexpr uint32_t kFelts[12] = {
    0x3E9A6B,  // tablo_01 island green
    0x2A98A2,  // tablo_02 lagoon teal
    0x3275B8,  // tablo_03 ocean blue
    0x2D3F72,  // tablo_04 night navy
    0x6C4F9E,  // tablo_05 lavender purple
    0x9A3F72,  // tablo_06 plum
    0xA83A3E,  // tablo_07 casino red
    0xC46A3A,  // tablo_08 terracotta
    0x7E8C3C,  // tablo_09 olive
    0x8A5B3D,  // tablo_10 wood brown
    0x56626F,  // tablo_11 slate grey
    0x4FA89A,  // tablo_12 sea mint
};

// The colour slots of each front design: {black, red}.
constexpr int kInkSlots[8][2] = {{0, 1}, {0, 1}, {2, 3}, {11, 4}, {5, 6}, {7, 8}, {9, 10}, {12, 13}};

}  // namespace

UIManager::UIManager() {
  for (size_t i = 0; i < CardColors.size(); ++i) CardColors[i] = engine::Color::Hex(kCardInks[i]);
  for (size_t i = 0; i < TableauColors.size(); ++i) TableauColors[i] = engine::Color::Hex(kFelts[i]);
}

// --- colours -------------------------------------------------------------------------------

engine::Color UIManager::GetCardNumColor(ECardFront _front, ECard _card) const {
  const int front = static_cast<int>(_front);
  if (front < 0 || front >= 8) return engine::Color::White();
  const ECardColor colour = GameDefine::GetCardColor(_card);
  if (colour == ECardColor::Black) return CardColors[static_cast<size_t>(kInkSlots[front][0])];
  if (colour == ECardColor::Red) return CardColors[static_cast<size_t>(kInkSlots[front][1])];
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
  if (Subtitle) Subtitle->SetLocalScale(Scale);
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
  PopUpMgr->OpenBox(text.Get("Exit_Explain"), text.Get("Yes"), text.Get("No"), [](bool yes) {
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
