#pragma once
// Pictures are rasterised once, at the size they are drawn: an SVG's size
// comes from its header, and rasterised pictures are kept in a bounded disk
// cache keyed by the file's content and the size, so a second launch does
// not rasterise them again and an edited file is rasterised anew.
#include <SDL_pixels.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/Texture.h"
#include "platform/Hash.h"

struct SDL_Surface;

namespace bank {

// What a picture file may hold, checked before it is decoded: the art is
// flat (the largest shipped picture has 16 KB and 147 elements), and an SVG
// takes time by its elements times its size.
constexpr size_t kMaxPictureBytes = 256u << 10;
constexpr size_t kMaxSvgElements = 2000;

// Pictures are made, kept and read back in the software renderer's own
// pixel format (which the GPU renderers take as it is), so a kept picture
// goes to the screen without a conversion.
constexpr uint32_t kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

// Whether every pixel of a kPictureFormat surface is opaque.
bool surfaceOpaque(const SDL_Surface* s);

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
// A kPictureFormat surface `width` pixels wide and no taller than
// kMaxPictureSide (an SVG; other pictures come at their own size). Null when
// it cannot be read.
SDL_Surface* rasterise(const PictureSource& p, int width);

class PictureCache {
 public:
  // `dir` empty: nothing is kept on disk.
  PictureCache(std::string dir, uint64_t maxBytes);
  // The platform's cache folder for rasterised pictures.
  static std::string defaultDir();
  const std::string& dir() const { return dir_; }
  // The kept picture of that content and size (kPictureFormat), or null;
  // `opaque` tells whether all of it is.
  SDL_Surface* load(uint64_t hash, int width, int height, bool* opaque = nullptr);
  // The same read into `pixels`: `height` rows of `pitch` bytes. False (and
  // the pixels undefined) when none is kept.
  bool loadInto(uint64_t hash, int width, int height, void* pixels, int pitch, bool* opaque = nullptr);
  // Keeps a kPictureFormat picture; the least recently used go when the
  // folder outgrows its bound.
  void store(uint64_t hash, int width, int height, SDL_Surface* s);
  // A picture whose size is known only once it is made (a text), kept under
  // a key of all it is made from.
  SDL_Surface* loadKeyed(uint64_t key);
  // The same read into the place `into(width, height, pitch)` gives once the
  // size is known (null: none).
  using Place = std::function<void*(int width, int height, int& pitch)>;
  bool loadKeyed(uint64_t key, const Place& into);
  void storeKeyed(uint64_t key, SDL_Surface* s);
  uint64_t bytesOnDisk();

 private:
  bool read(const std::string& path, int width, int height, const Place& into, bool* opaque);
  SDL_Surface* loadSurface(const std::string& path, int width, int height, bool* opaque);
  void write(const std::string& path, SDL_Surface* s);
  std::string pathOf(uint64_t hash, int width, int height) const;
  void prune();
  std::string dir_;
  uint64_t max_;
  int64_t bytes_ = -1;  // counted at the first store
};

}  // namespace bank
