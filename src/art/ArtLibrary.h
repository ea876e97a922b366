#pragma once
// Procedural sprites by name. A sprite is a function that draws into a Cairo
// context at the size it is shown at; families (all "card_…" names, say) are
// served by a prefix rule. Unknown names draw a visible placeholder. Once
// every sprite is registered, drawing may run on several threads at once
// (each on its own surface).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace art {

// Draws a sprite filling the box (0, 0)–(w, h) of the context, y down.
using DrawFunction = std::function<void(cairo_t* cr, double w, double h)>;
// Draws one member of a family; false when the name is not one of its members.
using FamilyFunction = std::function<bool(cairo_t* cr, std::string_view name, double w, double h)>;

class ArtLibrary {
 public:
  void Register(std::string name, DrawFunction draw);
  // Serves every name that starts with `prefix` and has no sprite of its own;
  // the longest matching prefix wins.
  void RegisterFamily(std::string prefix, FamilyFunction draw);
  bool Has(std::string_view name) const;

  // Draws `name` into the w × h box at the context's origin; a name nobody
  // knows draws the placeholder and is logged once.
  void Draw(cairo_t* cr, std::string_view name, double w, double h);

  // Renders `name` at w × h pixels into `pixels` (row-major, w * h values of
  // 0xAARRGGBB with straight alpha, ready to upload as a texture).
  bool Rasterize(std::string_view name, int w, int h, std::vector<uint32_t>& pixels);

  // The same, mirrored left to right when asked, and telling whether every
  // pixel came out opaque (what lies under such a picture never shows) and
  // whether the name was known. `report` false leaves an unknown name
  // unlogged (the log belongs to the main thread).
  struct Raster {
    bool drawn = false;
    bool opaque = false;
    bool known = true;
  };
  Raster Rasterize(std::string_view name, int w, int h, std::vector<uint32_t>& pixels, bool mirrored,
                   bool report = true);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Family {
    std::string prefix;
    FamilyFunction draw;
  };
  bool DrawKnown(cairo_t* cr, std::string_view name, double w, double h);
  // Draw, telling whether the name was known.
  bool DrawOrPlaceholder(cairo_t* cr, std::string_view name, double w, double h, bool report);
  void ReportMissing(std::string_view name);

  std::unordered_map<std::string, DrawFunction, NameHash, std::equal_to<>> sprites_;
  std::vector<Family> families_;  // longest prefix first
  std::unordered_set<std::string, NameHash, std::equal_to<>> reportedMissing_;
};

// The placeholder of unknown names: a magenta checker frame with a cross.
void DrawPlaceholder(cairo_t* cr, double w, double h);

}  // namespace art
