/*
 * Builds the title screen, animates it and hands control on at the first real tap. BuildTitleScene
 * picks the language before adding the scene, because Awake reads the hint text from the tables
 * just once. Awake creates the pictures and tweens and puts both input callbacks in place; OnTouch
 * then drives the hop and, at most once, onStart. After that call the scene destroys itself.
 */
#include "game/TitleScene.h"

#include "data/BasicData.h"
#include "data/LocalDataManager.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "ui/LanguageTables.h"

namespace game {
namespace {
constexpr engine::Color kDeepSea = engine::Color::Hex(0x15657A);
constexpr engine::Color kInk = engine::Color::Hex(0x2F2A3A);
constexpr float kTapSlop = 24;  // interface units a finger may slide in a tap
}  // namespace

void BuildTitleScene(engine::Engine& engine, std::function<void()> onStart) {
  engine.SetClearColor(engine::Color::Hex(0x15657A));
  // The title speaks the player's saved language, or on a first start the one the game will choose.
  BasicData saved;
  LocalDataManager::instance().BasicData_Get(saved);
  LanguageTables::Load(engine);
  LanguageTables::Select(engine, saved.Language != ELanguage::None ? saved.Language : SystemLanguage(engine));
  engine.uiRoot().AddChild<TitleScene>()->onStart = std::move(onStart);
}

engine::Sprite* TitleScene::AddSprite(const char* sprite, engine::Vec2 position, engine::Vec2 size, int depth) {
  auto* s = AddChild<engine::Sprite>(sprite, sprite);
  s->SetLocalPosition({position});
  s->SetSize(size);
  s->SetDepth(depth);
  return s;
}

engine::Label* TitleScene::AddLabel(std::string text, engine::FontKind font, float size, engine::Vec2 position,
                                    int depth) {
  auto* l = AddChild<engine::Label>("Label");
  l->SetText(std::move(text));
  l->SetFont(font);
  l->SetFontSize(size);
  l->SetLocalPosition({position});
  l->SetDepth(depth);
  return l;
}

void TitleScene::Awake() {
  // Depths rise from back to front: sea 0, sun 1, island 2, cat 3, panel 4, names 5, button 6,
  // hint 7. A new picture needs a depth that fits this order.
  sea_ = AddSprite("title_sea", {0, 0}, {720, 1280}, 0);
  auto* sun = AddSprite("title_sun", {210, 500}, {190, 190}, 1);
  auto* spin = sun->AddChild<engine::TweenRotation>();
  // An angle of -360 looks the same as 0, so the loop can restart without a visible jump; the turn
  // runs at 6 degrees a second.
  spin->to = {0, 0, -360};
  spin->duration = 60;
  spin->style = engine::TweenStyle::Loop;
  spin->PlayForward();

  AddSprite("title_island", {0, -170}, {560, 356}, 2);
  // The cat's pivot is at its feet, on the sand, so it hops from the ground.
  cat_ = AddSprite("title_cat", {-92, -240}, {140, 168}, 3);
  cat_->SetPivot({0.5f, 0.05f});
  auto* bob = cat_->AddChild<engine::TweenPosition>();
  bob->from = {-92, -240, 0};
  bob->to = {-92, -232, 0};
  bob->duration = 1.2f;
  bob->style = engine::TweenStyle::PingPong;
  bob->curve = engine::TweenCurve::EaseInOut;
  bob->PlayForward();
  // Unlike the bob, the hop is not played here: OnTouch rewinds and plays it when a touch ends.
  hop_ = cat_->AddChild<engine::TweenScale>();
  hop_->from = {1, 1, 1};
  hop_->to = {1.15f, 1.25f, 1};
  hop_->duration = 0.4f;
  hop_->curve = engine::TweenCurve::Punch;

  auto* title = AddLabel("Solitaire Isle", engine::FontKind::Title, 92, {0, 430}, 5);
  title->SetOutline(kDeepSea);
  AddSprite("ui_panel", {0, 318}, {420, 110}, 4);
  auto* korean = AddLabel("솔리테어 아일", engine::FontKind::Title, 58, {0, 322}, 5);
  korean->SetColor(kInk);

  AddSprite("ui_button", {0, -480}, {440, 104}, 6);
  auto* hint = AddLabel(engine().localization().Get("TapToStart"), engine::FontKind::Title, 40, {0, -474}, 7);
  hint->SetOutline(engine::Color::Hex(0xC4493D));
  auto* blink = hint->AddChild<engine::TweenAlpha>();
  blink->from = 1;
  blink->to = 0.55f;
  blink->duration = 1.1f;
  blink->style = engine::TweenStyle::PingPong;
  blink->curve = engine::TweenCurve::EaseInOut;
  blink->PlayForward();

  engine().input().SetCatcher([this](const engine::Touch& t) { OnTouch(t); });
  engine().input().SetKeyListener([this](engine::Key key) {
    if (key == engine::Key::Back) engine().RequestQuit();
  });
}

void TitleScene::Update() {
  // The sea always covers the screen, whatever the window's shape.
  const float width = engine().interfaceCamera().logicalWidth();
  // Resized only when the width differs, so a changed window is followed at the next update; the
  // height stays 1280.
  if (sea_->width() != width) sea_->SetSize({width, 1280});
}

void TitleScene::OnDestroy() {
  engine().input().SetCatcher(nullptr);
  engine().input().SetKeyListener(nullptr);
}

void TitleScene::OnTouch(const engine::Touch& touch) {
  // Only the end of a touch counts, so the moves during a slide add no hops and no counts.
  if (touch.phase != engine::TouchPhase::Ended) return;
  ++tapCount_;
  engine::Log::Infof("Title tapped at ({:.0f}, {:.0f})", touch.ui.x, touch.ui.y);
  hop_->ResetToBeginning();
  hop_->PlayForward();
  // A swipe across the title is not a tap.
  const bool tap = (touch.ui - touch.pressUi).Length() <= kTapSlop;
  // A swipe has already hopped and been counted, but goes no further. Pressing at (100, 100) and
  // lifting at (110, 120) gives about 22.4, within 24, so it is a tap; lifting at (120, 120) gives
  // about 28.3 and is not. With no onStart the title stays.
  if (started_ || !onStart || !tap) return;
  started_ = true;
  // The game takes the input from here on.
  engine().input().SetCatcher(nullptr);
  engine().input().SetKeyListener(nullptr);
  onStart();
  Destroy();
}

}  // namespace game
