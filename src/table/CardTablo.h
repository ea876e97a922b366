#pragma once
// CardTablo: the table background, one template per ECardTablo under
// "Prefabs/Tablo". Its felt sprite is tinted with the background's colour when
// the object starts.

#include "core/GameEnums.h"
#include "engine/Widget.h"

namespace engine {
class TemplateRegistry;
}

class CardTablo : public engine::SceneObject {
 public:
  CardTablo() : engine::SceneObject("CardTablo") {}

  ECardTablo tablo = ECardTablo::tablo_01;
  engine::Color BgColor = engine::Color::White();
  engine::Sprite* img = nullptr;

  void Start() override;
};

// The colour each background is tinted with (the table's theme colour too).
engine::Color TabloColor(ECardTablo tablo);
// "Prefabs/Tablo/tablo_01" … "tablo_12".
void RegisterTabloTemplates(engine::TemplateRegistry& registry);
