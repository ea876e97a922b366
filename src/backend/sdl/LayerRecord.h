#pragma once
// The commands a layer was composed of, as they were drawn into it, to find
// them again in a later frame's list: unchanged, or all moved and scaled
// alike (the world camera flying, zooming or panning), in which case one
// scaled copy of the layer shows them all.
//
// Commands that moved otherwise (waves, a walking cat) or not at all (the
// interface over the island) are drawn over such a layer, which is the same
// picture as long as none of them reaches over a layer's command drawn after it.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"

namespace backend::sdl {

// now = scale × then + shift, for centres in pixels; sizes scale alike.
struct Similarity {
  float scale = 1;
  engine::Vec2 shift;
  bool Identity() const;
  // Within a hundredth of a pixel of another, over a picture `extent` pixels wide.
  bool Near(const Similarity& o, float extent) const;
};

class LayerRecord {
 public:
  // Where a recorded command is not in the list.
  static constexpr uint32_t kMissing = UINT32_MAX;

  // Records the drawable commands [begin, end) of `list`, without the ambient ones when `withAmbient` is false.
  void Record(const engine::DrawList& list, size_t begin, size_t end, bool withAmbient);
  // Records the commands of `list` at the indices `at` (kMissing ones left out).
  void Record(const engine::DrawList& list, const std::vector<uint32_t>& at);
  void Clear() {
    commands_.clear();
    required_ = 0;
  }
  void Reserve(size_t n) { commands_.reserve(n); }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  // The recorded commands that are not ambient: those a later list must hold for the layer to show it.
  size_t required() const { return required_; }
  // The k-th recorded command, as it was drawn.
  const engine::DrawCommand& at(size_t k) const { return commands_[k].command; }

  struct Found {
    size_t count = 0;  // recorded commands found that are not ambient
    size_t end = 0;    // the list index after the last found
    Similarity moved;  // how they moved
  };
  // Walks the list from `first` for the recorded commands in their order,
  // each looking the same and moved like those found before it; other
  // commands between them are passed over. An ambient recorded command is
  // found in the same object's command wherever it drifted (the layer keeps
  // it as it was), or passed when it has faded out. With `skips` > 0 as many
  // other recorded commands in a row may be missing (a cat that walked off).
  // `at[k]` gets the list index of the k-th recorded command, or kMissing.
  Found Find(const engine::DrawList& list, size_t first, std::vector<uint32_t>& at, int skips = 0) const;

  // The first of the found commands `at` (increasing list indices in [first,
  // end), kMissing between them) that overlaps, by `bounds`, a command passed
  // over before it: from there on what was passed over cannot be drawn over
  // a layer of the found ones. `end` when there is none. `holes` is scratch room.
  static size_t FirstOverPassed(const engine::DrawList& list, size_t first, size_t end,
                                const std::vector<uint32_t>& at, const std::vector<SDL_Rect>& bounds,
                                std::vector<uint32_t>& holes);

  // Drawable: a named, visible command.
  static bool Drawable(const engine::DrawCommand& c);

 private:
  struct Entry {
    engine::DrawCommand command;
    size_t nameHash = 0;
  };
  // `c` (its name hashed to `hash`) is the k-th recorded command, moved by
  // `moved` (worked out from it when not `scaled` yet).
  bool Matches(const engine::DrawCommand& c, size_t hash, size_t k, bool& scaled, Similarity& moved) const;

  std::vector<Entry> commands_;
  size_t required_ = 0;
};

}  // namespace backend::sdl
