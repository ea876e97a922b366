/*
 * Fills one library by calling the registration function of each sprite family in turn.
 */
#include "art/ArtCatalog.h"

#include "art/AppIcon.h"
#include "art/BasicSprites.h"
#include "art/IconSprites.h"
#include "art/TitleSprites.h"
#include "art/cards/CardArt.h"
#include "art/cards/SlotMarks.h"
#include "art/cats/CatSprites.h"
#include "art/island/IslandSprites.h"
#include "art/menu/MenuSprites.h"
#include "art/ui/FxSprites.h"
#include "art/ui/OptionSprites.h"
#include "art/ui/TutorialSprites.h"
#include "art/ui/UiSprites.h"

namespace art {

void RegisterAllArt(ArtLibrary& library) {
  // The order matters only where names meet: a later sprite replaces an earlier one of the same
  // name, while families with prefixes of equal length are tried in the order they registered.
  RegisterBasicSprites(library);
  RegisterTitleSprites(library);
  RegisterIconSprites(library);
  cards::RegisterCardArt(library);
  RegisterUiSprites(library);
  RegisterOptionSprites(library);
  RegisterTutorialSprites(library);
  RegisterFxSprites(library);
  RegisterMenuSprites(library);
  RegisterAppIcon(library);
  cards::RegisterSlotMarks(library);
  RegisterIslandSprites(library);
  RegisterCatSprites(library);
}

}  // namespace art
