#include "game/TableDemoScene.h"

#include "audiovisual/EffectManager.h"
#include "audiovisual/PlaySound.h"
#include "audiovisual/SoundManager.h"
#include "core/EnumNames.h"
#include "data/LocalDataManager.h"
#include "game/GameManager.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardTablo.h"
#include "table/UIGamePlay.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpBox.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/UITimeTopMenu.h"

namespace game {

namespace {

// What the demo gives a player who has none, so that every skill can be tried.
constexpr int64_t kDemoItems = 3;

UILabelButton* AddDemoButton(engine::SceneObject* parent, const char* name, const char* key, float x, float y) {
  UILabelButton* b = BuildLabelButton(parent, name, uistyle::kButtonNo, {180, 64}, uistyle::kText);
  b->SetLocalPosition({x, y, 0});
  b->SetDepth(30000);
  b->label->FindInChildren<engine::Label>()->SetDepth(30001);
  b->label->SetLocalize(key);
  return b;
}

// The demo's play screen: the table and the two top bars, no buttons, and in
// place of the clear step the next hand.
class DemoPlayScreen : public UIGamePlay {
 public:
  engine::Routine EndPlay() override {
    // The finished hand's own celebration ends in this frame.
    co_await engine::NextFrame();
    CountFinishedHand();
    Play_NewGame();
  }
};

}  // namespace

void TableDemoScene::NewHand(bool replay) {
  replay ? gamePlay->Play_ReGame() : gamePlay->Play_NewGame();
}

void BuildTableDemoScene(engine::Engine& engine) {
  engine::TemplateRegistry& templates = engine.templates();
  RegisterCardTemplate(templates);
  RegisterTabloTemplates(templates);
  RegisterUITemplates(templates);
  RegisterEffectTemplates(templates);
  RegisterSoundTemplates(templates);
  LanguageTables::Load(engine);

  GameManager& game = GameManager::instance();
  PlayerData& player = game.playerData;
  player.LoadPlayerData();
  if (player.Language() == ELanguage::None) player.SetLanguage(SystemLanguage(engine));
  LanguageTables::Select(engine, player.Language());
  if (player.TutorialStep() < 3) player.SetTutorialStep(3);  // the demo skips the tutorial
  for (ECurrency c : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
    if (player.GetCurrency(c) == 0) player.AddCurrency(c, kDemoItems);
  // Lets a person (or a screenshot script) look at any design without the shop.
  if (auto front = EnumFromName<ECardFront>(engine.settings().GetString("tableDemo.cardFront")))
    player.SetCardFront(*front);
  if (auto back = EnumFromName<ECardBack>(engine.settings().GetString("tableDemo.cardBack"))) player.SetCardBack(*back);
  SoundManager::instance().SetPlayerData(&player);

  auto* effects = engine.root().AddChild<EffectManager>();
  game.EffectMgr = effects;

  auto* gamePlay = engine.uiRoot().AddChild<DemoPlayScreen>();
  gamePlay->time = gamePlay->AddChild<UITimeTopMenu>();
  gamePlay->currency = gamePlay->AddChild<UICurrencyTopMenu>();
  gamePlay->step = EGameStep::Play;

  auto* table = engine.uiRoot().AddChild<CardManager>();
  table->Build(engine.interfaceCamera().logicalWidth());
  game.CardMgr = table;
  gamePlay->gameBoard = table;

  UIManager* ui = BuildInterfaceRoot(engine);
  ui->GamePlay = gamePlay;

  auto* demo = engine.root().AddChild<TableDemoScene>();
  demo->table = table;
  demo->gamePlay = gamePlay;
  const float top = engine.interfaceCamera().logicalHeight() / 2 - 50;
  AddDemoButton(table, "NewHand", "Demo_NewHand", -110, top)->Init([demo] { demo->NewHand(false); });
  AddDemoButton(table, "Replay", "Demo_Replay", 110, top)->Init([demo] { demo->NewHand(true); });

  // The game manager's pause save: the hand into the player's data, then every record.
  PlayerData* data = &player;
  LocalDataManager::instance().SetGameHooks({[table, data] {
                                               table->SavePlayData();
                                               data->SavePlayerData();
                                             },
                                             {}});

  table->Init();
  table->SetActive(true);
  table->Play();
}

}  // namespace game
