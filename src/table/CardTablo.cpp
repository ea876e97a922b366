/*
 * Registers a factory per table background, which sets the colour and the felt sprite; Start then
 * applies the colour to the sprite.
 */
#include "table/CardTablo.h"

#include <string>

#include "core/Palette.h"
#include "engine/TemplateRegistry.h"

void CardTablo::Start() {
  if (img) img->SetColor(BgColor);
}

engine::Color TabloColor(ECardTablo tablo) {
  const auto i = static_cast<size_t>(tablo);
  const auto& felts = palette::hex::kTableauColors;
  // A background beyond the colour table gets white.
  return i < felts.size() ? engine::Color::Hex(felts[i]) : engine::Color::White();
}

void RegisterTabloTemplates(engine::TemplateRegistry& registry) {
  for (const auto& entry : EnumEntries<ECardTablo>()) {
    const ECardTablo tablo = entry.value;
    const std::string name(entry.name);
    // The factory runs later, so it holds its own copies of both.
    registry.Register("Prefabs/Tablo/" + name, [tablo, name] {
      auto obj = std::make_unique<CardTablo>();
      obj->tablo = tablo;
      obj->BgColor = TabloColor(tablo);
      obj->img = obj->AddChild<engine::Sprite>("img", name);
      obj->img->SetDepth(-100000);  // under every card
      return obj;
    });
  }
}
