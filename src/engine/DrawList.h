#pragma once
// What the engine hands the backend each frame: sprites and texts in pixels,
// in drawing order (world first, then the interface).

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Widget.h"

namespace engine {

struct DrawCommand {
  enum Kind : uint8_t { SpriteKind, TextKind } kind = SpriteKind;
  const std::string* name = nullptr;  // sprite name or text; owned by the drawn object
  Vec2 center;                        // pixels, y down
  Vec2 size;                          // pixels, before flipping
  float rotation = 0;                 // degrees, counter-clockwise on screen
  Color color;
  bool flipX = false;
  SpriteFill fill = SpriteFill::Simple;
  float fillAmount = 1;
  // Text only.
  FontKind font = FontKind::Text;
  float fontSize = 0;   // pixels
  float wrapWidth = 0;  // pixels, 0 = one line
  TextAlign align = TextAlign::Center;
  Color outline = Color::Clear();
};

struct DrawList {
  Color clearColor = Color::Hex(0x15657A);
  std::vector<DrawCommand> commands;
};

}  // namespace engine
