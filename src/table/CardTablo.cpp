#include "table/CardTablo.h"

#include <array>
#include <string>

#include "engine/TemplateRegistry.h"

namespace {
// The felts, tablo_01 … tablo_12 (the tableau colours of the interface).
constexpr std::array<uint32_t, 12> kFelts = {0x3E9A6B, 0x2A98A2, 0x3275B8, 0x2D3F72, 0x6C4F9E, 0x9A3F72,
                                             0xA83A3E, 0xC46A3A, 0x7E8C3C, 0x8A5B3D, 0x56626F, 0x4FA89A};
}  // namespace

void CardTablo::Start() {
  if (img) img->SetColor(BgColor);
}

engine::Color TabloColor(ECardTablo tablo) {
  const auto i = static_cast<size_t>(tablo);
  return i < kFelts.size() ? engine::Color::Hex(kFelts[i]) : engine::Color::White();
}

void RegisterTabloTemplates(engine::TemplateRegistry& registry) {
  for (const auto& entry : EnumEntries<ECardTablo>()) {
    const ECardTablo tablo = entry.value;
    const std::string name(entry.name);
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
