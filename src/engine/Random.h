#pragma once
// The one seedable random source. Deterministic for a seed on every platform.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EED);
  void Seed(uint64_t seed);
  // a .. b-1; a when b <= a.
  int Range(int a, int b);
  // a .. b inclusive.
  float Range(float a, float b);
  // 0 .. 1 inclusive.
  float Value();
  uint64_t Next();

 private:
  uint64_t s_[4];
};

}  // namespace engine
