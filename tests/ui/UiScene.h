#pragma once
// A headless interface scene for the interface tests: every template of the
// interface, the effects and the sound registered, both language tables
// loaded, the interface root built, the game manager holding an effect
// manager, and a play screen whose timer bar counts its holds.

#include <gtest/gtest.h>

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"
#include "table/UIGamePlay.h"
#include "ui/LanguageTables.h"
#include "ui/PopUpManager.h"
#include "ui/UICurrency.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"
#include "ui/UITimeTopMenu.h"

namespace uitest {

class CountingTimer : public UITimeTopMenu {
 public:
  int holds = 0, releases = 0;
  float initScale = -1;
  void TimeHold(bool hold) override { hold ? ++holds : ++releases; }
  void Init(float scale) override { initScale = scale; }
};

class CountingCurrency : public UICurrencyTopMenu {
 public:
  float initScale = -1;
  void Init(float scale) override { initScale = scale; }
};

class UiScene : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().SetScreenSize({540, 960});
    RegisterUITemplates(engine().templates());
    RegisterEffectTemplates(engine().templates());
    RegisterSoundTemplates(engine().templates());
    ASSERT_TRUE(LanguageTables::Load(engine()));
    effects = engine().root().AddChild<EffectManager>();
    GameManager::instance().EffectMgr = effects;
    SoundManager::instance().SetPlayerData(&GameManager::instance().playerData);

    gamePlay = engine().uiRoot().AddChild<UIGamePlay>();
    gamePlay->step = EGameStep::Play;
    timer = gamePlay->AddChild<CountingTimer>();
    currency = gamePlay->AddChild<CountingCurrency>();
    currency->fish = currency->AddChild<UICurrency>("Fish");
    currency->fish->SetLocalPosition({-150, 580, 0});
    currency->heart = currency->AddChild<UICurrency>("Heart");
    currency->heart->currency = ECurrency::Heart;
    currency->heart->SetLocalPosition({150, 580, 0});
    gamePlay->time = timer;
    gamePlay->currency = currency;

    ui = BuildInterfaceRoot(engine());
    ui->GamePlay = gamePlay;
    popUps = ui->PopUpMgr;
  }

  engine::Vec2 Px(engine::Vec2 uiPoint) { return engine().interfaceCamera().InterfaceToScreen(uiPoint); }
  // Press and release at interface points, one frame each.
  void Tap(engine::Vec2 at) { Drag(at, at); }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    engine().input().PushTouch(0, engine::TouchPhase::Began, Px(from));
    Step();
    engine().input().PushTouch(0, engine::TouchPhase::Moved, Px(to));
    engine().input().PushTouch(0, engine::TouchPhase::Ended, Px(to));
    Step();
  }
  void PressBack() {
    engine().input().PushKey(engine::Key::Back);
    Step();
  }
  // The interface position of a widget's centre.
  static engine::Vec2 Centre(const engine::SceneObject* o) { return o->position().xy(); }

  EffectManager* effects = nullptr;
  UIGamePlay* gamePlay = nullptr;
  CountingTimer* timer = nullptr;
  CountingCurrency* currency = nullptr;
  UIManager* ui = nullptr;
  PopUpManager* popUps = nullptr;
};

}  // namespace uitest
