#include "game/GameScene.h"

#include "audiovisual/EffectManager.h"
#include "audiovisual/PlaySound.h"
#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "engine/Tween.h"
#include "engine/platform/LocalGameServices.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/IslandArt.h"
#include "island/MapManager.h"
#include "island/Potal.h"
#include "island/UIDevelop.h"
#include "island/WorldCamera.h"
#include "services/PurchaseManager.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardTablo.h"
#include "table/UIGamePlay.h"
#include "table/UISkillGroup.h"
#include "table/UiAddPoint.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIButtonGroup.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIDepth.h"
#include "ui/UIExtendButton.h"
#include "ui/UIGameClear.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/UIStyle.h"
#include "ui/UITimeTopMenu.h"

namespace app {

namespace {

UILabelFixedSize* AddText(engine::SceneObject* parent, const char* name, float size, engine::Color color,
                          engine::Vec2 position, int depth) {
  auto* label = parent->AddChild<UILabelFixedSize>(name);
  label->SetLocalPosition({position, 0});
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetDepth(depth);
  return label;
}

UILabelButton* AddButton(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                         engine::Vec2 position, int depth, const char* localize) {
  UILabelButton* b = BuildLabelButton(parent, name, sprite, size, uistyle::kText);
  b->SetLocalPosition({position, 0});
  b->SetDepth(depth);
  b->label->FindInChildren<engine::Label>()->SetDepth(depth + 1);
  if (localize) b->label->SetLocalize(localize);
  return b;
}

engine::Sprite* AddSprite(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                          engine::Vec2 position, int depth) {
  auto* s = parent->AddChild<engine::Sprite>(name, sprite);
  s->SetSize(size);
  s->SetLocalPosition({position, 0});
  s->SetDepth(depth);
  return s;
}

UICurrency* AddCurrency(UICurrencyTopMenu* bar, const char* name, ECurrency currency, const char* icon, float x) {
  auto* display = bar->AddChild<UICurrency>(name);
  display->currency = currency;
  display->SetLocalPosition({x, 0, 0});
  AddSprite(display, "Back", "menu_pill", {180, 64}, {0, 0}, 1);
  AddSprite(display, "Icon", icon, {56, 56}, {-60, 0}, 3);
  display->label = AddText(display, "Count", uistyle::kButtonSize, uistyle::kInk, {24, 2}, 4);
  display->label->FixedWidth = 116;
  auto* punch = display->AddChild<engine::TweenScale>();
  punch->from = {1, 1, 1};
  punch->to = {1.15f, 1.15f, 1};
  punch->duration = 0.25f;
  punch->curve = engine::TweenCurve::Punch;
  display->fxTweens.push_back(punch);
  return display;
}

void BuildTopBars(UIGamePlay* play, engine::Panel* screen, float top, float width) {
  auto* currency = screen->AddChild<UICurrencyTopMenu>();
  currency->TweenPositions = {{0, top + 150, 0}, {0, top - 50, 0}};
  // Across the top, at least 640 units: fish, hearts, the extend button (BuildPlayScreen), the timer.
  currency->fish = AddCurrency(currency, "fish", ECurrency::Fish, "menu_fish", -width / 2 + 100);
  currency->heart = AddCurrency(currency, "heart", ECurrency::Heart, "menu_heart", -width / 2 + 290);
  play->currency = currency;

  auto* time = screen->AddChild<UITimeTopMenu>();
  time->TweenPositions = {{0, top + 150, 0}, {0, top - 50, 0}};
  AddSprite(time, "Back", "menu_pill", {150, 64}, {width / 2 - 87, 0}, 1);
  time->timeLabel = AddText(time, "timeLabel", uistyle::kButtonSize, uistyle::kInk, {width / 2 - 87, 2}, 4);
  time->timeLabel->SetText("00:00");
  play->time = time;
}

void BuildMenu(UIGamePlay* play, engine::Panel* screen, float bottom, float width) {
  auto* menu = screen->AddChild<UIMenu>();
  menu->SetDepth(UIDepth::Menu);
  menu->TweenPositions = {engine::Vec3{0, bottom - 200, 0}, engine::Vec3{0, bottom + 80, 0},
                          engine::Vec3{0, bottom + 80, 0}, engine::Vec3{0, bottom - 200, 0},
                          engine::Vec3{0, bottom - 200, 0}};
  menu->Duration = 0.4f;
  AddSprite(menu, "Back", "menu_bottom", {width, 170}, {0, 0}, 0);
  auto* area = menu->AddChild<UIMenuCollider>(menu);
  area->SetSize({width, 170});
  area->SetDepth(100);
  menu->collider = area;

  auto* group = menu->AddChild<UIButtonGroup>("btnGroup");
  group->StepPos = {engine::Vec3{0, 0, 0}, engine::Vec3{0, 0, 0}};
  struct Entry {
    const char* name;
    const char* icon;
    void (UIButtonGroup::*handler)();
  };
  const Entry entries[] = {{"Option", "menu_btn_option", &UIButtonGroup::OnClick_MainOption},
                           {"Card", "menu_btn_card", &UIButtonGroup::OnClick_Card},
                           {"Shop", "menu_btn_shop", &UIButtonGroup::OnClick_Shop},
                           {"Cat", "menu_btn_cat", &UIButtonGroup::OnClick_Cat},
                           {"Island", "menu_btn_island", &UIButtonGroup::OnClick_Island}};
  const float step = std::min(130.0f, (width - 40) / 5);
  for (int i = 0; i < 5; ++i) {
    auto* b = group->AddChild<UIBasicButton>(entries[i].name, entries[i].icon);
    b->SetSize({110, 110});
    b->SetLocalPosition({(static_cast<float>(i) - 2) * step, 0, 0});
    b->SetDepth(10);
    b->Init([group, h = entries[i].handler] { (group->*h)(); });
  }
  play->menu = menu;
  play->btnGroup = group;
}

UiAddPoint* AddRow(engine::SceneObject* panel, const char* name, float y, bool withHeart) {
  auto* row = panel->AddChild<UiAddPoint>(name);
  row->SetLocalPosition({0, y, 0});
  row->title = AddText(row, "title", uistyle::kTextSize, uistyle::kInk, {-110, 0}, 4);
  row->title->FixedWidth = 300;
  AddSprite(row, "fishIcon", "menu_fish", {36, 36}, {90, 0}, 4);
  row->point = AddText(row, "point", uistyle::kTextSize, uistyle::kInk, {150, 0}, 4);
  if (withHeart) {
    AddSprite(row, "heartIcon", "menu_heart", {36, 36}, {200, 0}, 4);
    row->heart = AddText(row, "heart", uistyle::kTextSize, uistyle::kInk, {245, 0}, 4);
  }
  return row;
}

void BuildGameClear(UIGamePlay* play, engine::Panel* screen) {
  auto* clear = screen->AddChild<UIGameClear>("gameClear");
  clear->SetDepth(UIDepth::GameClear);
  AddSprite(clear, "Frame", "menu_clear_panel", {600, 720}, {0, 40}, 0);
  clear->headline = AddText(clear, "headline", 40, uistyle::kDeepSea, {0, 308}, 4);
  clear->headline->FixedWidth = 520;
  AddSprite(clear, "fishIcon", "menu_fish", {64, 64}, {-170, 238}, 4);
  clear->totalFishPoint = AddText(clear, "totalFishPoint", uistyle::kTitleSize, uistyle::kInk, {-80, 238}, 4);
  AddSprite(clear, "heartIcon", "menu_heart", {64, 64}, {70, 238}, 4);
  clear->totalHeartPoint = AddText(clear, "totalHeartPoint", uistyle::kTitleSize, uistyle::kInk, {160, 238}, 4);
  for (auto [fx, label] : {std::pair{&clear->fxTotalFishPoint, clear->totalFishPoint},
                           std::pair{&clear->fxTotalHeartPoint, clear->totalHeartPoint}}) {
    auto* punch = label->AddChild<engine::TweenScale>();
    punch->from = {1, 1, 1};
    punch->to = {1.2f, 1.2f, 1};
    punch->duration = 0.3f;
    punch->curve = engine::TweenCurve::Punch;
    *fx = punch;
  }
  const char* rows[] = {"Time", "Collect", "ThreeCard", "Wins"};
  for (int i = 0; i < 4; ++i) clear->AddPoints[i] = AddRow(clear, rows[i], 140 - 80.0f * i, i == 3);

  auto* buttons = clear->AddChild<engine::SceneObject>("Buttons");
  buttons->SetLocalPosition({0, -220, 0});
  clear->adBtn = AddButton(buttons, "adBtn", uistyle::kButtonSea, {240, 90}, {-140, 0}, 10, nullptr);
  clear->adColor = AddSprite(clear->adBtn, "adColor", "circle", {24, 24}, {-95, 0}, 12);
  auto* entrance = clear->adBtn->AddChild<engine::TweenScale>();
  entrance->from = {0.2f, 0.2f, 1};
  entrance->to = {1, 1, 1};
  entrance->duration = 0.3f;
  entrance->curve = engine::TweenCurve::EaseOut;
  clear->fxAdBtn = entrance;
  clear->adBtn->Init([clear] { clear->OnClick_AD(); });
  clear->okBtn = AddButton(buttons, "okBtn", uistyle::kButtonYes, {240, 90}, {140, 0}, 10, "Confirm");
  clear->okBtn->Init([clear] { clear->OnClick_OK(); });
  clear->SetActive(false);
  play->gameClear = clear;
}

UIGamePlay* BuildPlayScreen(engine::Engine& engine, CardManager* table) {
  // The interface root scales the play screen down on a narrow screen: lay it
  // out for the width and height it has before that scale, so it fills the
  // screen once scaled.
  const float scale = UIManager::ScaleFor(engine.interfaceCamera().logicalWidth());
  const float width = engine.interfaceCamera().logicalWidth() / scale;
  const float top = engine.interfaceCamera().logicalHeight() / 2 / scale;
  auto* play = engine.uiRoot().AddChild<UIGamePlay>();
  play->gameBoard = table;
  auto* screen = play->AddChild<engine::Panel>("Screen");
  screen->SetDepth(UIDepth::PlayScreen);

  BuildTopBars(play, screen, top, width);
  BuildMenu(play, screen, -top, width);

  auto* start = screen->AddChild<UIBasicButton>("Btn_Start", "menu_start");
  start->SetSize({300, 120});
  start->SetLocalPosition({0, -top + 330, 0});
  start->SetDepth(20);
  start->Init([play] { play->OnBtnEvent_StartPlay(); });
  start->SetActive(false);
  play->Btn_Start = start;

  auto* extend = screen->AddChild<UIExtendButton>("extendBtn", "menu_extend");
  extend->SetSize({76, 76});
  // In the row of the top bars, which clear the notch of a narrow screen (UITopMenu::Init).
  const float notch = scale < 1 ? GameDefine::NotchSize / scale : 0;
  extend->SetLocalPosition({width / 2 - 210, top - 50 - notch, 0});
  extend->SetDepth(20);
  extend->background = extend;
  extend->directionImg = AddSprite(extend, "direction", uistyle::kArrow, {36, 36}, {0, 0}, 21);
  extend->Init([play] { play->OnBtnEvent_Extend(); });
  play->extendBtn = extend;

  BuildGameClear(play, screen);
  return play;
}

}  // namespace

void GameScene::Start() {
  GameManager::instance().StartGame();
}

void GameScene::Update() {
  // An unreadable store or a failing disk: the game plays on and says so once,
  // and again should saving fail anew after it had recovered.
  if (engine().prefs().problem().empty()) {
    saveNoticeShown_ = false;
    return;
  }
  if (saveNoticeShown_ || !GameManager::instance().load || !UIManager::IsValid()) return;
  PopUpManager* popUps = UIManager::instance().PopUpMgr;
  if (!popUps) return;
  saveNoticeShown_ = true;
  popUps->PopNoti(engine().localization().Get("SaveUnavailable"));
}

void BuildGameScene(engine::Engine& engine) {
  engine::TemplateRegistry& templates = engine.templates();
  RegisterCardTemplate(templates);
  RegisterTabloTemplates(templates);
  RegisterUITemplates(templates);
  RegisterEffectTemplates(templates);
  RegisterSoundTemplates(templates);
  LanguageTables::Load(engine);
  engine.SetClearColor(IslandArt::kSeaColor);

  RegisterLandTemplates(templates);

  GameManager& game = GameManager::instance();
  PlayerData& player = game.playerData;
  SoundManager::instance().SetPlayerData(&player);
  engine::SceneObject& root = engine.root();
  game.EffectMgr = root.AddChild<EffectManager>();
  game.CharMgr = root.AddChild<CharacterManager>();
  // The island is drawn by the world camera, behind the interface; the map lives under the world.
  game.MapMgr = engine.worldRoot().AddChild<MapManager>();
  game.WorldCam = root.AddChild<WorldCamera>();
  game.InputMgr = root.AddChild<InputManager>();
  game.InputMgr->worldCam = game.WorldCam;
  game.PurchaseMgr = root.AddChild<PurchaseManager>();
  // The portal comes with the land (MapManager sets LandPotal when it loads one).
  game.TutorialMgr = root.AddChild<TutorialManager>();

  auto* table = engine.uiRoot().AddChild<CardManager>();
  table->SetDepth(UIDepth::Table);
  table->Build(engine.interfaceCamera().logicalWidth());
  game.CardMgr = table;
  // Scripts and the dump name the skill buttons after their items.
  for (UISkillButton* b : table->skillGroup->skills)
    b->SetName(std::string(EnumName(GameDefine::GetCurrencyIDFromCardSkill(b->skill))));
  // Until the start-up shows it, the table is not on the screen.
  static_cast<engine::SceneObject*>(table)->SetActive(false);

  UIGamePlay* play = BuildPlayScreen(engine, table);
  UIManager* ui = BuildInterfaceRoot(engine);
  ui->GamePlay = play;
  ui->Develop = engine.uiRoot().AddChild<UIDevelop>();  // drawn and touched with the interface

  // Captured objects, not instance(): the quit save runs after the singletons let go.
  GameManager* manager = &game;
  PlayerData* data = &player;
  player.SetHooks({[](EPopUp popup) {
                     if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
                       UIManager::instance().PopUpMgr->OpenPopUp(popup);
                   },
                   [table] { table->RefreshSkillCount(); }, game.LoginSystem.get()});
  LocalDataManager::instance().SetGameHooks({[manager] { manager->PauseSave(); }, [data] { data->CheckDailyReward(); },
                                             [manager] { return manager->CanSave(); }});
  // The game services' own screens are the game's pop-ups.
  game.LoginSystem->Services().SetScreenPresenter([](engine::platform::ServiceScreen screen) {
    if (!UIManager::IsValid() || !UIManager::instance().PopUpMgr) return;
    UIManager::instance().PopUpMgr->OpenPopUp(
        screen == engine::platform::ServiceScreen::Leaderboards ? EPopUp::Leaderboard : EPopUp::Achievement);
  });
  root.AddChild<GameScene>();
}

}  // namespace app
