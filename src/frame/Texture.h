#pragma once
// A picture made at run time: whole-picture RGBA read and write, and an
// explicit upload that backends pick up on the next frame. An upload may
// name the part that changed, so that only that part travels, to each
// backend that keeps a copy.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bank {

// No picture is larger than this on either side, rasterised or made at run
// time.
constexpr int kMaxPictureSide = 4096;

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

// Columns x0..x1-1 of rows y0..y1-1, rows counted from the bottom.
struct TexRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void unite(const TexRect& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * size_t(h)) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // Row after row from the bottom row, as the game's pad code expects.
  const std::vector<Rgba8>& getPixels() const { return pixels_; }
  void setPixels(const std::vector<Rgba8>& px) {
    if (px.size() != pixels_.size()) return;
    pixels_ = px;
    hashed_ = 0;
  }
  // Copies only the part `r` of a whole picture `px`.
  void setPixels(const std::vector<Rgba8>& px, TexRect r) {
    if (px.size() != pixels_.size()) return;
    hashed_ = 0;
    r = clip(r);
    for (int y = r.y0; y < r.y1; ++y) {
      size_t at = size_t(y) * size_t(w_) + size_t(r.x0);
      std::copy_n(px.begin() + long(at), r.x1 - r.x0, pixels_.begin() + long(at));
    }
  }
  void fill(Rgba8 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    hashed_ = 0;
  }
  Rgba8 pixel(int x, int y) const { return pixels_[size_t(y) * size_t(w_) + size_t(x)]; }
  void apply() { apply(TexRect{0, 0, w_, h_}); }  // upload
  void apply(TexRect changed) {  // upload of the part that changed
    ++version_;
    changes_[version_ % kChanges] = clip(changed);
  }
  uint64_t version() const { return version_; }
  // A hash of its pixels, made again only after they change.
  uint64_t contentHash() const {
    if (hashed_ != version_) {
      uint64_t h = 1469598103934665603ull;
      for (const Rgba8& p : pixels_)
        h = (h ^ (uint64_t(p.r) | uint64_t(p.g) << 8 | uint64_t(p.b) << 16 | uint64_t(p.a) << 24)) * 1099511628211ull;
      hash_ = h;
      hashed_ = version_;
    }
    return hash_;
  }
  // Backend side: what changed after `version`, the one its copy holds
  // (0: none yet); all of it when that is many uploads ago.
  TexRect changedSince(uint64_t version) const {
    if (version == 0 || version > version_ || version_ - version >= kChanges) return {0, 0, w_, h_};
    TexRect r;
    for (uint64_t v = version + 1; v <= version_; ++v) r.unite(changes_[v % kChanges]);
    return r;
  }

 private:
  TexRect clip(TexRect r) const {
    return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, w_), std::min(r.y1, h_)};
  }
  static constexpr uint64_t kChanges = 16;  // uploads remembered
  int w_, h_;
  std::vector<Rgba8> pixels_;
  uint64_t version_ = 1;
  TexRect changes_[kChanges];
  mutable uint64_t hash_ = 0, hashed_ = 0;
};

}  // namespace bank
