#pragma once
// UILogo: the intro. The logo and a loading sign cover the screen while the
// game starts; then both fade while the world camera glides from the intro's
// start view to its end view over three seconds.

#include <memory>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Widget.h"

namespace engine {
class TemplateRegistry;
class TweenAlpha;
}  // namespace engine
class UIDownload;
class UILabelFixedSize;
class WorldCamera;

class UILogo : public engine::Panel {
 public:
  static constexpr float kCameraMoveTime = 3;

  explicit UILogo(std::string name = "UILogo") : engine::Panel(std::move(name)) {}

  engine::TweenAlpha* BG = nullptr;    // the fade of the background
  engine::TweenAlpha* Logo = nullptr;  // the fade of the logo
  engine::SceneObject* Loading = nullptr;
  UIDownload* Download = nullptr;
  WorldCamera* worldCam = nullptr;
  engine::Vec3 IntroStartPos{0, 0, 0};
  float IntroStartZoom = 3;
  engine::Vec3 IntroEndPos{0, 0, 0};
  float IntroEndZoom = 5;

  // Logo and loading sign shown, fades at their start, camera at the start
  // view, download bar hidden. Run at start-up and reload.
  void Ready();
  // Shows the loading sign's text, in the language chosen since Ready (hidden till then).
  void RefreshTexts();
  // Waits a second, fades the logo away during the camera's glide, and hides.
  engine::Routine Play();

 private:
  void FitToScreen();
  UILabelFixedSize* LoadingText() const;

  bool languageChosen_ = false;
};

// "Prefabs/UI/Logo": the intro as the interface root holds it.
void RegisterLogoTemplate(engine::TemplateRegistry& registry);
