#pragma once
// FreeHeart: the hearts cats carry for the player to collect (saved under "FreeHeart").

#include <cstdint>

struct FreeHeart {
  int32_t count = 0;     // hearts waiting, 0 … CatHeartMax
  int64_t lastTime = 0;  // local tick count when a heart was last handed to a cat

  // False when the sum passed CatHeartMax; the count then stays at the maximum.
  bool Add(int32_t _add);
  // False, and no change, when fewer are waiting.
  bool Del(int32_t _del);

  bool operator==(const FreeHeart&) const = default;
};
