#pragma once
// What the engine hands the backend each frame: sprites and texts in pixels,
// in drawing order (world first, then the interface).

#include <cstdint>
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
  uint32_t reveal = UINT32_MAX;  // bytes of the text shown (lines break at '\n' only); all when past its end
  // Drawn by an ambient object (not part of the look).
  bool ambient = false;
};

// Same picture: every field but the name's address, and the name's text.
bool SameLook(const DrawCommand& a, const DrawCommand& b);

struct DrawList {
  Color clearColor = Color::Hex(0x15657A);
  std::vector<DrawCommand> commands;
  // How many leading commands are the same as in the last drawn list; a
  // renderer may keep what it made of them.
  size_t unchangedPrefix = 0;
  // For each command, 1 when it differs from the command at its place in the
  // last drawn list (or that list was shorter); empty when not worked out.
  std::vector<uint8_t> changed;
};

// The last drawn list, with copies of its texts (the drawn objects may change
// or die before the next frame). Copies reuse their storage: after warm-up a
// comparison costs no allocation.
class DrawListMemory {
 public:
  // The number of leading commands of `list` equal to the remembered ones.
  size_t UnchangedPrefix(const DrawList& list) const;
  // True when `list` draws exactly the remembered picture.
  bool Same(const DrawList& list) const;
  // True when `list` differs from the remembered picture only in commands of
  // ambient objects: where they are drawn, how many there are, and where they
  // stand in the drawing order.
  bool OnlyAmbientChanged(const DrawList& list) const;
  // Fills `list.changed`; every command counts as changed when nothing is remembered.
  void MarkChanges(DrawList& list) const;
  void Remember(const DrawList& list);
  void Forget();

 private:
  bool SameAt(const DrawList& list, size_t i) const;
  // `now` draws the same as the remembered command j.
  bool SameAs(const DrawCommand& now, size_t j) const;

  bool valid_ = false;
  Color clearColor_;
  std::vector<DrawCommand> commands_;
  std::vector<uint32_t> textEnds_;  // end of each command's name in text_
  std::string text_;
};

}  // namespace engine
