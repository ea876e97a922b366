#pragma once
// The built-in pool of deals the solver has proved winnable in both draw
// modes: the last resort of the winnable deal when no shuffle of its own was
// proved in time.

#include <array>
#include <string_view>

namespace winnablepool {

constexpr size_t kPoolSize = 32;
extern const std::array<std::string_view, kPoolSize> kDeals;

}  // namespace winnablepool
