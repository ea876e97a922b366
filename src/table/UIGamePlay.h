#pragma once
// UIGamePlay: the play screen. It frames the card table over the island and
// moves between five steps (Initialize, Ready, Play, Hide, Clear); each change
// takes down what the old step showed, waits for the bottom menu's slide, and
// sets up the new one. It also starts new hands, replays and stops hands.

#include "core/GameEnums.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "ui/UITimeTopMenu.h"

class CardManager;
class UIButtonGroup;
class UICurrencyTopMenu;
class UIExtendButton;
class UIGameClear;
class UIMenu;

class UIGamePlay : public engine::SceneObject {
 public:
  // The play screen over the table `table`: top bars, bottom menu, start and extend buttons and
  // the clear panel, laid out for the interface camera's screen. `Screen` is the play screen's
  // kind: a test's may keep a finished hand on the table.
  template <typename Screen = UIGamePlay>
  static Screen* Build(engine::Engine& engine, CardManager* table) {
    auto* play = engine.uiRoot().AddChild<Screen>();
    play->LayOut(engine, table);
    return play;
  }

  UIGamePlay() : engine::SceneObject("UIGamePlay") {}
  EGameStep step = EGameStep::Initialize;  // the current step
  // The parts below are set by Build, and every step change needs them. The table demo's own
  // screen has only the table and the two top bars: it never changes step (a finished hand
  // goes straight to the next deal) and offers none of the buttons.
  UIExtendButton* extendBtn = nullptr;
  UIMenu* menu = nullptr;
  CardManager* gameBoard = nullptr;
  UICurrencyTopMenu* currency = nullptr;
  UITimeTopMenu* time = nullptr;
  engine::SceneObject* Btn_Start = nullptr;
  UIButtonGroup* btnGroup = nullptr;
  UIGameClear* gameClear = nullptr;
  bool isChangeStep = false;

  void Init();
  // The table holds a hand that the pause save may write.
  bool IsSaveAble() const { return step == EGameStep::Play || step == EGameStep::Hide; }
  engine::Routine StartPlay();
  engine::Routine TutorialPlay();
  // Virtual so that a test of the table alone can keep the finished hand on the table.
  virtual engine::Routine EndPlay();
  void OnBtnEvent_StartPlay();
  // Folds or unfolds the table; ignored during a step change or a drag.
  void OnBtnEvent_Extend();
  void Play_NewGame();
  void Play_ReGame();
  void Play_StopGame();
  void Prepare_ReGame();

  engine::Routine ProcessChangeGameStep(EGameStep _changeStep);

 private:
  void LayOut(engine::Engine& engine, CardManager* table);
  engine::Routine PreUpdate(EGameStep _lastStep, EGameStep _newStep);
  engine::Routine CurUpdate(EGameStep _curStep);
  engine::Routine ProcessPrepareReGame();
  engine::Routine Slide(EMenuState _state);
  // Each part that Build sets is there (a missing one is a wiring mistake, logged).
  bool HasParts() const;
  // The table and the two top bars are there.
  bool HasTable() const;
  // The table and its timer cleared for the next hand.
  void WipeTable();
  void OpenCurrency(bool _owned);
  void ShowTable(bool _show);
  void ShowExtend(bool _show);
  void ShowClear(bool _show);

 protected:
  // The paid-out hand joins the statistics of its draw mode (won, or stopped).
  void CountFinishedHand();
};
