#pragma once
// A picture made at run time: whole-picture RGBA read and write, and an
// explicit upload that backends pick up on the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bank {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * size_t(h)) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // Row after row from the bottom row, as the game's pad code expects.
  const std::vector<Rgba8>& getPixels() const { return pixels_; }
  void setPixels(const std::vector<Rgba8>& px) {
    if (px.size() == pixels_.size()) pixels_ = px;
  }
  Rgba8 pixel(int x, int y) const { return pixels_[size_t(y) * size_t(w_) + size_t(x)]; }
  void apply() { ++version_; }  // upload
  uint64_t version() const { return version_; }
  // The copy a backend keeps of it (that backend's own).
  const void* backendOwner = nullptr;
  void* backendHandle = nullptr;
  uint64_t backendVersion = 0;

 private:
  int w_, h_;
  std::vector<Rgba8> pixels_;
  uint64_t version_ = 1;
};

}  // namespace bank
