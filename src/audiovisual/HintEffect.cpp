/*
 * Shows a pulsing marker over a card and the cards stacked on it. The constructor builds the
 * sprite and starts its pulse; SetActive with a card places and sizes the marker before showing
 * it, and with null hides it.
 */
#include "audiovisual/HintEffect.h"

#include <cmath>

#include "audiovisual/FxLook.h"
#include "core/GameDefine.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "table/Card.h"

HintEffect::HintEffect(std::string name) : engine::SceneObject(std::move(name)) {
  // The marker hangs from the top of the card and grows down over the stack.
  img = AddChild<engine::Sprite>("Marker", "fx_hint");
  img->SetPivot({0.5f, 1});
  // The top edge sits 54 above the origin, so added height only reaches further down.
  img->SetLocalPosition({0, kBaseHeight / 2, 0});
  img->SetSize({80, kBaseHeight});
  img->SetColor(fxlook::kSun);
  img->SetDepth(150);
  auto* pulse = img->AddChild<engine::TweenAlpha>();
  pulse->from = 1;
  pulse->to = 0.45f;
  pulse->duration = 0.6f;
  pulse->curve = engine::TweenCurve::EaseInOut;
  pulse->style = engine::TweenStyle::PingPong;
  pulse->PlayForward();
}

void HintEffect::SetActive(const Card* _card) {
  if (!_card) {
    SetActive(false);
    return;
  }
  SetPosition(_card->position());
  ChangeHeight(_card->NextCount());
  SetActive(true);
}

void HintEffect::ChangeHeight(int cardCount) {
  // Only the gap part is truncated: a gap of 30.5 with 3 cards gives 91 + 108 = 199.
  const float height = std::trunc(GameDefine::DeckCardGap * static_cast<float>(cardCount)) + kBaseHeight;
  img->SetSize({img->width(), height});
}
