#pragma once
// UIManager: the root of the screen interface. It fits the interface to the
// window (again whenever the window changes size), holds the play screen, the
// development panel, the subtitle, the intro and the pop-up manager, answers
// the back key, and supplies the colours cards and tableaus are drawn with.

#include <array>

#include "core/GameEnums.h"
#include "core/MonoSingleton.h"
#include "engine/Math.h"

namespace engine {
class InterfaceCamera;
class TemplateRegistry;
class Widget;
}  // namespace engine
class PopUpManager;
class UIDevelop;
class UIGamePlay;
class UILogo;
class UISubtitle;

class UIManager : public MonoSingleton<UIManager> {
 public:
  static constexpr float fDefaultHeight = 1280;
  static constexpr float fDefaultWidth = 640;

  // --- what it holds (set by the scene layout before it enters the scene) ------------
  engine::InterfaceCamera* uiCamera = nullptr;
  engine::Widget* Layout = nullptr;  // the logical size of the interface
  UILogo* Intro = nullptr;
  UIGamePlay* GamePlay = nullptr;  // the game scene's and the table demo's
  PopUpManager* PopUpMgr = nullptr;
  UIDevelop* Develop = nullptr;  // the game scene's only: absent in the table demo
  UISubtitle* Subtitle = nullptr;
  std::array<engine::Color, 14> CardColors;
  std::array<engine::Color, 12> TableauColors;
  engine::Vec3 Scale{1, 1, 1};

  UIManager();

  // Fits the interface to the screen, run once when the interface root is created.
  void Init() override;
  // The scale of the play screen on a screen `logicalWidth` units wide: below 1
  // when it is narrower than the design. What it scales is laid out for
  // logicalWidth / scale, so that it fills the width once scaled.
  static float ScaleFor(float logicalWidth) { return fDefaultWidth > logicalWidth ? logicalWidth / fDefaultWidth : 1; }

  // The colour of a card's rank and small suit for a front design.
  engine::Color GetCardNumColor(ECardFront _front, ECard _card) const;
  // The colour of a card's big centre symbol: white for pictured court cards.
  engine::Color GetSimbolBColor(ECardFront _front, ECard _card) const;
  engine::Color GetTableauColor(ECardTablo _tableau) const;

  // Two fireworks from the sides of the layout: a hand won, a step built.
  void GameCompleteEffect();
  // The world camera moved (the point is ignored: the map's development target is used) or zoomed.
  void Update3DCamera(engine::Vec3 _screenPoint);
  void Update3DCamera(float _zoom);

  // Fits what joined after Init (the play screen, the subtitle).
  void Start() override;
  // The back key, looked at every frame; the window's size, followed.
  void Update() override;

 private:
  void FitToScreen(engine::Vec2 pixels);
  void OnBackKey();
  engine::Vec2 fittedPixels_{0, 0};
  bool barsPrepared_ = false;
  bool toastPrepared_ = false;
};

// Builds the interface root: the layout, the pop-up manager with its toast
// and the intro, under the engine's interface root. The play screen, the
// development panel and the subtitle join later (their fields stay empty).
UIManager* BuildInterfaceRoot(engine::Engine& engine);

// Every template of the interface: "Prefabs/PopUp/Box", the options, the
// language choice and the guide, "Prefabs/UI/Toast", "Prefabs/UI/Logo".
void RegisterUITemplates(engine::TemplateRegistry& registry);
