#pragma once
// The sprites of the effects: sparks, stars, rings, puffs, bubbles, confetti
// and flashes (white, tinted by the effects), fish and hearts, the speech
// boxes over cats with their icons, the hint marker and the currency icons
// "goods_fish" and "goods_heart".

#include "art/ArtLibrary.h"

namespace art {

void RegisterFxSprites(ArtLibrary& library);

}  // namespace art
