/*
 * Produces repeatable pseudo-random numbers: reseed() spreads one seed over the four state words,
 * and every draw goes through next(), so the order of calls decides the results.
 */
#include "engine/Random.h"

namespace bank {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix() advances `seed` itself, so the four words differ and cannot all be zero, a state
  // next() could not leave.
  for (auto& v : s_) v = splitmix(seed);
}

uint64_t Random::next() {  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Multiply-shift keeps the draw uniform enough for game ranges and portable.
  unsigned __int128 m = (unsigned __int128)(next() >> 32) * span;
  return int(int64_t(min) + int64_t(m >> 32));
}

// 24 bits fit a float exactly; more could round up to 1.
float Random::value() { return float(next() >> 40) / float(1ull << 24); }

}  // namespace bank
