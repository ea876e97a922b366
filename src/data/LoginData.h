#pragma once
// LoginData: the sign-in result, the leaderboard bests, the review flag and the
// cleared-hands counter for the advertisement offer (saved under "Login").

#include <cstdint>

#include "core/GameEnums.h"

struct LoginData {
  ESocialLogin login = ESocialLogin::None;
  int64_t ContinueWins = 0;  // best streak the streak board accepted
  int64_t TotalFishs = 0;    // best fish total the cumulative board accepted
  bool Review = false;       // the player opened the store page from the review button
  int32_t ClearCountForAD = 0;

  // Cleared hands between two advertisement offers.
  static constexpr int32_t PopUpAdShowCount = 2;

  // Counts a cleared hand; true (and the counter restarts) on every PopUpAdShowCount-th.
  bool NeedPopUpAD();

  bool operator==(const LoginData&) const = default;
};
