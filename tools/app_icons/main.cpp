// Writes the application's icon in every size desktops use:
// `app_icons <folder>` makes <folder>/<N>x<N>/apps/solitaire-isle.png (the hicolor layout) for each size.

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/AppIcon.h"
#include "art/ArtCatalog.h"

// Exit code 2 means wrong arguments and 1 means a PNG could not be written. The loop stops at the
// first such failure, so icons of earlier sizes stay on disk.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_icons FOLDER\n");
    return 2;
  }
  art::ArtLibrary library;
  art::RegisterAllArt(library);
  for (const int size : art::kAppIconSizes) {
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code error;
    // The error_code overload keeps a failed mkdir from throwing. The code is not read here,
    // because a missing folder shows up as a failed PNG write below, which reports the full path.
    std::filesystem::create_directories(folder, error);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    library.Draw(cr, "app_icon", size, size);
    cairo_destroy(cr);
    const std::string path = (folder / "solitaire-isle.png").string();
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Freed before the status is checked, so the early return needs no cleanup of its own.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "app_icons: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
      return 1;
    }
  }
  return 0;
}
