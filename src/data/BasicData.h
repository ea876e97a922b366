#pragma once
// BasicData: the player's settings and progress (saved under "Basic").

#include <cstdint>

#include "core/GameEnums.h"

struct BasicData {
  ELand land = ELand::Land1;  // the land currently shown
  int32_t GameStep = 0;       // carried; nothing reads or changes it
  int32_t TutorialStep = 0;   // 0: the first tutorial has not been played
  int32_t Wins = 0;           // the current winning streak
  ECardFront CardFront = ECardFront::card_2_;
  ECardBack CardBack = ECardBack::card_back_02;
  ECardTablo CardTablo = ECardTablo::tablo_01;
  EOffering Offering = EOffering::Fish;
  ELanguage Language = ELanguage::None;  // None until the game manager picks one
  bool BG_Sound = true;
  bool FX_Sound = true;
  bool Hint = true;
  bool ThreeCard = false;
  // Local tick count of the last daily reward; 0 = never, so a new player is due one.
  int64_t DailyRewardTime = 0;

  bool operator==(const BasicData&) const = default;
};
