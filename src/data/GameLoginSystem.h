#pragma once
// GameLoginSystem: sign-in, achievements and leaderboards through the game
// services. Only what the player data calls exists so far; the sign-in work
// fills it in (and adds the rest of its interface).

#include <cstdint>
#include <string_view>

class GameLoginSystem {
 public:
  virtual ~GameLoginSystem() = default;

  // Posts a score to the leaderboard `_id` when it beats the stored best.
  // Placeholder: posts nothing yet. Virtual so that tests can watch the posts.
  virtual void LeaderboardScore(std::string_view _id, int64_t _score);
};
