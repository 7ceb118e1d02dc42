#pragma once
// Pictures are rasterised once, at the size they are drawn: an SVG's size
// comes from its header, and rasterised pictures are kept in a bounded disk
// cache keyed by the file's content and the size, so a second launch does
// not rasterise them again and an edited file is rasterised anew.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Hash.h"

struct SDL_Surface;

namespace bank {

// No picture is rasterised larger than this on either side.
constexpr int kMaxPictureSide = 4096;
// What a picture file may hold, checked before it is decoded: the art is
// flat (the largest shipped picture has 16 KB and 147 elements), and an SVG
// takes time by its elements times its size.
constexpr size_t kMaxPictureBytes = 256u << 10;
constexpr size_t kMaxSvgElements = 2000;

// The size an SVG declares: its width and height, else its viewBox, in
// pixels. False when its header gives neither.
bool svgDeclaredSize(std::string_view svg, float& w, float& h);


// A picture file read into memory with its natural size, held to
// kMaxPictureSide: an SVG that declares more is taken at its shape (with a
// message), a PNG that declares more is refused. A file beyond
// kMaxPictureBytes, an SVG of more than kMaxSvgElements, an empty file or
// one that does not decode is refused with the reason in `problem`.
struct PictureSource {
  bool ok = false;
  std::string problem;
  bool svg = false;
  float width = 0, height = 0;
  uint64_t hash = 0;
  std::string bytes;
};
PictureSource readPicture(const std::string& file);
// An RGBA32 surface `width` pixels wide and no taller than kMaxPictureSide
// (an SVG; other pictures come at their own size). Null when it cannot be
// read.
SDL_Surface* rasterise(const PictureSource& p, int width);

class PictureCache {
 public:
  // `dir` empty: nothing is kept on disk.
  PictureCache(std::string dir, uint64_t maxBytes);
  // The platform's cache folder for rasterised pictures.
  static std::string defaultDir();
  const std::string& dir() const { return dir_; }
  // The kept picture of that content and size, or null.
  SDL_Surface* load(uint64_t hash, int width, int height);
  // Keeps a picture; the least recently used go when the folder outgrows its bound.
  void store(uint64_t hash, int width, int height, SDL_Surface* s);
  uint64_t bytesOnDisk();

 private:
  std::string pathOf(uint64_t hash, int width, int height) const;
  void prune();
  std::string dir_;
  uint64_t max_;
  int64_t bytes_ = -1;  // counted at the first store
};

}  // namespace bank
