#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Widget.h"

namespace engine::platform {

namespace {

// Above every pop-up of the game: a showing covers the whole screen.
constexpr int kPlaceholderDepth = 5'000'000;
// The game's palette (deep sea, sun, cream, ink): the placeholder promotes the game in its own look.
constexpr Color kDeep = Color::Hex(0x15657A);
constexpr Color kSun = Color::Hex(0xFFC94D);
constexpr Color kCream = Color::Hex(0xFFF7E8);
constexpr Color kInk = Color::Hex(0x2F2A3A);
constexpr Color kRed = Color::Hex(0xD8343C);

// A widget that ends the showing when a finger is lifted over it.
class CloseButton : public Sprite {
 public:
  CloseButton(LocalAdNetwork* network) : Sprite("AdClose", "ui_round"), network_(network) {}  // NOLINT
  void OnTouchRelease(const Touch&, bool over) override {
    if (over) network_->CloseShowing();
  }

 private:
  LocalAdNetwork* network_;
};

const std::string& Text(const char* key) {
  return Engine::Get().localization().Get(key);
}

Label* AddLabel(SceneObject* parent, const char* name, float size, Color color, Vec2 at, int depth) {
  auto* label = parent->AddChild<Label>(name);
  label->SetFont(FontKind::Title);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetLocalPosition({at, 0});
  label->SetDepth(depth);
  return label;
}

Sprite* AddSprite(SceneObject* parent, const char* name, const char* sprite, Vec2 size, Vec2 at, int depth) {
  auto* s = parent->AddChild<Sprite>(name, sprite);
  s->SetSize(size);
  s->SetLocalPosition({at, 0});
  s->SetDepth(depth);
  return s;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(std::string key) : SceneObject("LocalAdNetwork." + key), key_(std::move(key)) {}

LocalAdNetwork::~LocalAdNetwork() {
  if (showing_) Engine::Get().input().SetKeyTaker(nullptr);
  if (Panel* p = placeholder_.Get()) p->Destroy();
}

bool LocalAdNetwork::Setting(const char* name, bool fallback) const {
  return Engine::Get().settings().GetBool("ads." + key_ + "." + name, fallback);
}

void LocalAdNetwork::Initialize(Answer done) {
  // A network that stays silent never answers its initialisation.
  if (Setting("silentInit", false)) return;
  const bool ok = !Setting("failInit", false);
  if (ok) initialized_ = true;
  StartRoutine(ProcessAnswer(std::move(done), ok, ok ? "" : "initialisation refused", false), "ProcessAnswer");
}

void LocalAdNetwork::Load(Answer done) {
  loaded_ = false;
  // A network that is not ready stays silent: the load never finishes.
  if (!Setting("ready", true)) return;
  if (Setting("failLoad", false)) {
    StartRoutine(ProcessAnswer(std::move(done), false, "no fill", true), "ProcessAnswer");
    return;
  }
  StartRoutine(ProcessAnswer(std::move(done), true, "", true), "ProcessAnswer");
}

Routine LocalAdNetwork::ProcessAnswer(Answer done, bool ok, std::string error, bool load) {
  co_await NextFrame();
  if (load && ok) loaded_ = true;
  if (done) done(ok, error);
}

bool LocalAdNetwork::Show(AdShowEvents events) {
  if (!loaded_ || showing_) return false;
  loaded_ = false;  // one advertisement is shown once
  events_ = std::move(events);
  if (Setting("failShow", false)) {
    StartRoutine(ProcessFailShow("the video cannot be played"), "ProcessFailShow");
    return true;
  }
  BuildPlaceholder();
  // The texts follow the language of the moment.
  if (Label* title = title_.Get()) title->SetText(Text("AD_Promo_Title"));
  if (Label* promo = promo_.Get()) promo->SetText(Text("AD_Promo_Text"));
  showing_ = true;
  earned_ = false;
  remaining_ = static_cast<float>(Engine::Get().settings().GetNumber("ads.countdown", 5));
  if (remaining_ < 0) remaining_ = 0;
  shownSecond_ = -1;
  ShowCountdown();
  placeholder_.Get()->SetActive(true);
  // The showing takes the keys: the back key is its close button, the game below hears nothing.
  Engine::Get().input().SetKeyTaker([this](Key key) {
    if (key == Key::Back) CloseShowing();
  });
  Log::Infof("Advertisement ({}): showing for {} s", key_, remaining_);
  if (events_.opening) events_.opening();
  return true;
}

Routine LocalAdNetwork::ProcessFailShow(std::string message) {
  co_await NextFrame();
  AdShowEvents events = std::move(events_);
  events_ = {};
  if (events.failedToShow) events.failedToShow(message);
}

void LocalAdNetwork::CloseShowing() {
  if (showing_) EndShowing(earned_);
}

void LocalAdNetwork::Update() {
  if (!showing_) return;
  // Real time: a paused game clock must not stop (or speed up) the countdown.
  remaining_ -= Engine::Get().time().unscaledDeltaTime();
  if (remaining_ <= 0) {
    remaining_ = 0;
    earned_ = true;
    if (events_.earnedReward) events_.earnedReward(1, "reward");
    EndShowing(true);
    return;
  }
  ShowCountdown();
}

void LocalAdNetwork::ShowCountdown() {
  const int second = static_cast<int>(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (Label* label = countdown_.Get()) label->SetText(FormatText(Text("AD_Countdown"), {second}));
}

void LocalAdNetwork::EndShowing(bool completed) {
  showing_ = false;
  Engine::Get().input().SetKeyTaker(nullptr);
  if (Panel* p = placeholder_.Get()) p->SetActive(false);
  AdShowEvents events = std::move(events_);
  events_ = {};
  Log::Infof("Advertisement ({}): closed, {}", key_, completed ? "completed" : "left early");
  if (events.closed) events.closed(completed);
}

void LocalAdNetwork::BuildPlaceholder() {
  if (placeholder_.Get()) return;
  Engine& engine = Engine::Get();
  const float width = engine.interfaceCamera().logicalWidth();
  const float height = engine.interfaceCamera().logicalHeight();
  auto* panel = engine.uiRoot().AddChild<Panel>("AdPlaceholder");
  panel->SetDepth(kPlaceholderDepth);
  Sprite* back = AddSprite(panel, "Back", "white", {width + 50, height + 50}, {0, 0}, 0);
  back->SetColor(kDeep);
  back->SetCollider(true);  // the game below takes no touches while it shows
  Sprite* sea = AddSprite(panel, "Sea", "title_sea", {width + 4, height + 4}, {0, 0}, 1);
  sea->SetColor(Color{1, 1, 1, 0.6f});

  AddSprite(panel, "Logo", "ui_logo", {420, 300}, {0, 330}, 2);
  Label* title = AddLabel(panel, "Title", 46, kCream, {0, 130}, 4);
  title->SetOutline(kInk);
  title_ = title;

  // Three cards fanned out: a court of one of the game's fronts between two backs.
  Sprite* left = AddSprite(panel, "CardLeft", "card_back_05", {150, 220}, {-150, -90}, 3);
  left->SetLocalEulerAngles({0, 0, 12});
  Sprite* right = AddSprite(panel, "CardRight", "card_back_07", {150, 220}, {150, -90}, 3);
  right->SetLocalEulerAngles({0, 0, -12});
  AddSprite(panel, "CardFace", "card_5_front", {170, 250}, {0, -70}, 4);
  AddSprite(panel, "CardPicture", "card_5_heart_k", {136, 172}, {0, -90}, 5)->SetColor(kRed);

  Label* promo = AddLabel(panel, "Promo", 30, kCream, {0, -280}, 4);
  promo->SetWrapWidth(std::min(560.0f, width - 60));
  promo_ = promo;

  Sprite* pill = AddSprite(panel, "CountBack", "ui_btn_cream", {340, 76}, {0, -400}, 4);
  pill->SetColor(kSun);
  countdown_ = AddLabel(panel, "Countdown", 32, kInk, {0, -398}, 5);

  auto* close = panel->AddChild<CloseButton>(this);
  close->SetSize({84, 84});
  close->SetLocalPosition({width / 2 - 70, height / 2 - 70, 0});
  close->SetDepth(6);
  close->SetCollider(true);
  Label* cross = AddLabel(close, "X", 40, kInk, {0, 2}, 7);
  cross->SetText("X");
  placeholder_ = panel;
}

}  // namespace engine::platform
