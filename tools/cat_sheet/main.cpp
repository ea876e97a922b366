// cat_sheet: contact sheets of the cats, composed from their layered sprites
// as the island draws them, to look at.
//
//   cat_sheet [output folder] [cat table]
//   cat_sheet screens <output folder> <en|ko> <script> [land step, 20]
//
// Writes cats.png (every cat of the table standing, with its row index) and
// poses.png (the first eight cats in every pose, then mirrored walking).

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CatScreens.h"
#include "art/ArtCatalog.h"
#include "art/ArtLibrary.h"
#include "core/EnumNames.h"
#include "data/DataBase_Cat.h"

namespace {

// Side of one grid cell in pixels. Cats are drawn at kCell - 20 = 130, which leaves 10 pixels on
// each side and a strip at the bottom for the index.
constexpr int kCell = 150;

// Draws one layer tinted with `c`, as the game's sprite colour does.
void Layer(art::ArtLibrary& library, cairo_t* cr, const std::string& name, engine::Color c, double x, double y,
           int size, bool mirrored) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* sc = cairo_create(s);
  library.Draw(sc, name, size, size);
  cairo_destroy(sc);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Flips inside the layer's own box: x becomes size - x, so at size 130 the left edge lands on
  // 130 and the box keeps its place. The shift has to come before the negative scale.
  if (mirrored) {
    cairo_translate(cr, size, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  // Only the sprite's alpha is used, as a stencil for `c`. Colours painted inside the sprite
  // itself do not reach the sheet.
  cairo_mask_surface(cr, s, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

// Compares squared RGB distance and ignores alpha. One 8-bit step, 1/255, squares to about 1.5e-5,
// far above the limit, so only rounding noise counts as equal.
bool Same(engine::Color a, engine::Color b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) < 1e-10;
}

// Where the face sits in each pose (the character manager's placements), as box fractions.
struct Head {
  // Fractions of the box with y measured upwards from the bottom, so DrawCat negates y for cairo,
  // where y grows downwards.
  double x, y;
  bool shown;
};
// Indexed by pose number, in the same order as kPoses. A new pose needs an entry in both, and
// sprites named with its number.
constexpr Head kHeads[] = {{0.30, 0.60, true}, {0.50, 0.66, false}, {0.28, 0.42, true}, {0.30, 0.30, true},
                           {0.24, 0.34, true}, {0.50, 0.70, true},  {0.50, 0.64, true}, {0.40, 0.52, true}};
constexpr const char* kPoses[] = {"Normal", "Back", "Laydown", "Liedown", "Play", "Raise", "Rest", "Swim"};
constexpr const char* kParts[] = {"Body", "Line", "P00", "P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08", "P09"};

// The cat `row` in pose `pose` at (x, y), `size` pixels, in the island's colour rule.
void DrawCat(art::ArtLibrary& library, cairo_t* cr, const DataBase_CatData& row, int pose, double x, double y, int size,
             bool mirrored) {
  // Colors[1] is the coat colour. It also serves as the reference below: a part whose colour
  // equals it is skipped, since it would not show against the body.
  const engine::Color body = row.Colors.size() > 1 ? row.Colors[1] : engine::Color::White();
  const engine::Color dark{0.6f * body.r, 0.6f * body.g, 0.6f * body.b, 1};
  const std::string p = std::to_string(pose);
  Layer(library, cr, "cat_" + p + "_Body", body, x, y, size, mirrored);
  Layer(library, cr, "cat_" + p + "_Line", dark, x, y, size, mirrored);
  // Colour j belongs to kParts[j - 1], so Colors[3] tints P00 and Colors[12] tints P09. The bound
  // of 13 keeps the index within the 12 part names, and a shorter colour list simply ends the loop
  // early.
  for (size_t j = 3; j < row.Colors.size() && j < 13; ++j)
    if (!Same(row.Colors[j], body))
      Layer(library, cr, "cat_" + p + "_" + kParts[j - 1], row.Colors[j], x, y, size, mirrored);
  if (kHeads[pose].shown && !Same(row.Colors[0], body)) {
    // The face sprite fills a box as large as the body's and is moved so that its centre lands on
    // the head. For pose 0 at size 130, (0.30, 0.60) gives dx = -26 and dy = -13; mirrored, dx
    // becomes +26.
    const double dx = (kHeads[pose].x - 0.5) * size * (mirrored ? -1 : 1), dy = -(kHeads[pose].y - 0.5) * size;
    Layer(library, cr, "cat_face_" + std::to_string(static_cast<int>(row.face) + 1), dark, x + dx, y + dy, size,
          mirrored);
  }
  // Costume sprites count from the enum value minus one, while faces above use the value plus one.
  // Costumes come last, so they cover the coat and face, with the head piece on top.
  if (row.costume_face != ECatFaceCostume::None)
    Layer(library, cr, "cat_fc" + std::to_string(static_cast<int>(row.costume_face) - 1) + "_" + p,
          row.Costume_Face_Color, x, y, size, mirrored);
  if (row.costume_head != ECatHeadCostume::None)
    Layer(library, cr, "cat_hc" + std::to_string(static_cast<int>(row.costume_head) - 1) + "_" + p,
          row.Costume_Head_Color, x, y, size, mirrored);
}

void Label(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_set_source_rgb(cr, 0.18, 0.16, 0.23);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Background(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0xF3 / 255.0, 0xDD / 255.0, 0xB0 / 255.0);
  cairo_paint(cr);
}

bool Write(cairo_surface_t* s, const std::string& path) {
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 5 || argc == 6) && std::string(argv[1]) == "screens")
    return TakeCatScreens(argv[2], argv[3], argv[4], argc == 6 ? std::atoi(argv[5]) : 20);
  const std::string folder = argc > 1 ? argv[1] : "cat_sheet";
  const std::string tablePath = argc > 2 ? argv[2] : SI_ASSETS_DIR "/Data/DataBase_Cat.json";
  std::ifstream in(tablePath);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<DataBase_Cat> table = DataBase_Cat::Parse(text.str(), error);
  if (!table) {
    std::fprintf(stderr, "cat table %s: %s\n", tablePath.c_str(), error.c_str());
    return 1;
  }
  art::ArtLibrary library;
  art::RegisterAllArt(library);
  std::system(("mkdir -p '" + folder + "'").c_str());

  const int columns = 10, count = table->Count();
  // Rounds up so a partly filled last row still gets space: 40 cats give 4 rows, 41 give 5.
  const int rows = (count + columns - 1) / columns;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * kCell, rows * kCell);
  cairo_t* cr = cairo_create(sheet);
  Background(cr);
  for (int i = 0; i < count; ++i) {
    const double x = (i % columns) * kCell, y = (i / columns) * kCell;
    DrawCat(library, cr, table->normalArray[static_cast<size_t>(i)], 0, x + 10, y, kCell - 20, false);
    Label(cr, std::to_string(i), x + 6, y + kCell - 8);
  }
  cairo_destroy(cr);
  bool ok = Write(sheet, folder + "/cats.png");
  cairo_surface_destroy(sheet);

  const int shown = std::min(count, 8);
  // Eight pose columns plus one mirrored column, under a 24 pixel band for the headings.
  cairo_surface_t* poses = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 9 * kCell, shown * kCell + 24);
  cr = cairo_create(poses);
  Background(cr);
  for (int c = 0; c < 9; ++c) Label(cr, c < 8 ? kPoses[c] : "walking right", c * kCell + 8, 18);
  for (int i = 0; i < shown; ++i)
    for (int c = 0; c < 9; ++c)
      DrawCat(library, cr, table->normalArray[static_cast<size_t>(i)], c < 8 ? c : 0, c * kCell + 10, 24 + i * kCell,
              kCell - 20, c == 8);
  cairo_destroy(cr);
  // Write stands on the left of && so that poses.png is still written after cats.png has failed.
  ok = Write(poses, folder + "/poses.png") && ok;
  cairo_surface_destroy(poses);
  return ok ? 0 : 1;
}
