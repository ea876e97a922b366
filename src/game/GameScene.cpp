#include "game/GameScene.h"

#include "audiovisual/EffectManager.h"
#include "audiovisual/PlaySound.h"
#include "audiovisual/SoundManager.h"
#include "characters/CharacterManager.h"
#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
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
#include "ui/LanguageTables.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIDepth.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

namespace game {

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

  UIGamePlay* play = UIGamePlay::Build(engine, table);
  UIManager* ui = BuildInterfaceRoot(engine);
  ui->GamePlay = play;
  ui->Develop = engine.uiRoot().AddChild<UIDevelop>();  // drawn and touched with the interface
  ui->Subtitle = BuildSubtitle(engine.uiRoot());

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

}  // namespace game
