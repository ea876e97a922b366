/*
 * Looks up drawing functions by name and runs them on a Cairo context or into a pixel buffer. An
 * exact name is tried first, then the families by prefix, and the placeholder is drawn when
 * neither knows the name. Rasterize wraps that path in a temporary surface and converts the result
 * to straight alpha. Registration changes the tables without a lock, so it has to be over before
 * several threads draw.
 */
#include "art/ArtLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace art {

void ArtLibrary::Register(std::string name, DrawFunction draw) {
  sprites_[std::move(name)] = std::move(draw);
}

void ArtLibrary::RegisterFamily(std::string prefix, FamilyFunction draw) {
  families_.push_back({std::move(prefix), std::move(draw)});
  // DrawKnown takes the first family that accepts a name, so longer prefixes must stand first. The
  // stable sort keeps families of equal prefix length in registration order.
  std::stable_sort(families_.begin(), families_.end(),
                   [](const Family& a, const Family& b) { return a.prefix.size() > b.prefix.size(); });
}

bool ArtLibrary::Has(std::string_view name) const {
  if (sprites_.find(name) != sprites_.end()) return true;
  // A matching prefix is enough here, although the family's function may still refuse the name
  // when asked to draw it.
  return std::any_of(families_.begin(), families_.end(), [&](const Family& f) { return name.starts_with(f.prefix); });
}

bool ArtLibrary::DrawKnown(cairo_t* cr, std::string_view name, double w, double h) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    it->second(cr, w, h);
    return true;
  }
  for (const Family& f : families_) {
    // A family that refuses the name passes it on to the next matching, shorter prefix.
    if (name.starts_with(f.prefix) && f.draw(cr, name, w, h)) return true;
  }
  return false;
}

void ArtLibrary::Draw(cairo_t* cr, std::string_view name, double w, double h) {
  DrawOrPlaceholder(cr, name, w, h, true);
}

bool ArtLibrary::DrawOrPlaceholder(cairo_t* cr, std::string_view name, double w, double h, bool report) {
  // The save and restore keep a sprite's transform, colour and line settings from reaching the
  // placeholder or the caller.
  cairo_save(cr);
  const bool known = DrawKnown(cr, name, w, h);
  cairo_restore(cr);
  if (known) return true;
  if (report) ReportMissing(name);
  cairo_save(cr);
  DrawPlaceholder(cr, w, h);
  cairo_restore(cr);
  return false;
}

void ArtLibrary::ReportMissing(std::string_view name) {
  // This set is changed without a lock, so a drawing thread other than the main one must pass
  // `report` as false.
  if (reportedMissing_.find(name) != reportedMissing_.end()) return;
  reportedMissing_.emplace(name);
  engine::Log::Warningf("Sprite not found: {}", name);
}

bool ArtLibrary::Rasterize(std::string_view name, int w, int h, std::vector<uint32_t>& pixels) {
  return Rasterize(name, w, h, pixels, false).drawn;
}

ArtLibrary::Raster ArtLibrary::Rasterize(std::string_view name, int w, int h, std::vector<uint32_t>& pixels,
                                         bool mirrored, bool report) {
  // An empty size leaves `pixels` untouched and returns `drawn` as false.
  if (w <= 0 || h <= 0) return {};
  // Cairo draws straight into the caller's buffer (ARGB32 rows are w * 4 bytes).
  pixels.assign(static_cast<size_t>(w) * h, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (report) engine::Log::Errorf("Sprite {} not drawn: no {}x{} surface", name, w, h);
    cairo_surface_destroy(surface);
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  if (mirrored) {
    // Maps x to w - x, so the sprite is mirrored within the same box.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  const bool known = DrawOrPlaceholder(cr, name, w, h, report);
  // The context goes and the surface is flushed before the loop below reads the buffer Cairo was
  // drawing into.
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);

  // Cairo keeps premultiplied alpha; textures take straight alpha so that the
  // ordinary blend mode gives the same result on every renderer.
  bool opaque = true;
  for (uint32_t& p : pixels) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    opaque = false;
    if (a == 0) {
      p = 0;
      continue;
    }
    // Divides the alpha out again, rounding to nearest: at alpha 128 a stored 64 becomes (64 * 255
    // + 64) / 128 = 128. The cap keeps a channel from spilling into its neighbour.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  }
  return {true, opaque, known};
}

void DrawPlaceholder(cairo_t* cr, double w, double h) {
  const double cell = std::max(4.0, std::min(w, h) / 8);
  for (int row = 0; row * cell < h; ++row) {
    for (int col = 0; col * cell < w; ++col) {
      if ((row + col) % 2 == 0)
        cairo_set_source_rgb(cr, 1, 0, 1);
      else
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
      cairo_rectangle(cr, col * cell, row * cell, cell, cell);
      cairo_fill(cr);
    }
  }
  const double line = std::max(2.0, std::min(w, h) / 16);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_set_line_width(cr, line);
  // Insetting by half the line width keeps the whole stroke inside the box.
  cairo_rectangle(cr, line / 2, line / 2, w - line, h - line);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, h);
  cairo_move_to(cr, w, 0);
  cairo_line_to(cr, 0, h);
  cairo_stroke(cr);
}

}  // namespace art
