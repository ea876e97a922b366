#include "ui/TutorialManager.h"

#include "audiovisual/EffectManager.h"
#include "characters/CharacterManager.h"
#include "characters/NormalCat.h"
#include "characters/Priest.h"
#include "characters/TutorialCat.h"
#include "core/GameDefine.h"
#include "core/ResourcesManager.h"
#include "data/DataBase_Cat.h"
#include "data/DataBase_Step.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/PreferenceStore.h"
#include "game/GameManager.h"
#include "island/InputManager.h"
#include "island/MapManager.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"
#include "island/TouchObserver.h"
#include "island/WorldCamera.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/TutorialPointer.h"
#include "ui/UIExtendButton.h"
#include "ui/UIManager.h"
#include "ui/UISubtitle.h"

// [SECTIONS] helpers · the scenes · the priest's lines · touches · pointers

namespace {

constexpr float kCameraTime = 1;
constexpr float kOpeningZoom = 2;
constexpr float kLandZoom = 3;
constexpr float kCatZoom = 1;
// The heart scene looks at the middle of the cat, its heart's speech box and the pointer over it, so the
// pointer stays clear of the currency bar on a tall screen.
constexpr engine::Vec3 kHeartSceneLift{0, 0.35f, 0};
constexpr float kPopDustWait = 1;

GameManager& Game() {
  return GameManager::instance();
}

UIGamePlay* GamePlay() {
  return UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
}

void MoveCamera(engine::Vec3 _goal, float _zoom) {
  if (WorldCamera* cam = Game().WorldCam) cam->CameraAniMove(_goal, _zoom, kCameraTime);
}

}  // namespace

// --- helpers --------------------------------------------------------------------------------------

void TutorialManager::OnEnable() {
  Catfilter = InputManager::kCatLayer;
}

UISubtitle* TutorialManager::Subtitle() const {
  return UIManager::IsValid() ? UIManager::instance().Subtitle : nullptr;
}

void TutorialManager::StartBox(EPriestImg _img) {
  UISubtitle* box = Subtitle();
  if (!box) return;
  box->ReadyToPlay();
  box->ChangeImg(_img);
  box->ImgTweenPlay();
}

engine::Routine TutorialManager::Line(std::string_view _key) {
  UISubtitle* box = Subtitle();
  if (!box) co_return;
  co_await box->StartRoutine(box->PrientText(engine().localization().Get(_key)), "PrientText");
}

void TutorialManager::SetStep(int _step) {
  GameManager& game = Game();
  game.playerData.SetTutorialStep(_step);
  GameDefine::Log(EDebugType::Normal, "Tutorial: step " + std::to_string(_step));
  // Stored at once, so a crash right after a scene never plays it again; while a won
  // hand's pay-out holds saves back, that pay-out's own save writes the step.
  if (game.CanSave()) {
    game.PauseSave();
    engine().prefs().Flush();
  }
}

engine::Vec3 TutorialManager::FindStartPos() const {
  MapManager* map = Game().MapMgr;
  if (!map) return {};
  const std::vector<NaviRegion*> regions = map->OpenRegionList();
  if (regions.empty()) return {};
  // Out in the first region's water, where no node would catch a drop on the spot.
  for (SwimNode* water : regions.front()->swimNodes) {
    for (float f = 0; f <= 0.45f; f += 0.05f) {
      for (float side : {1.0f, -1.0f}) {
        const engine::Vec3 p = water->position() + engine::Vec3{side * f * water->size.x, 0, 0};
        bool dry = false;
        for (NaviRegion* r : regions) dry = dry || r->GetOnNode(p);
        if (!dry) return p;
      }
    }
  }
  GameDefine::Log(EDebugType::Warning, "Tutorial: the first region has no open water for the cat");
  return regions.front()->position();
}

// --- the scenes -----------------------------------------------------------------------------------

engine::Routine TutorialManager::ProcessTutorial_First() {
  const SceneMark mark(this);
  GameManager& game = Game();
  CharacterManager* characters = game.CharMgr;
  MapManager* map = game.MapMgr;
  // 1. The view on the water, and the cat swimming in it. The start-up laid the table out
  //    for a hand; the first hand comes at the end of this scene.
  if (game.CardMgr) game.CardMgr->SetActive(false);
  startPos = FindStartPos();
  CamPos = {startPos};
  MoveCamera(CamPos[0], kOpeningZoom);
  auto cat = ResourcesManager::instance().LoadObject<TutorialCat>(kPrefabFolder, prefabs[0]);
  tutorialCat = cat ? cat.Instantiate(characters ? characters->world : this) : nullptr;
  if (tutorialCat) {
    tutorialCat->manager = characters;
    // It wears the looks of the cat table's first cat (a cat of the island, not yet one of its own).
    if (const DataBase_Cat* table = characters ? characters->Table() : nullptr; table && !table->normalArray.empty())
      tutorialCat->TakeLooks(table->normalArray.front());
    tutorialCat->SetPosition(startPos);
    if (tutorialCat->collider) tutorialCat->collider->SetLayer(Catfilter);
    tutorialCat->Init();
  }
  // 2.
  StartBox(EPriestImg::sad);
  co_await Line("Tutorial_1_1");
  // 3. The player's turn: drag the cat out.
  if (UISubtitle* box = Subtitle()) box->End();
  ShowPointer(1, &engine().uiRoot());
  UpdateDragPointer();
  SetTouchEvent();
  // 4. Until it lands; a drop in the water sends it back to swim.
  while (tutorialCat && !tutorialCat->IsDragComplete()) {
    UpdateDragPointer();
    co_await engine::NextFrame();
  }
  RemovePointer();
  if (map && !map->OpenRegionList().empty()) MoveCamera(map->OpenRegionList().front()->position(), kLandZoom);
  // 5. It runs to the priest's place.
  co_await engine::WaitUntil([this] { return !tutorialCat || tutorialCat->IsDone(); });
  // 6.
  StartBox(EPriestImg::normal);
  co_await Line("Tutorial_1_2");
  co_await Line("Tutorial_1_3");
  if (UISubtitle* box = Subtitle()) box->ChangeImg(EPriestImg::happy);
  co_await Line("Tutorial_1_4");
  co_await Line("Tutorial_1_5");
  if (UISubtitle* box = Subtitle()) box->ChangeImg(EPriestImg::normal);
  co_await Line("Tutorial_1_6");
  // 7. The cat makes way for the priest.
  if (UISubtitle* box = Subtitle()) box->End();
  RemoveTutorialCat();
  if (characters) {
    characters->CreatePriest(0);
    if (characters->priest && game.EffectMgr) game.EffectMgr->StartFx(EFx::PopDust, characters->priest->position());
  }
  co_await engine::WaitSeconds(kPopDustWait);
  // 8. The guide.
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr) {
    PopUpManager* popUps = UIManager::instance().PopUpMgr;
    popUps->OpenPopUp(EPopUp::HowToPlay);
    co_await engine::WaitUntil([popUps] { return !popUps->IsOpen(EPopUp::HowToPlay); });
  }
  // 9. The island's own touches, the skill items and the tutorial hand.
  if (game.InputMgr) game.InputMgr->SetTouchEvent();
  PlayerData& player = game.playerData;
  for (ECurrency skill : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
    player.AddCurrency(skill, kFirstSkillItems);
  SetStep(1);
  if (game.CardMgr) game.CardMgr->RefreshSkillCount();
  if (UIGamePlay* gamePlay = GamePlay()) co_await gamePlay->StartRoutine(gamePlay->TutorialPlay(), "TutorialPlay");
}

engine::Routine TutorialManager::ProcessTutorial_Skill() {
  const SceneMark mark(this);
  UISubtitle* box = Subtitle();
  // 1.
  StartBox(EPriestImg::normal);
  co_await Line("Tutorial_2_1");
  // 2.-4. The three skills, each with its icon.
  if (box) {
    box->ChangeImg(EPriestImg::think);
    box->SetSkillIcon(ECardSkill::BottomDeal);
  }
  co_await Line("Tutorial_2_2");
  if (box) box->SetSkillIcon(ECardSkill::Shuffle);
  co_await Line("Tutorial_2_3");
  if (box) box->SetSkillIcon(ECardSkill::Revert);
  co_await Line("Tutorial_2_4");
  // 5.
  if (box) {
    box->ChangeImg(EPriestImg::happy);
    box->EndSkillIcon();
  }
  co_await Line("Tutorial_2_5");
  co_await Line("Tutorial_2_6");
  // 6.
  if (box) box->End();
  SetStep(3);
  if (CardManager* table = Game().CardMgr) table->RefreshSkillCount();
  co_await engine::NextFrame();
}

engine::Routine TutorialManager::ProcessTutorial_Building() {
  const SceneMark mark(this);
  StartBox(EPriestImg::normal);
  co_await Line("Tutorial_3_1");
  if (UISubtitle* box = Subtitle()) box->End();
  SetStep(4);
  co_await engine::NextFrame();
}

engine::Routine TutorialManager::ProcessTutorial_Potal() {
  const SceneMark mark(this);
  StartBox(EPriestImg::fright);
  co_await Line("Tutorial_4_1");
  if (UISubtitle* box = Subtitle()) box->ChangeImg(EPriestImg::happy);
  co_await Line("Tutorial_4_2");
  if (UISubtitle* box = Subtitle()) box->End();
  SetStep(5);
}

engine::Routine TutorialManager::ProcessTutorial_Cat(NormalCat* _cat) {
  SceneMark mark(this);
  if (!_cat) co_return;
  // 1. Let it arrive.
  co_await engine::WaitUntil([_cat] { return _cat->state != EState::Moving; });
  // 2.
  StartBox(EPriestImg::normal);
  co_await Line("Tutorial_4_3");
  if (UISubtitle* box = Subtitle()) box->End();
  // 3. A heart for the player to take.
  MoveCamera(_cat->position() + kHeartSceneLift, kCatZoom);
  if (CharacterManager* characters = Game().CharMgr) characters->SetForceFreeHeart(_cat);
  ShowPointer(3, _cat);
  // 4. Until the player has touched the cat for it.
  co_await engine::WaitUntil([_cat] { return !_cat->HasHeart(); });
  // 5.
  SetStep(6);
  RemovePointer();
  // 6.
  StartBox(EPriestImg::happy);
  co_await Line("Tutorial_4_4");
  if (UISubtitle* box = Subtitle()) box->ChangeImg(EPriestImg::normal);
  co_await Line("Tutorial_4_5");
  if (UISubtitle* box = Subtitle()) box->End();
  // 7. The menu scene counts itself once the player is at the table.
  mark.End();
  co_await StartRoutine(ProcessTutorial_Menu(), "ProcessTutorial_Menu");
  co_await engine::NextFrame();
}

engine::Routine TutorialManager::ProcessTutorial_Menu() {
  UIGamePlay* gamePlay = GamePlay();
  if (!gamePlay) co_return;
  // 1. On the table, the hand shows the extend button. Until the player starts a hand
  //    nothing of the scene is on the screen.
  co_await engine::WaitUntil([gamePlay] { return gamePlay->step == EGameStep::Play; });
  const SceneMark mark(this);
  ShowPointer(4, gamePlay->extendBtn);
  // 2. Until the table is slid away.
  co_await engine::WaitUntil([gamePlay] { return gamePlay->step == EGameStep::Hide; });
  RemovePointer();
  // 3.
  StartBox(EPriestImg::happy);
  co_await Line("Tutorial_5_1");
  if (UISubtitle* box = Subtitle()) box->ChangeImg(EPriestImg::normal);
  co_await Line("Tutorial_5_2");
  co_await Line("Tutorial_5_3");
  if (UISubtitle* box = Subtitle()) box->End();
  // 4.
  SetStep(7);
  co_await engine::NextFrame();
}

// --- the priest's lines --------------------------------------------------------------------------

engine::Routine TutorialManager::ProcessCheckSubtitle(int _gameStep) {
  const SceneMark mark(this);
  // 1. Only a step with lines.
  MapManager* map = Game().MapMgr;
  const DataBase_StepData* record = map ? map->GetStepData(_gameStep) : nullptr;
  UISubtitle* box = Subtitle();
  if (!record || record->Subtitles().empty() || !box) co_return;
  // 2.
  box->ReadyToPlay();
  box->ImgTweenPlay();
  // 3. The step's record is looked up again for each line: a reload during the lines may replace the table.
  for (size_t i = 0;; ++i) {
    map = Game().MapMgr;
    record = map ? map->GetStepData(_gameStep) : nullptr;
    if (!record || i >= record->Subtitles().size()) break;
    box->ChangeImg(record->Subtitles()[i]);
    const std::string key = DataBase_Step::SubtitleKey(_gameStep, static_cast<int>(i + 1));
    co_await box->StartRoutine(box->PrientText(engine().localization().Get(key)), "PrientText");
  }
  // 4.
  box->End();
}

// --- touches ---------------------------------------------------------------------------------------

void TutorialManager::SetTouchEvent() {
  if (!touch && Game().InputMgr) touch = Game().InputMgr->touch;
  if (!touch) return;
  if (Game().InputMgr) Game().InputMgr->touchEvent = false;
  touch->SetEvent([this](ETouchState s) { OnTouchEvent(s); });
  touch->onWheel = nullptr;  // the camera stays where the scene put it
  touch->Connect();
}

void TutorialManager::OnTouchEvent(ETouchState _eState) {
  Game().ResetScreenSaverTime();
  const engine::Vec2 screen = touch ? touch->ScreenPosition() : lastScreenPos;
  engine::OrthoCamera& camera = engine().worldCamera();
  switch (_eState) {
    case ETouchState::Press: {
      lastScreenPos = screen;
      touchCat = nullptr;
      engine().physics().RaycastPoint(camera.ScreenToWorld(screen), Catfilter, Cats);
      for (engine::Collider* hit : Cats) {
        auto* cat = dynamic_cast<NaviCat*>(hit->parent() ? hit->parent() : hit);
        if (cat && cat->IsTouchable()) {
          touchCat = cat;
          cat->TouchAction();
          break;
        }
      }
      break;
    }
    case ETouchState::Drag:
      if (touchCat) {
        const engine::Vec2 d = camera.ScreenToWorld(screen) - camera.ScreenToWorld(lastScreenPos);
        touchCat->TouchMove({d, 0});
      }
      lastScreenPos = screen;
      break;
    case ETouchState::Release:
      if (touchCat) touchCat->FallMove();
      touchCat = nullptr;
      break;
  }
}

void TutorialManager::RemoveTutorialCat() {
  if (!tutorialCat) return;
  NaviCat* cat = tutorialCat;
  if (touchCat == cat) touchCat = nullptr;
  if (InputManager* input = Game().InputMgr; input && input->touchCat == cat) input->touchCat = nullptr;
  tutorialCat->StopAllRoutines();
  tutorialCat->Destroy();
  tutorialCat = nullptr;
}

// --- pointers --------------------------------------------------------------------------------------

TutorialPointer* TutorialManager::ShowPointer(int _prefab, engine::SceneObject* _parent) {
  RemovePointer();
  if (!_parent || _prefab < 1 || _prefab >= static_cast<int>(prefabs.size())) return nullptr;
  auto found = ResourcesManager::instance().LoadObject<TutorialPointer>(kPrefabFolder, prefabs[_prefab]);
  pointer = found ? found.Instantiate(_parent) : nullptr;
  return pointer;
}

void TutorialManager::RemovePointer() {
  if (!pointer) return;
  pointer->Destroy();
  pointer = nullptr;
}

void TutorialManager::UpdateDragPointer() {
  if (!pointer || !tutorialCat) return;
  MapManager* map = Game().MapMgr;
  if (!map) return;
  // From the cat to the nearest land, in interface units: it follows the camera's flight.
  NaviNode* land = nullptr;
  for (NaviNode* node : map->FirstRegionNodeList(false))
    if (!land || (node->position() - startPos).Length() < (land->position() - startPos).Length()) land = node;
  if (!land) return;
  engine::Engine& e = engine();
  auto ui = [&e](engine::Vec3 world) {
    return engine::Vec3{e.interfaceCamera().ScreenToInterface(e.worldCamera().WorldToScreen(world.xy())), 0};
  };
  const engine::Vec3 from = ui(tutorialCat->position()), to = ui(land->position());
  if (!pointer->drag || (pointer->from - from).Length() > 1 || (pointer->to - to).Length() > 1) {
    const bool first = !pointer->drag;
    pointer->from = from;
    pointer->to = to;
    if (first) pointer->SetDrag(from, to);
  }
}
