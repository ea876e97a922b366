#include "art/ArtCatalog.h"

#include "art/BasicSprites.h"
#include "art/TitleSprites.h"

namespace art {

void RegisterAllArt(ArtLibrary& library) {
  RegisterBasicSprites(library);
  RegisterTitleSprites(library);
}

}  // namespace art
