/*
 * Turns picture files into kPictureFormat surfaces and keeps finished pixels on disk, packed in
 * runs. readPicture loads a file, checks it against the limits and settles its natural size,
 * calling rasterise when an SVG declares none or the file is no SVG. The cache does not rasterise:
 * on a miss it returns null or false, and the caller makes the picture and stores it. Its loads
 * all pass through read, which asks a callback for the destination once the size is known, and its
 * stores through write, which renames a finished temporary file into place and prunes when the
 * byte count passes the bound.
 */
#include "sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace bank {

namespace {

// A length as SVG writes it, in pixels at 96 per inch.
bool svgLength(std::string_view v, float& out) {
  // strtod needs a terminated string, which a string_view does not promise.
  std::string s(v);
  char* end = nullptr;
  double x = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  // "72pt" gives 72 * 96 / 72 = 96 pixels, and "25.4mm" gives 96 too. A relative unit such as "%"
  // or "em" has no size of its own and becomes -1, refused below.
  double k = unit.empty() || unit == "px" ? 1 : unit == "pt" ? 96.0 / 72 : unit == "pc" ? 16 : unit == "mm" ? 96 / 25.4
           : unit == "cm" ? 96 / 2.54 : unit == "in" ? 96 : -1;
  // Written as !(x > 0) so that NaN is refused as well. `out` keeps its value on failure, which
  // lets svgDeclaredSize fall back to the viewBox.
  if (k < 0 || !(x > 0)) return false;
  out = float(x * k);
  return true;
}

// Only the characters of `s` are lowered, so `tail` must be given in lower case.
bool endsWith(const std::string& s, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && std::equal(s.end() - long(n), s.end(), tail, tail + n,
                                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "TDPR": pixels in kPictureFormat, packed in runs; files of an older
// format are made again.
const uint32_t kMagic = 0x52504454;
const uint32_t kOpaque = 1;  // a flag of the header
// The top bit of a count word marks a run; the other 31 bits are the count.
const uint32_t kRun = 0x80000000u;

// Flat art packs about tenfold in runs of one pixel, which is what a cold
// start waits for most: a word with kRun and a count, then the pixel;
// otherwise a count of pixels as they are.
std::vector<uint32_t> pack(const SDL_Surface* s) {
  // The rows are copied together without the padding that pitch may add, so a run can go on from
  // one row into the next.
  std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&px[size_t(y) * size_t(s->w)], static_cast<const Uint8*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
  std::vector<uint32_t> out;
  size_t literal = 0;  // where the pixels not yet written begin
  auto flush = [&](size_t end) {
    // A count of 0 must not be written: unpack takes it for a damaged file.
    if (end == literal) return;
    out.push_back(uint32_t(end - literal));
    out.insert(out.end(), px.begin() + long(literal), px.begin() + long(end));
  };
  for (size_t i = 0; i < px.size();) {
    size_t j = i + 1;
    while (j < px.size() && px[j] == px[i]) ++j;
    // A run takes two words, so three equal pixels are the fewest that gain. The pixels A A A A B
    // C become kRun|4, A, 2, B, C: five words for six pixels.
    if (j - i >= 3) {
      flush(i);
      out.push_back(kRun | uint32_t(j - i));
      out.push_back(px[i]);
      literal = j;
    }
    i = j;
  }
  flush(px.size());
  return out;
}

// False unless the words make exactly `n` pixels.
bool unpack(const std::vector<uint32_t>& in, uint32_t* out, size_t n) {
  size_t i = 0, o = 0;
  while (i < in.size()) {
    uint32_t c = in[i++], k = c & ~kRun;
    // `o` never exceeds `n`, so the subtraction cannot wrap, and a damaged count is caught before
    // anything is written past the end of `out`.
    if (k == 0 || k > n - o) return false;
    if (c & kRun) {
      if (i >= in.size()) return false;
      std::fill_n(out + o, k, in[i++]);
    } else {
      // The literal pixels must all be present in the input before they are copied.
      if (k > in.size() - i) return false;
      std::copy_n(in.begin() + long(i), k, out + o);
      i += k;
    }
    o += k;
  }
  // Words that run out early leave part of the picture unwritten, which counts as damage too.
  return o == n;
}

}  // namespace

bool svgDeclaredSize(std::string_view svg, float& w, float& h) {
  // The first <svg tag, past any comment.
  size_t at = 0;
  // Comments are skipped whole, so an <svg inside one is not taken. The space required after the
  // name keeps out longer names that begin with svg.
  for (;;) {
    at = svg.find('<', at);
    if (at == std::string_view::npos) return false;
    if (svg.compare(at, 4, "<!--") == 0) {
      at = svg.find("-->", at + 4);
      if (at == std::string_view::npos) return false;
      continue;
    }
    if (svg.compare(at, 4, "<svg") == 0 && at + 4 < svg.size() && std::isspace(static_cast<unsigned char>(svg[at + 4])))
      break;
    ++at;
  }
  size_t end = svg.find('>', at);
  if (end == std::string_view::npos) return false;
  std::string_view tag = svg.substr(at + 4, end - at - 4);
  float width = 0, height = 0, vbW = 0, vbH = 0;
  // name="value" pairs, quoted either way.
  size_t k = 0;
  while (k < tag.size()) {
    while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
    size_t nameStart = k;
    while (k < tag.size() && tag[k] != '=' && !std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
    std::string_view name = tag.substr(nameStart, k - nameStart);
    while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
    if (k >= tag.size() || tag[k] != '=') {
      ++k;
      continue;
    }
    ++k;
    while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
    // A malformed attribute ends the reading, but the values found before it still count.
    if (k >= tag.size() || (tag[k] != '"' && tag[k] != '\'')) break;
    char quote = tag[k++];
    size_t close = tag.find(quote, k);
    if (close == std::string_view::npos) break;
    std::string_view value = tag.substr(k, close - k);
    k = close + 1;
    if (name == "width") svgLength(value, width);
    else if (name == "height") svgLength(value, height);
    else if (name == "viewBox") {
      std::string v(value);
      // The numbers may be parted by commas or spaces: "0,0,24,24" is read as 0 0 24 24.
      std::replace(v.begin(), v.end(), ',', ' ');
      float x = 0, y = 0, a = 0, b = 0;
      if (std::sscanf(v.c_str(), "%f %f %f %f", &x, &y, &a, &b) == 4 && a > 0 && b > 0) {
        vbW = a;
        vbH = b;
      }
    }
  }
  // A side that is absent or relative is taken from the viewBox: width="100%" height="100%"
  // viewBox="0 0 24 24" gives 24 by 24.
  if (width <= 0) width = vbW;
  if (height <= 0) height = vbH;
  if (width <= 0 || height <= 0) return false;
  w = width;
  h = height;
  return true;
}

namespace {
// The elements of an SVG (its start tags), counted up to `stopAt`.
size_t svgElements(std::string_view svg, size_t stopAt) {
  // Only a '<' followed by a letter counts, which leaves out end tags, comments and declarations.
  // The count stops at stopAt + 1, enough for the caller to see that the limit is passed.
  size_t n = 0;
  for (size_t at = svg.find('<'); at != std::string_view::npos && n <= stopAt; at = svg.find('<', at + 1))
    n += at + 1 < svg.size() && std::isalpha(static_cast<unsigned char>(svg[at + 1]));
  return n;
}
}  // namespace

PictureSource readPicture(const std::string& file) {
  PictureSource p;
  ReadFailure why;
  // Leaves `ok` false and empties the bytes, so rasterise returns null for a refused picture.
  auto refused = [&](std::string problem) {
    p.problem = std::move(problem);
    p.bytes.clear();
    return p;
  };
  if (!readFile(file, p.bytes, &why, kMaxPictureBytes))
    return refused(why == ReadFailure::TooLarge ? "is larger than " + std::to_string(kMaxPictureBytes >> 10) +
                                                      " KB, the most a picture may take"
                                                : describe(why));
  if (p.bytes.empty()) return refused("is empty");
  p.hash = contentHash(p.bytes);
  // The name decides, not the content: it chooses both the checks here and the decoder in
  // rasterise.
  p.svg = endsWith(file, ".svg");
  auto declares = [&](float w, float h) {
    return "declares " + std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h)) +
           " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side";
  };
  // Comes before anything is drawn, as the fallback below would already rasterise the SVG.
  if (p.svg && svgElements(p.bytes, kMaxSvgElements) > kMaxSvgElements)
    return refused("has more than " + std::to_string(kMaxSvgElements) + " elements, the most a picture may have");
  if (p.svg && svgDeclaredSize(p.bytes, p.width, p.height)) {
    // Both sides shrink by one factor: at twice the limit wide and once the limit high, k is 1/2
    // and the picture becomes the limit wide and half of it high.
    if (float k = float(kMaxPictureSide) / std::max(p.width, p.height); k < 1) {
      logWarn("picture " + file + " " + declares(p.width, p.height) + ": taken at its shape", LogCategory::Video);
      // A very thin picture would otherwise shrink to less than one pixel on its short side.
      p.width = std::max(1.0f, p.width * k);
      p.height = std::max(1.0f, p.height * k);
    }
    p.ok = true;
    return p;
  }
  // The 24 bytes are the signature (8), the chunk's length (4), its type (4), then the width and
  // the height (4 each), so the reads at 16 and 20 stay inside.
  if (!p.svg && p.bytes.size() >= 24 && p.bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
      p.bytes.compare(12, 4, "IHDR") == 0) {
    // PNG stores its numbers with the high byte first: 0, 0, 1, 0 is 256. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended.
    auto be = [&](size_t at) {
      auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(p.bytes[at + k])); };
      return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    // Decoded whole: its header is checked before.
    if (be(16) > uint32_t(kMaxPictureSide) || be(20) > uint32_t(kMaxPictureSide))
      return refused(declares(float(be(16)), float(be(20))));
  }
  // No size in the header (or not an SVG): the picture's own size; an SVG's
  // shape only, drawn small.
  if (SDL_Surface* s = rasterise(p, p.svg ? 256 : 0)) {
    // For an SVG these are the proportions of a drawing asked for at 256 wide, not a declared
    // size.
    p.width = float(s->w);
    p.height = float(s->h);
    p.ok = true;
    SDL_FreeSurface(s);
    return p;
  }
  return refused(std::string("does not decode: ") + IMG_GetError());
}

SDL_Surface* rasterise(const PictureSource& p, int width) {
  if (p.bytes.empty()) return nullptr;
  // The stream reads p.bytes in place without a copy, so `p` must stay unchanged until the stream
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(p.bytes.data(), int(p.bytes.size()));
  if (!rw) return nullptr;
  // Both bounds given, the picture fits inside them at its shape.
  SDL_Surface* s = p.svg ? IMG_LoadSizedSVG_RW(rw, width, width > 0 ? kMaxPictureSide : 0) : IMG_Load_RW(rw, 0);
  // Neither decoder closes the stream: one has no such option and the other was given 0.
  SDL_RWclose(rw);
  // If the conversion fails, `c` is null and so is the result; the decoded surface is freed either
  // way.
  if (s && s->format->format != kPictureFormat) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  return s;
}

// Alpha is the top byte of a kPictureFormat pixel, so a pixel below 0xff000000 is one whose alpha
// is under 255.
bool surfaceOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] < 0xff000000u) return false;
  }
  return true;
}

// ---- the disk cache ----

PictureCache::PictureCache(std::string dir, uint64_t maxBytes) : dir_(std::move(dir)), max_(maxBytes) {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    logInfo("no picture cache in " + dir_ + ": " + ec.message(), LogCategory::Video);
    // An empty dir_ is how read and write know that the cache is off.
    dir_.clear();
  }
}

// BANK_APP_FOLDER: the app's folder name, as the build gives it.
std::string PictureCache::defaultDir() {
  const std::string app = BANK_APP_FOLDER;
  // A variable that is set but empty counts as unset.
  if (const char* d = std::getenv("XDG_CACHE_HOME"); d && *d) return std::string(d) + "/" + app + "/pictures";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/" + app + "/pictures";
  // The path SDL gives already ends in a separator. If it gives none, the result is empty, which
  // turns the cache off.
  char* p = SDL_GetPrefPath(app.c_str(), app.c_str());
  std::string s = p ? std::string(p) + "cache/pictures" : "";
  SDL_free(p);
  return s;
}

// Hash 0x1f at 64 by 32 gives /000000000000001f-64x32.px, and as a key without size
// /000000000000001f.px, so the two kinds never share a name.
std::string PictureCache::pathOf(uint64_t hash, int width, int height) const {
  char name[64];
  if (width == 0) std::snprintf(name, sizeof name, "/%016llx.px", (unsigned long long)hash);
  else std::snprintf(name, sizeof name, "/%016llx-%dx%d.px", (unsigned long long)hash, width, height);
  return dir_ + name;
}

// Reads the kept file at `path` (width and height 0: of any size) into the
// place `into(w, h, pitch)` gives (null: none). A torn or foreign file is
// removed, to be made again.
bool PictureCache::read(const std::string& path, int width, int height, const Place& into, bool* opaque) {
  if (dir_.empty()) return false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  uint32_t head[5] = {0, 0, 0, 0, 0};  // magic, width, height, flags, words
  Sint64 size = SDL_RWsize(rw);
  // The header is checked in full before its numbers are used to allocate. pack writes at most two
  // words per pixel (a literal of one pixel between runs), hence the last bound. A 2x2 picture of
  // one colour has 2 words and a file of 20 + 8 = 28 bytes.
  bool whole = SDL_RWread(rw, head, sizeof head, 1) == 1 && head[0] == kMagic && head[1] >= 1 && head[2] >= 1 &&
               head[1] <= uint32_t(kMaxPictureSide) && head[2] <= uint32_t(kMaxPictureSide) &&
               (width == 0 || (head[1] == uint32_t(width) && head[2] == uint32_t(height))) &&
               size == Sint64(sizeof head) + Sint64(head[4]) * 4 && head[4] <= 2 * head[1] * head[2];
  std::vector<uint32_t> words(whole ? head[4] : 0);
  whole = whole && (words.empty() || SDL_RWread(rw, words.data(), words.size() * 4, 1) == 1);
  SDL_RWclose(rw);
  int w = int(head[1]), h = int(head[2]), pitch = 0;
  size_t n = size_t(w) * size_t(h);
  // The callback is asked only once the words are in memory. If it gives null, the file is kept
  // and the read just fails.
  void* pixels = whole ? into(w, h, pitch) : nullptr;
  // Rows without padding are unpacked straight into place. Otherwise they go through a buffer and
  // are copied row by row, leaving the padding untouched.
  if (pixels && pitch == w * 4) {
    whole = unpack(words, static_cast<uint32_t*>(pixels), n);
  } else if (pixels) {
    std::vector<uint32_t> all(n);
    whole = unpack(words, all.data(), n);
    for (int y = 0; whole && y < h; ++y)
      std::memcpy(static_cast<Uint8*>(pixels) + y * pitch, &all[size_t(y) * size_t(w)], size_t(w) * 4);
  }
  std::error_code ec;
  // The new time on a file that was used is what prune sorts by. Errors from either step are
  // ignored, since the result does not depend on them.
  if (!whole) fs::remove(path, ec);
  else if (pixels) fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used
  if (whole && pixels && opaque) *opaque = (head[3] & kOpaque) != 0;
  return whole && pixels;
}

SDL_Surface* PictureCache::load(uint64_t hash, int width, int height, bool* opaque) {
  // A size of 0 means "any size" to read and pathOf, so it must not get through from here.
  if (width < 1 || height < 1) return nullptr;
  return loadSurface(pathOf(hash, width, height), width, height, opaque);
}

SDL_Surface* PictureCache::loadKeyed(uint64_t key) { return loadSurface(pathOf(key, 0, 0), 0, 0, nullptr); }

bool PictureCache::loadKeyed(uint64_t key, const Place& into) { return read(pathOf(key, 0, 0), 0, 0, into, nullptr); }

SDL_Surface* PictureCache::loadSurface(const std::string& path, int width, int height, bool* opaque) {
  SDL_Surface* s = nullptr;
  // Keeps the surface in `s`, so that it can be freed below if the unpacking fails after it was
  // made.
  auto into = [&s](int w, int h, int& pitch) -> void* {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat);
    pitch = s ? s->pitch : 0;
    return s ? s->pixels : nullptr;
  };
  if (read(path, width, height, into, opaque)) return s;
  if (s) SDL_FreeSurface(s);
  return nullptr;
}

// The caller's buffer must hold `height` rows of `pitch` bytes. The callback can ignore the size
// it is given, because read has already matched it to the one asked for.
bool PictureCache::loadInto(uint64_t hash, int width, int height, void* pixels, int pitch, bool* opaque) {
  auto into = [&](int, int, int& p) {
    p = pitch;
    return pixels;
  };
  return read(pathOf(hash, width, height), width, height, into, opaque);
}

void PictureCache::store(uint64_t hash, int width, int height, SDL_Surface* s) {
  // A picture of another size than its name says would be deleted by read at its first load, so it
  // is not written.
  if (s && s->w == width && s->h == height) write(pathOf(hash, width, height), s);
}

void PictureCache::storeKeyed(uint64_t key, SDL_Surface* s) { write(pathOf(key, 0, 0), s); }

// The surface stays the caller's. Nothing is reported on failure: the picture is simply not kept.
void PictureCache::write(const std::string& path, SDL_Surface* s) {
  if (dir_.empty() || !s || s->format->format != kPictureFormat || s->w > kMaxPictureSide || s->h > kMaxPictureSide)
    return;
  std::string tmp = temporaryFileOf(path);  // the cache is shared by every game on the machine
  std::vector<uint32_t> words = pack(s);
  uint32_t head[5] = {kMagic, uint32_t(s->w), uint32_t(s->h), surfaceOpaque(s) ? kOpaque : 0, uint32_t(words.size())};
  uint64_t size = sizeof head + uint64_t(words.size()) * 4;
  // A file bigger than the whole bound would only push out everything else.
  if (size > max_) return;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(reinterpret_cast<const char*>(words.data()), std::streamsize(words.size() * 4));
    out.close();
    // Tested after the close, which flushes the last bytes, so a full disk is noticed here too.
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return;
    }
  }
  std::error_code ec;
  // The rename puts the whole file under its name in one step, so another game reading the cache
  // does not meet a half-written one.
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return;
  }
  // The first count is taken after the rename and already includes the new file, so its size is
  // added only on later stores. Between prunes this is an estimate: files other games write are
  // not in it.
  if (bytes_ < 0) bytes_ = int64_t(bytesOnDisk());
  else bytes_ += int64_t(size);
  if (uint64_t(bytes_) > max_) prune();
}

// A folder that cannot be read counts as 0 bytes.
uint64_t PictureCache::bytesOnDisk() {
  uint64_t n = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir_, ec))
    if (e.is_regular_file(ec)) n += e.file_size(ec);
  return n;
}

void PictureCache::prune() {
  // The least recently used go first, down to three quarters of the bound.
  struct Entry {
    fs::path path;
    fs::file_time_type when;
    uint64_t size;
  };
  std::vector<Entry> all;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir_, ec))
    if (e.is_regular_file(ec)) all.push_back({e.path(), e.last_write_time(ec), e.file_size(ec)});
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.when < b.when; });
  uint64_t total = 0;
  for (auto& e : all) total += e.size;
  // With a bound of 100 MB, files go until 75 MB or less remain, so the next few stores do not
  // each scan the folder again. Only files this call really removed are subtracted.
  for (auto& e : all) {
    if (total <= max_ / 4 * 3) break;
    if (fs::remove(e.path, ec)) total -= e.size;
  }
  // Replaces the running estimate with what the scan found, less what was removed.
  bytes_ = int64_t(total);
}

}  // namespace bank
