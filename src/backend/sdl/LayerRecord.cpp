/*
 * Keeps copies of the draw commands a layer was composed of and recognises them in a later list.
 * Find pairs that list with the record in order; Matches takes one scale and shift from the first
 * command that can tell them and holds the following ones to it. FirstOverPassed then tells how
 * far the found commands can stand as one picture beneath those passed over. The link between
 * these steps is a vector of list indices, which the second Record also takes to start a new
 * record.
 */
#include "backend/sdl/LayerRecord.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace backend::sdl {

namespace {

// Follows the name pointer, so the command must have passed Drawable first, or come from an index
// that did.
size_t NameHash(const engine::DrawCommand& c) {
  return std::hash<std::string_view>{}(*c.name);
}

// A camera's positions carry a float's rounding, a few ten-thousandths of a
// pixel over a large island: a hundredth is far below what shows.
bool Close(float now, float expected) {
  // The tolerance grows with the position: at 1000 pixels it is 0.01 + 0.01 = 0.02.
  return std::fabs(now - expected) <= 0.01f + 1e-5f * std::fabs(now);
}

// Everything but where the command lies and how large it is.
bool SameLookElsewhere(const engine::DrawCommand& a, const engine::DrawCommand& b) {
  // Names are compared as pointers here; Matches adds the hash, because a string changed in place
  // keeps its address.
  return a.kind == b.kind && a.name == b.name && a.rotation == b.rotation && a.color == b.color &&
         a.flipX == b.flipX && a.fill == b.fill && a.fillAmount == b.fillAmount && a.font == b.font &&
         a.align == b.align && a.outline == b.outline && a.reveal == b.reveal && a.ambient == b.ambient;
}

// The scale of `now` against `then`, from whichever of its sizes can tell.
bool ScaleOf(const engine::DrawCommand& now, const engine::DrawCommand& then, float& scale) {
  // Sizes under a pixel are not divided by, since their rounding would swamp the ratio.
  if (std::fabs(then.size.x) >= 1)
    scale = now.size.x / then.size.x;
  else if (std::fabs(then.size.y) >= 1)
    scale = now.size.y / then.size.y;
  else if (then.fontSize >= 1)
    scale = now.fontSize / then.fontSize;
  else
    return false;
  // A size that shrank to zero or changed its sign gives no usable scale.
  return std::isfinite(scale) && scale > 0;
}

bool MovedAlike(const engine::DrawCommand& now, const engine::DrawCommand& then, const Similarity& m) {
  const float s = m.scale;
  return Close(now.center.x, s * then.center.x + m.shift.x) && Close(now.center.y, s * then.center.y + m.shift.y) &&
         Close(now.size.x, s * then.size.x) && Close(now.size.y, s * then.size.y) &&
         Close(now.fontSize, s * then.fontSize) && Close(now.wrapWidth, s * then.wrapWidth);
}

}  // namespace

bool Similarity::Identity() const {
  return std::fabs(scale - 1) < 1e-6f && std::fabs(shift.x) < 1e-3f && std::fabs(shift.y) < 1e-3f;
}

bool Similarity::Near(const Similarity& o, float extent) const {
  // The scale's error is weighed at the far edge: over 1000 pixels the scales may differ by less
  // than 0.00001.
  return std::fabs(scale - o.scale) * extent < 0.01f && std::fabs(shift.x - o.shift.x) < 0.01f &&
         std::fabs(shift.y - o.shift.y) < 0.01f;
}

bool LayerRecord::Drawable(const engine::DrawCommand& c) {
  return c.name && !c.name->empty() && c.color.a > 0;
}

void LayerRecord::Record(const engine::DrawList& list, size_t begin, size_t end, bool withAmbient) {
  commands_.clear();
  required_ = 0;
  for (size_t i = begin; i < end && i < list.commands.size(); ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (!Drawable(c) || (c.ambient && !withAmbient)) continue;
    commands_.push_back({c, NameHash(c)});
    // Ambient commands are kept but not counted, so a later list may lack them and still match.
    required_ += !c.ambient;
  }
}

// Both `scaled` and `moved` are written only on success, so a candidate that fails leaves the move
// found so far untouched. The recorded name pointer is compared but not followed, as its string
// may be gone by now.
bool LayerRecord::Matches(const engine::DrawCommand& c, size_t hash, size_t k, bool& scaled, Similarity& moved) const {
  const Entry& e = commands_[k];
  // An ambient command stays in the layer as it was drawn, wherever it drifted since.
  if (e.command.ambient) return c.ambient && c.name == e.command.name;
  if (!SameLookElsewhere(c, e.command) || hash != e.nameHash) return false;
  Similarity m = moved;
  if (!scaled) {
    if (!ScaleOf(c, e.command, m.scale)) return false;
    // Example: a centre that went from 100 to 230 while the width went from 50 to 100 gives scale
    // 2 and shift 230 - 2 × 100 = 30.
    m.shift = {c.center.x - m.scale * e.command.center.x, c.center.y - m.scale * e.command.center.y};
  }
  if (!MovedAlike(c, e.command, m)) return false;
  moved = m;
  scaled = true;
  return true;
}

LayerRecord::Found LayerRecord::Find(const engine::DrawList& list, size_t first, std::vector<uint32_t>& at,
                                     int skips) const {
  Found found;
  found.end = first;
  at.assign(commands_.size(), kMissing);
  bool scaled = false;  // the scale is known once a command tells it
  size_t k = 0;
  for (size_t i = first; i < list.commands.size() && k < commands_.size(); ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (!Drawable(c)) continue;
    const size_t hash = NameHash(c);
    int passed = 0;
    // With `skips` 0 the first mismatch that is not ambient ends the search; with 4 the fifth
    // does. A list command that matches nothing leaves `k` where it was.
    for (size_t d = k; d < commands_.size(); ++d) {
      if (Matches(c, hash, d, scaled, found.moved)) {
        at[d] = static_cast<uint32_t>(i);
        found.count += !commands_[d].command.ambient;
        // Recorded commands before `d` are given up and stay kMissing, which keeps the found
        // indices increasing.
        k = d + 1;
        found.end = i + 1;
        break;
      }
      // Ambient commands that faded out are passed freely, others `skips` at most.
      if (!commands_[d].command.ambient && ++passed > skips) break;
    }
  }
  return found;
}

// Example: with 0 and 2 found and 1 passed over, 1 would be drawn after the layer and so on top of
// 2; if their bounds overlap, the result is 2. `bounds` is indexed like the list and must reach
// `end`.
size_t LayerRecord::FirstOverPassed(const engine::DrawList& list, size_t first, size_t end,
                                    const std::vector<uint32_t>& at, const std::vector<SDL_Rect>& bounds,
                                    std::vector<uint32_t>& holes) {
  holes.clear();
  size_t next = 0;  // the next found command in `at`
  for (size_t i = first; i < end; ++i) {
    while (next < at.size() && at[next] == kMissing) ++next;
    // An index below `first` would never be met here and would hold up the ones after it.
    if (next < at.size() && at[next] == i) {
      ++next;
      for (uint32_t h : holes)
        if (SDL_HasIntersection(&bounds[h], &bounds[i])) return i;
    } else if (Drawable(list.commands[i]) && bounds[i].w > 0 && bounds[i].h > 0) {
      holes.push_back(static_cast<uint32_t>(i));
    }
  }
  return end;
}

// Left-out entries close up, so the k-th record belongs to `at[k]` only when `at` holds no
// kMissing.
void LayerRecord::Record(const engine::DrawList& list, const std::vector<uint32_t>& at) {
  commands_.clear();
  required_ = 0;
  for (uint32_t i : at) {
    if (i == kMissing) continue;
    commands_.push_back({list.commands[i], NameHash(list.commands[i])});
    required_ += !list.commands[i].ambient;
  }
}

}  // namespace backend::sdl
