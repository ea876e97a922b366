#pragma once
// TableServices: what the table asks of the subsystems around it: sounds
// (SoundManager), effects (EffectManager, UIManager.GameCompleteEffect), the
// pop-ups and the toast (PopUpManager), the card colours (UIManager) and the
// play screen (UIManager.GamePlay). The table makes every such call through
// this one object, so that it reads like the game's own calls and a test can
// watch the calls (and answer a question box) without the whole interface.

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
}
class UIGamePlay;

class TableServices {
 public:
  virtual ~TableServices() = default;

  // --- sound ---------------------------------------------------------------------------
  virtual void PlaySfx(ESound_FX sound);
  // One of the four pick sounds.
  virtual void PlaySlect();

  // --- effects ---------------------------------------------------------------------------
  // An effect placed on an object (the white flash on a card or a pile).
  virtual void StartFx(EFx fx, engine::SceneObject* parent);
  // An interface effect at a position of the interface layer.
  virtual void StartUIFx(EFx fx, engine::Vec3 world);
  // The two fireworks of a won hand.
  virtual void GameCompleteEffect();

  // --- pop-ups ------------------------------------------------------------------------------
  // The question box; `result` is called once with the answer. Without the
  // interface the question counts as declined.
  virtual void OpenBox(const std::string& content, const std::string& yes, const std::string& no,
                       std::function<void(bool)> result);
  // The shop on a tab (EPopUp.Shop with the tab).
  virtual void OpenShop(EShopTab tab);
  // The game options (EPopUp.Option_game).
  virtual void OpenGameOption();
  // The short notice with an already localised text.
  virtual void PopNoti(const std::string& text);

  // --- colours ---------------------------------------------------------------------------------
  virtual engine::Color GetCardNumColor(ECardFront front, ECard card);
  virtual engine::Color GetSimbolBColor(ECardFront front, ECard card);

  // --- the play screen ----------------------------------------------------------------------------
  // None when the interface holds no play screen.
  virtual UIGamePlay* GamePlay();

 private:
  // The play screen last seen, for the quit save that runs after the
  // interface root has let go of its instance.
  engine::Handle<UIGamePlay> gamePlay_;
};
