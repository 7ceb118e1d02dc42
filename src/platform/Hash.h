#pragma once
// FNV-1a, 64 bits: keys of cached content and digests of the game's state
// (a check against accidents, not against anyone's intent). Numbers go in
// byte by byte, low byte first, so a digest reads the same on every machine.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bank {

struct Fnv64 {
  uint64_t value = 1469598103934665603ull;
  void byte(unsigned char c) { value = (value ^ c) * 1099511628211ull; }
  void bytes(std::string_view b) {
    for (unsigned char c : b) byte(c);
  }
  void u64(uint64_t v) {
    for (int k = 0; k < 8; ++k) byte((unsigned char)(v >> (8 * k)));
  }
  void u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) byte((unsigned char)(v >> (8 * k)));
  }
  // A text with its length, so that ("ab", "c") and ("a", "bc") differ.
  void text(std::string_view s) {
    u32(uint32_t(s.size()));
    bytes(s);
  }
  void f32(float f) {
    if (f == 0) f = 0;  // -0 and 0 look alike
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    u32(bits);
  }
};

inline uint64_t contentHash(std::string_view bytes) {
  Fnv64 h;
  h.bytes(bytes);
  return h.value;
}

}  // namespace bank
