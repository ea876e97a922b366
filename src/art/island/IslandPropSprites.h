#pragma once
// The island's small props: the altar's offerings ("island_offering_fish",
// "island_offering_shell"), the present and its balloon ("island_present",
// "island_balloon") and the develop button's icon ("island_develop").

namespace art {

class ArtLibrary;

void RegisterIslandPropSprites(ArtLibrary& library);

}  // namespace art
