#include "art/ArtCatalog.h"

#include "art/BasicSprites.h"
#include "art/TitleSprites.h"
#include "art/cards/CardArt.h"

namespace art {

void RegisterAllArt(ArtLibrary& library) {
  RegisterBasicSprites(library);
  RegisterTitleSprites(library);
  cards::RegisterCardArt(library);
}

}  // namespace art
