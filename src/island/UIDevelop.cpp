#include "island/UIDevelop.h"

#include <algorithm>
#include <cmath>

#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/NaviRegion.h"
#include "island/WorldCamera.h"
#include "table/UIGamePlay.h"
#include "ui/TutorialManager.h"
#include "ui/UIBasicButton.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIIn3D.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace {

constexpr int kDepth = UIDevelop::kDepth;
constexpr float kFlightZoom = 4;
constexpr float kFlightTime = 0.5f;
constexpr float kPriestCastTime = 1.5f;
// A gauge value of 0.29 is 28.99999 in floats: the label must still read 29.
constexpr float kPercentSlack = 1e-4f;

MapManager* Map() {
  return GameManager::IsValid() ? GameManager::instance().MapMgr : nullptr;
}

int64_t FishBalance() {
  return GameManager::IsValid() ? GameManager::instance().playerData.GetCurrency(ECurrency::Fish) : 0;
}

const DataBase_StepData* NextStep() {
  MapManager* map = Map();
  return map ? map->GetNextStepData() : nullptr;
}

bool OnMainScreen() {
  // During a hand the table covers the button but does not catch every touch above it; with
  // the table slid away the island is in view (after the first hand there is no other way back).
  if (!UIManager::IsValid() || !UIManager::instance().GamePlay) return true;
  const EGameStep step = UIManager::instance().GamePlay->step;
  return step == EGameStep::Ready || step == EGameStep::Hide;
}

// A widget's rectangle in interface units (its corners through its transforms).
engine::Rect InterfaceRect(const engine::Widget& _w) {
  const engine::Rect r = _w.localRect();
  const engine::Vec2 lo = _w.TransformPoint({r.x, r.y}), hi = _w.TransformPoint({r.x + r.w, r.y + r.h});
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

void RefreshFishDisplay() {
  if (!UIManager::IsValid() || !UIManager::instance().GamePlay) return;
  if (UICurrencyTopMenu* currency = UIManager::instance().GamePlay->currency)
    currency->ChangeCurrency(ECurrency::Fish, true, true);
}

}  // namespace

float UIDevelop::GaugeOf(int64_t _balance, int64_t _price) {
  if (_price <= 0) return 1;  // nothing to pay: the step is as good as owned
  return static_cast<float>(static_cast<double>(std::max<int64_t>(_balance, 0)) / static_cast<double>(_price));
}

void UIDevelop::Build() {
  if (developObj) return;
  developObj = AddChild<UIIn3D>("DevelopAnchor");
  auto* glow = developObj->AddChild<engine::Sprite>("Glow", uistyle::kRoundButton);
  glow->SetSize({150, 150});
  glow->SetColor(engine::Color::Hex(0xFFE27A, 0.8f));
  glow->SetDepth(kDepth);
  effectObj = glow;
  collider = developObj->AddChild<UIBasicButton>("developObj", uistyle::kRoundButton);
  collider->SetSize({110, 110});
  collider->SetDepth(kDepth + 1);
  collider->SetCollider(true);
  collider->Init([this] { OnButtonEvent_Develop(); });
  auto* icon = collider->AddChild<engine::Sprite>("Icon", "island_develop");
  icon->SetSize({70, 70});
  icon->SetDepth(kDepth + 2);
  slider = developObj->AddChild<engine::ProgressBar>("Gauge");
  slider->SetSize({130, 22});
  slider->SetLocalPosition({0, -78, 0});
  slider->SetSprites(uistyle::kBarBack, uistyle::kBarFill);
  slider->SetDepth(kDepth + 1);
  slider->background()->SetDepth(kDepth + 1);
  slider->foreground()->SetDepth(kDepth + 2);
  label = developObj->AddChild<UILabelFixedSize>("Percent");
  label->SetLocalPosition({0, -78, 0});
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(uistyle::kTextSize - 6);
  text->SetColor(uistyle::kCream);
  text->SetOutline(uistyle::kText);
  text->SetDepth(kDepth + 3);
  label->label = text;
}

void UIDevelop::Init() {
  Build();
  StopAllRoutines();
  RemovePointer();
  developing_ = false;
  effectObj->SetActive(false);
  ShowButton(false);
  collider->SetCollider(false);
}

void UIDevelop::ShowButton(bool _show) {
  wanted_ = _show;
  RefreshShown();
}

void UIDevelop::RefreshShown() {
  if (!developObj) return;
  const bool show = wanted_ && !MeetsStartButton();
  if (developObj->activeSelf() != show) developObj->SetActive(show);
}

void UIDevelop::Update() {
  // The camera moves the button and the play screen shows or hides the start button: both any frame.
  RefreshShown();
}

bool UIDevelop::MeetsStartButton() const {
  const UIGamePlay* play = UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
  const auto* start = play ? dynamic_cast<const engine::Widget*>(play->Btn_Start) : nullptr;
  if (!start || !start->activeInHierarchy() || !developObj) return false;
  const engine::Rect a = InterfaceRect(*start);
  const auto* glow = dynamic_cast<const engine::Widget*>(effectObj);
  for (const engine::Widget* part :
       {static_cast<const engine::Widget*>(collider), static_cast<const engine::Widget*>(slider), glow}) {
    if (!part || (part == glow && !glow->activeSelf())) continue;
    const engine::Rect b = InterfaceRect(*part);
    if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) return true;
  }
  return false;
}

bool UIDevelop::IsShown() const {
  return developObj && developObj->activeInHierarchy();
}
bool UIDevelop::IsClickable() const {
  return collider && collider->hasCollider();
}
float UIDevelop::GaugeValue() const {
  return slider ? slider->value() : 0;
}
std::string UIDevelop::LabelText() const {
  return label ? label->text() : std::string();
}

void UIDevelop::ActiveDevelop(engine::Vec3 _target) {
  Build();
  if (const DataBase_StepData* next = NextStep()) {
    GaugeSet(GaugeOf(FishBalance(), next->price));
    ShowButton(true);
  } else {
    ShowButton(false);
  }
  developObj->UpdateTarget(_target);
}

bool UIDevelop::GaugeSet(float _fPercent) {
  Build();
  if (_fPercent >= 1) {
    slider->SetValue(1);
    EnableClick();
    return false;
  }
  slider->SetValue(_fPercent);
  const int percent = std::max(0, static_cast<int>(_fPercent * 100 + kPercentSlack));
  if (percent != shownPercent_ || label->text().empty()) {
    shownPercent_ = percent;
    label->SetText(std::to_string(percent) + "%");
  }
  return true;
}

void UIDevelop::ChangeGauge() {
  Build();
  StopRoutine(gaugeRoutine_);
  gaugeRoutine_ = StartRoutine(ProcessGauge(), "ProcessGauge");
}

void UIDevelop::EnableClick() {
  // While a development runs the button stays off; the routine's end looks at the gauge again.
  if (developing_) return;
  if (!collider->hasCollider() && GameManager::IsValid() && GameManager::instance().playerData.TutorialStep() == 3)
    StartRoutine(ProcessBuildingTutorial(), "ProcessBuildingTutorial");
  label->SetText("");
  shownPercent_ = -1;
  effectObj->SetActive(true);
  collider->SetCollider(true);
}

void UIDevelop::DisableClick() {
  collider->SetCollider(false);
  effectObj->SetActive(false);
}

void UIDevelop::OnButtonEvent_Develop() {
  if (developing_ || !IsClickable() || !OnMainScreen()) return;
  DisableClick();
  developing_ = true;
  StartRoutine(ProcessDevelop(), "ProcessDevelop");
}

void UIDevelop::NeedUpdate() {
  ShowButton(false);
}

void UIDevelop::OnUpdateTarge(engine::Vec3 _target) {
  if (developObj) developObj->UpdateTarget(_target);
}

void UIDevelop::OnUpdateCamZoom(float _zoom) {
  if (developObj) developObj->UpdateScale(_zoom);
}

// --- routines ---------------------------------------------------------------------------------

engine::Routine UIDevelop::ProcessGauge() {
  // 1. Nothing left to develop.
  const DataBase_StepData* next = NextStep();
  if (!next) {
    NeedUpdate();
    co_return;
  }
  // 2. From the gauge's value to the balance's share of the price; a fall is shown at once.
  const float start = GaugeValue();
  const float goal = GaugeOf(FishBalance(), next->price);
  if (goal - start <= 0) {
    GaugeSet(goal);
    co_return;
  }
  // 3. Run there over gaugeUpdateTime, stopping once the gauge is full.
  float elapsed = 0;
  while (elapsed < gaugeUpdateTime) {
    elapsed += engine().time().deltaTime();
    if (!GaugeSet(start + std::min(elapsed / gaugeUpdateTime, 1.0f) * (goal - start))) break;
    co_await engine::NextFrame();
  }
  // 4. The exact value.
  GaugeSet(goal);
}

engine::Routine UIDevelop::ProcessDevelop() {
  GameManager& game = GameManager::instance();
  MapManager* map = Map();
  // 1. Nothing left to develop.
  const DataBase_StepData* next = NextStep();
  if (!map || !next) {
    NeedUpdate();
    developing_ = false;
    co_return;
  }
  // 2. The priest's cast.
  MapManager::PriestCasting(kPriestCastTime);
  // 3. Pay, and raise the step in the same frame: no save can hold the one without the other.
  const int64_t price = next->price;
  if (!game.playerData.UseCurrecny(ECurrency::Fish, price)) {
    GameDefine::Log(EDebugType::Warning,
                    "Develop: " + std::to_string(FishBalance()) + " fish do not pay " + std::to_string(price));
    co_await engine::NextFrame();
    developing_ = false;  // the button stays off until the gauge is next found full
    co_return;
  }
  const int step = game.playerData.CurrentLandStep() + 1;
  game.playerData.SetCurrentLandStep(step);
  // Saved at once unless a won hand's pay-out holds saves back; its own save then writes both.
  if (game.CanSave()) {
    game.PauseSave();
    engine().prefs().Flush();
  }
  GameDefine::Logf(EDebugType::Normal, "Develop: step {} for {} fish", step, price);
  // 4. The fish display.
  RefreshFishDisplay();
  // 5. Open what the step brings; a new region gets the sound, the flight and the fireworks.
  if (NaviRegion* region = map->Open(step)) {
    SoundManager::instance().PlaySfx(ESound_FX::Building);
    if (game.WorldCam) game.WorldCam->CameraAniMove(region->position(), kFlightZoom, kFlightTime);
    if (UIManager::IsValid()) UIManager::instance().GameCompleteEffect();
  }
  // 6.-7. Let the flight land, then bound the camera by what is open now.
  co_await engine::WaitSeconds(kFlightTime);
  map->RefreshCameraRect();
  // 8. The gauge from empty towards the following step's price.
  GaugeSet(0);
  co_await StartRoutine(ProcessGauge(), "ProcessGauge");
  // 9. The priest's lines for the step.
  if (TutorialManager* tutorial = game.TutorialMgr; tutorial && tutorial->activeInHierarchy())
    co_await tutorial->StartRoutine(tutorial->ProcessCheckSubtitle(step), "ProcessCheckSubtitle");
  // 10. New cats up to the new limit.
  map->RequestPotal();
  // 11. Every third step asks for a review, until the player has gone to the store page.
  if (step != 0 && step % 3 == 0 && !game.playerData.LoginData().Review) game.RequestReview(false);
  // 12.
  co_await engine::NextFrame();
  developing_ = false;
  if (NextStep() && GaugeValue() >= 1) EnableClick();
}

engine::Routine UIDevelop::ProcessBuildingTutorial() {
  TutorialManager* tutorial = GameManager::IsValid() ? GameManager::instance().TutorialMgr : nullptr;
  if (tutorial && tutorial->activeInHierarchy())
    co_await tutorial->StartRoutine(tutorial->ProcessTutorial_Building(), "ProcessTutorial_Building");
  // The hand stays on the button until it is pressed.
  auto hand = ResourcesManager::instance().LoadObject<engine::SceneObject>(TutorialManager::kPrefabFolder,
                                                                           TutorialManager::prefabs[2]);
  pointer = hand ? hand.Instantiate(collider) : nullptr;
  while (IsClickable()) co_await engine::NextFrame();
  RemovePointer();
}

void UIDevelop::RemovePointer() {
  if (!pointer) return;
  pointer->Destroy();
  pointer = nullptr;
}
