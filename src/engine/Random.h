#pragma once
// A seedable random source. Integer ranges exclude their upper bound.
#include <cstdint>

namespace bank {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next();
  // Uniform integer in [min, max); min when the range is empty.
  int range(int min, int max);
  // Uniform float in [0, 1).
  float value();
  float range(float min, float max) { return min + (max - min) * value(); }

 private:
  uint64_t s_[4];
};

}  // namespace bank
