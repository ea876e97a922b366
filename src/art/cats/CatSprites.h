#pragma once
// The cats' sprites, drawn in white so the game tints each layer with the cat
// table's colours:
//
//   cat_<b>_<Part>     Part: Body, Line, P00 … P09; b the pose's block: 0 Normal, 1 Back,
//                      2 Laydown, 3 Liedown, 4 Play, 5 Raise (also walking), 6 Rest, 7 Swim
//   cat_face_<1…9>     a face round the box's centre, placed on the head per pose
//   cat_fc<0…2>_<b>, cat_hc<0…6>_<b>   face and head costumes, in their own colours
//   cat_shadow, priest_Idle|Move|Casting, island_balloon
//
// The names stay short (the string's own buffer) so that changing a pose allocates nothing.
// Every part of one pose shares the same box, so the layers line up. Cats face left.

#include "art/ArtLibrary.h"

namespace art {

void RegisterCatSprites(ArtLibrary& library);

}  // namespace art
