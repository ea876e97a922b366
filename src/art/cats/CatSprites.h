#pragma once
// The cats' sprites, drawn in white so the game tints each layer with the cat
// table's colours:
//
//   cat_<Pose>_<Part>          Part: Body, Line, Pattern_00 … Pattern_09, for the
//                              poses Normal, Back, Laydown, Liedown, Play, Raise, Rest, Swim
//   cat_face_Face_<1…9>        a face round the box's centre, placed on the head per pose
//   cat_costume_Face_0<0…2>_<Pose>, cat_costume_Head_0<0…6>_<Pose>   in their own colours
//   cat_shadow, priest_Idle|Move|Casting, island_balloon
//
// Every part of one pose shares the same box, so the layers line up. Cats face left.

#include "art/ArtLibrary.h"

namespace art {

void RegisterCatSprites(ArtLibrary& library);

}  // namespace art
