#include "data/GameLoginSystem.h"

void GameLoginSystem::LeaderboardScore(std::string_view, int64_t) {}
