/*
 * Compares a new draw list with the last remembered one, so that a caller can tell how much of the
 * picture has changed. Remember takes a copy of the commands and their texts; the other queries
 * measure a later list against that copy. Until the first Remember, or after Forget, nothing
 * counts as unchanged.
 */
#include "engine/DrawList.h"

#include <string_view>

namespace engine {

namespace {
bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
std::string_view NameOf(const DrawCommand& c) {
  return c.name ? std::string_view(*c.name) : std::string_view();
}
}  // namespace

bool SameLook(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y && a.size.x == b.size.x &&
         a.size.y == b.size.y && a.rotation == b.rotation && SameColor(a.color, b.color) && a.flipX == b.flipX &&
         a.fill == b.fill && a.fillAmount == b.fillAmount && a.font == b.font && a.fontSize == b.fontSize &&
         a.wrapWidth == b.wrapWidth && a.align == b.align && SameColor(a.outline, b.outline) && a.reveal == b.reveal &&
         NameOf(a) == NameOf(b);
}

bool DrawListMemory::SameAt(const DrawList& list, size_t i) const {
  return SameAs(list.commands[i], i);
}

// Compares one new command with the remembered command `j`; the two positions may differ, which
// OnlyAmbientChanged relies on.
bool DrawListMemory::SameAs(const DrawCommand& now, size_t j) const {
  DrawCommand then = commands_[j];
  // All texts lie end to end in text_, and textEnds_ holds where each stops: "Hi", "" and "Go"
  // give 2, 2, 4, so the third runs from 2 to 4.
  const uint32_t begin = j == 0 ? 0 : textEnds_[j - 1];
  const std::string_view thenName(text_.data() + begin, textEnds_[j] - begin);
  // Compare the remembered text, not the pointer: a label may have a new text in the same string.
  if (NameOf(now) != thenName) return false;
  // The stored name is null, so it borrows the name just found equal; otherwise SameLook would see
  // a difference.
  then.name = now.name;
  return SameLook(now, then);
}

size_t DrawListMemory::UnchangedPrefix(const DrawList& list) const {
  if (!valid_ || !SameColor(list.clearColor, clearColor_)) return 0;
  const size_t n = std::min(list.commands.size(), commands_.size());
  size_t i = 0;
  while (i < n && SameAt(list, i)) ++i;
  return i;
}

bool DrawListMemory::Same(const DrawList& list) const {
  return valid_ && list.commands.size() == commands_.size() && UnchangedPrefix(list) == commands_.size() &&
         SameColor(list.clearColor, clearColor_);
}

// The other commands, in their order, must be the same: a cat walking past a
// bench moves in the drawing order, which changes nothing about the bench.
bool DrawListMemory::OnlyAmbientChanged(const DrawList& list) const {
  if (!valid_ || !SameColor(list.clearColor, clearColor_)) return false;
  const size_t now = list.commands.size(), then = commands_.size();
  size_t i = 0, j = 0;
  while (true) {
    while (i < now && list.commands[i].ambient) ++i;
    while (j < then && commands_[j].ambient) ++j;
    // Equal only if both lists run out of non-ambient commands together; one left over on either
    // side is a change.
    if (i == now || j == then) return i == now && j == then;
    if (!SameAs(list.commands[i], j)) return false;
    ++i;
    ++j;
  }
}

void DrawListMemory::MarkChanges(DrawList& list) const {
  const size_t n = list.commands.size();
  // Everything starts as changed, which also covers commands beyond the end of the remembered
  // list.
  list.changed.assign(n, 1);
  if (!valid_ || !SameColor(list.clearColor, clearColor_)) return;
  // Compared by position, so a command inserted at the front can mark all the following ones as
  // changed.
  for (size_t i = 0; i < n && i < commands_.size(); ++i) list.changed[i] = SameAt(list, i) ? 0 : 1;
}

void DrawListMemory::Remember(const DrawList& list) {
  valid_ = true;
  clearColor_ = list.clearColor;
  commands_.assign(list.commands.begin(), list.commands.end());
  textEnds_.clear();
  text_.clear();
  for (DrawCommand& c : commands_) {
    text_.append(NameOf(c));
    textEnds_.push_back(static_cast<uint32_t>(text_.size()));
    // The pointer is dropped because the label's string may change or be gone by the next
    // comparison.
    c.name = nullptr;  // the copy of the text stands in for it
  }
}

void DrawListMemory::Forget() {
  valid_ = false;
}

}  // namespace engine
