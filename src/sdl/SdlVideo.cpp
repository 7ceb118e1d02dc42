#include "sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sdl/LateLibraries.h"
#include "sdl/PictureCache.h"

#ifdef __EMSCRIPTEN__
// web/library_bank.js: the canvas keeps what was drawn on it between frames.
extern "C" int bank_web_keep_drawing_buffer();
#endif

namespace bank {

namespace {

constexpr int kMaxSide = kMaxPictureSide;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint64_t kTextureBudget = 128ull << 20;  // bytes of picture textures kept
constexpr uint64_t kDiskCacheBytes = 96ull << 20;
// The largest shipped backgrounds take 30 ms to make at 1920 pixels wide.
constexpr double kSlowPictureMs = 500;

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

float dist(Vec2 a, Vec2 b) { return (b - a).length(); }

// F11, or Alt with either Enter key; a phone's window is always full.
bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return false;
#else
  SDL_Keycode s = k.keysym.sym;
  return s == SDLK_F11 || ((s == SDLK_RETURN || s == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
#endif
}

bool truthy(const char* v) { return v && *v && std::string(v) != "0" && std::string(v) != "false"; }

// Whether an X server can give GL a GPU: Mesa draws on the GPU through
// DRI3 or DRI2, the NVIDIA driver through its own extension; without any of
// them GL falls back to a software rasteriser.
bool x11OffersGpu() {
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) lib = dlopen("libX11.so.6", RTLD_LAZY);
  if (!lib) return true;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(dlsym(lib, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(dlsym(lib, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(dlsym(lib, "XCloseDisplay"));
  bool gpu = true;
  if (open && query && close) {
    if (void* d = open(nullptr)) {
      int op = 0, ev = 0, err = 0;
      gpu = query(d, "DRI3", &op, &ev, &err) || query(d, "DRI2", &op, &ev, &err) || query(d, "NV-GLX", &op, &ev, &err);
      close(d);
    }
  }
  dlclose(lib);
  return gpu;
}

bool hasRenderNode() {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// Whether GL on this display would be a software rasteriser, told without
// starting GL (which costs tens of milliseconds and megabytes).
bool glIsSoftware(const std::string& driver) {
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") return true;
  if (truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) return true;
  if (const char* g = std::getenv("GALLIUM_DRIVER")) {
    std::string s = g;
    if (s == "llvmpipe" || s == "softpipe" || s == "swr") return true;
  }
  if (driver == "x11") return !x11OffersGpu();
  if (driver == "wayland" || driver == "kmsdrm") return !hasRenderNode();
  return false;
}

// After a GL renderer started: whether its driver draws on the CPU.
bool currentGlIsSoftware() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return false;
  const char* r = reinterpret_cast<const char*>(get(0x1F01));  // GL_RENDERER
  if (!r) return false;
  std::string s = r;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

bool upright(const Quad& q) {
  return q.p[0].y == q.p[1].y && q.p[1].x == q.p[2].x && q.p[2].y == q.p[3].y && q.p[3].x == q.p[0].x;
}

uint64_t mix(uint64_t a, uint64_t b) { return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))); }

}  // namespace

struct SdlVideo::Impl {
  std::optional<LateLibraries> libraries;  // joined last
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // offscreen
  int offW = 0, offH = 0;
  bool software = false;
  // What was drawn stays on screen until drawn over: the software
  // renderer's window surface, or a canvas whose drawing buffer is kept.
  bool keeps = false;
  bool realWait = true;  // the video driver can sleep until an event
  int ttf = -1;  // SDL_ttf started (1) or not (0); -1 before the first text
  WindowState state;
  PictureCache disk{PictureCache::defaultDir(), kDiskCacheBytes};

  // Pictures: one texture per size drawn, the silhouettes apart.
  struct Shape {
    float v[8];  // a turned quad's two edges and its part, as laid out
    bool nearest;  // laid out to the nearest pixel (while it turns)
    bool operator==(const Shape&) const = default;
  };
  struct Raster {
    int w = 0, h = 0;
    uint32_t tint = kWhite;  // the colour multiplied in (software renderer)
    int flip = SDL_FLIP_NONE;  // made mirrored
    Shape shape{};  // a turned one
    SDL_Texture* tex = nullptr;
    uint64_t used = 0;  // frame
  };
  // Upright pictures, their silhouettes, then the same turned (the
  // software renderer draws turned pictures slowly, so a turned picture that
  // keeps its angle is laid out turned once and drawn upright).
  static constexpr int kLists = 4;
  struct Picture {
    bool read = false;
    bool slowTold = false;  // a slow rasterisation is on the log
    std::string file;
    PictureSource src;
    std::vector<Raster> sizes[kLists];
  };
  std::unordered_map<std::string, Picture> pictures;
  uint64_t textureBytes = 0;
  size_t rasterised = 0;
  uint64_t frame = 0;
  // Scaled copies made for this frame (see `scaled`).
  struct Scaled {
    SDL_Texture* from;
    SDL_Rect src;
    int w, h, flip;
    SDL_Texture* tex;
  };
  std::vector<Scaled> frameTextures;
  SDL_Color clear{0, 0, 0, 255};
  bool partial = false;
  std::vector<SDL_Rect> parts;  // of this frame, when partial
  SDL_Rect clip{};  // the part being drawn
  bool clipped = false;
  SDL_Texture* layer = nullptr;  // the kept layer
  int layerW = 0, layerH = 0;

  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::string fontFile[2];  // regular, bold
  std::string fontData[2];  // their bytes, which every size of the font reads
  bool fontRead[2] = {false, false};
  uint64_t fontStamp[2] = {0, 0};  // 0: not known yet
  struct TextEntry {
    SDL_Texture* tex;
    int w, h;
    int px;
    std::list<std::string>::iterator lru;
    const std::string* key = nullptr;
    bool bold = true;
    int align = 0, wrapW = 0;
    std::string text;
    SDL_Surface* surface = nullptr;  // kept once it is drawn turned
  };
  std::unordered_map<std::string, TextEntry> texts;
  std::list<std::string> textLru;
  // Copies of run-time pictures, freed once their picture is gone.
  struct RuntimeCopy {
    std::weak_ptr<Texture> picture;
    SDL_Texture* copy = nullptr;
    uint64_t version = 0;  // of the picture, in the copy
  };
  std::unordered_map<const Texture*, RuntimeCopy> runtimeTextures;

  ~Impl() {
    for (auto& [k, p] : pictures)
      for (auto& list : p.sizes)
        for (auto& r : list) SDL_DestroyTexture(r.tex);
    for (auto& [k, e] : texts) {
      SDL_DestroyTexture(e.tex);
      if (e.surface) SDL_FreeSurface(e.surface);
    }
    for (auto& src : sources) SDL_FreeSurface(src.s);
    for (auto& [k, r] : runtimeTextures) SDL_DestroyTexture(r.copy);
    dropScaled();
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (layer) SDL_DestroyTexture(layer);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttf == 1) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  Uint32 screenFormat() const {
    if (target) return SDL_PIXELFORMAT_ARGB8888;
    if (!software) return SDL_PIXELFORMAT_ABGR8888;  // GL's own order
    SDL_Surface* s = SDL_GetWindowSurface(window);
    return s ? s->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888);
  }

  // A picture with no pixel to see through is copied, not blended, when it
  // is drawn without fading (a backdrop: several times faster).
  static bool opaque(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return false;
    Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & mask) != mask) return false;
    }
    return true;
  }
  static void markOpaque(SDL_Texture* t) { SDL_SetTextureUserData(t, &kOpaqueMark); }
  static bool isOpaque(SDL_Texture* t) { return SDL_GetTextureUserData(t) == &kOpaqueMark; }
  static inline char kOpaqueMark = 0;

  void dropScaled() {
    for (auto& c : frameTextures) SDL_DestroyTexture(c.tex);
    frameTextures.clear();
    for (auto& l : frameLaid) SDL_DestroyTexture(l.tex);
    frameLaid.clear();
  }

  // Sets the target and puts back the part being drawn, which a change of
  // target forgets.
  void setTarget(SDL_Texture* t) {
    SDL_SetRenderTarget(renderer, t);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  }

  SDL_Texture* makeTexture(SDL_Surface* s) {
    // The software renderer blends its own format fastest.
    if (software && s->format->format != kPictureFormat) {
      if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0)) {
        SDL_Texture* t = makeTextureAsIs(c);
        SDL_FreeSurface(c);
        return t;
      }
    }
    return makeTextureAsIs(s);
  }
  SDL_Texture* makeTextureAsIs(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (t) dress(t);
    return t;
  }
  void dress(SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pictures are made at the size they are drawn; the software renderer
    // scales only a picture whose size changes, into a copy (`scaled`).
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }

  // A picture of w x h pixels (kPictureFormat): from the disk cache, else
  // rasterised (and kept). One stretched from its own shape is rasterised to
  // cover the size and resampled once, so that it is drawn without scaling.
  SDL_Surface* surfaceAt(Picture& p, int w, int h) {
    if (!p.src.svg) return rasterise(p.src, 0);
    SDL_Surface* s = disk.load(p.src.hash, w, h);
    if (s) return s;
    float aspect = p.src.width / std::max(1.0f, p.src.height);
    Uint64 t0 = SDL_GetPerformanceCounter();
    s = rasterise(p.src, std::min(kMaxSide, std::max(w, int(std::ceil(float(h) * aspect)))));
    ++rasterised;
    // Within the bounds a picture may still be slow to make: said once, so
    // that a stalled frame is never a silent one.
    double ms = double(SDL_GetPerformanceCounter() - t0) * 1000 / double(SDL_GetPerformanceFrequency());
    if (ms > kSlowPictureMs && !p.slowTold) {
      p.slowTold = true;
      logWarn("picture " + p.file + " took " + std::to_string(std::lround(ms)) + " ms to make at " + std::to_string(w) +
                  "x" + std::to_string(h) + " pixels; simpler art draws faster",
              LogCategory::Video);
    }
    if (s && (s->w != w || s->h != h)) {
      SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat);
      if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) == 0) {
        SDL_FreeSurface(s);
        s = exact;
      } else if (exact) {
        SDL_FreeSurface(exact);
      }
    }
    if (s) disk.store(p.src.hash, w, h, s);
    return s;
  }

  // A texture of the surface (freed); the silhouette keeps only its shape.
  // A tint other than white is multiplied into the pixels.
  Raster fromSurface(SDL_Surface* s, bool silhouette, uint32_t tint = kWhite) {
    Raster r;
    if (!s) return r;
    if ((silhouette || tint != kWhite) && s->format->format != kPictureFormat) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0);
      SDL_FreeSurface(s);
      if (!(s = c)) return r;
    }
    SDL_LockSurface(s);
    bake(s->pixels, s->pitch, s->w, s->h, silhouette, tint);
    SDL_UnlockSurface(s);
    r.w = s->w;
    r.h = s->h;
    r.tint = tint;
    r.tex = makeTexture(s);
    if (r.tex && software && opaque(s)) markOpaque(r.tex);
    SDL_FreeSurface(s);
    r.used = frame;
    if (r.tex) textureBytes += uint64_t(r.w) * uint64_t(r.h) * 4;
    return r;
  }

  // A tint other than white multiplied into kPictureFormat pixels; a
  // silhouette keeps only the shape.
  static void bake(void* pixels, int pitch, int w, int h, bool silhouette, uint32_t tint) {
    if (!silhouette && tint == kWhite) return;
    const uint32_t kr = tint >> 24, kg = tint >> 16 & 255, kb = tint >> 8 & 255, ka = tint & 255;
    auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
      for (int x = 0; x < w; ++x) {
        Uint32 px = row[x];
        uint32_t a = px >> 24, r = silhouette ? 255 : px >> 16 & 255, g = silhouette ? 255 : px >> 8 & 255,
                 b = silhouette ? 255 : px & 255;
        row[x] = mul(a, ka) << 24 | mul(r, kr) << 16 | mul(g, kg) << 8 | mul(b, kb);
      }
    }
  }

  // On the software renderer, a kept picture read straight into its
  // texture, marked opaque from what the cache tells; no texture when none
  // is kept.
  Raster fromDisk(const Picture& p, int w, int h, bool silhouette, uint32_t tint) {
    if (!software || !p.src.svg || disk.dir().empty()) return Raster{};
    SDL_Texture* t = SDL_CreateTexture(renderer, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return Raster{};
    void* px = nullptr;
    int pitch = 0;
    bool whole = false;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0) {
      SDL_DestroyTexture(t);
      return Raster{};
    }
    bool kept = disk.loadInto(p.src.hash, w, h, px, pitch, &whole);
    if (kept) bake(px, pitch, w, h, silhouette, tint);
    SDL_UnlockTexture(t);
    if (!kept) {
      SDL_DestroyTexture(t);
      return Raster{};
    }
    dress(t);
    if (whole && (tint & 255) == 255) markOpaque(t);
    Raster r;
    r.w = w;
    r.h = h;
    r.tint = tint;
    r.tex = t;
    r.used = frame;
    textureBytes += uint64_t(w) * uint64_t(h) * 4;
    return r;
  }

  // Frees the least recently drawn textures beyond the budget.
  void trimTextures() {
    while (textureBytes > kTextureBudget) {
      Picture* best = nullptr;
      int list = 0;
      size_t index = 0;
      uint64_t oldest = frame;
      for (auto& [k, p] : pictures)
        for (int l = 0; l < kLists; ++l)
          for (size_t i = 0; i < p.sizes[l].size(); ++i)
            if (p.sizes[l][i].used < oldest) {
              oldest = p.sizes[l][i].used;
              best = &p;
              list = l;
              index = i;
            }
      if (!best) return;  // all in this frame
      Raster& r = best->sizes[list][index];
      textureBytes -= uint64_t(r.w) * uint64_t(r.h) * 4;
      SDL_DestroyTexture(r.tex);
      best->sizes[list].erase(best->sizes[list].begin() + long(index));
    }
  }

  // The texture to draw a picture with at (needW x needH) pixels: one made
  // at that size, or, while the picture moves (its size changes from frame
  // to frame), the nearest one made so far, scaled.
  Picture* source(const std::string& file) {
    Picture& p = pictures[file];
    if (!p.read) {
      p.read = true;
      p.file = file;
      p.src = readPicture(file);
      if (!p.src.ok) logWarn("cannot draw picture " + file + ": it " + p.src.problem, LogCategory::Video);
    }
    return p.src.ok ? &p : nullptr;
  }

  // The size a picture is made at to be drawn needW x needH pixels.
  void sizeFor(const Picture& p, float needW, float needH, int& w, int& h) const {
    w = int(p.src.width);
    h = int(p.src.height);
    if (!p.src.svg) return;
    float k = std::min(1.0f, float(kMaxSide) / std::max(needW, needH));
    w = std::max(1, int(std::lround(needW * k)));
    h = std::max(1, int(std::lround(needH * k)));
  }

  // The colour to bake into a texture: on the software renderer, which
  // blends untinted pictures fastest; elsewhere none.
  uint32_t bakeable(Color tint) const {
    if (!software) return kWhite;
    SDL_Color c = toSdl(tint);
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
  }

  // A picture made at w x h pixels with a colour baked in (white: none),
  // mirrored as `flip` says.
  SDL_Texture* made(Picture& p, int list, int w, int h, uint32_t baked, int flip = SDL_FLIP_NONE) {
    for (auto& r : p.sizes[list])
      if (r.w == w && r.h == h && r.tint == baked && r.flip == flip) {
        r.used = frame;
        return r.tex;
      }
    // A mirrored one is mirrored once, on its way from the cache.
    Raster r;
    if (!flip) r = fromDisk(p, w, h, list == 1, baked);
    if (!r.tex) {
      SDL_Surface* s = surfaceAt(p, w, h);
      if (s && flip) mirror(s, flip);
      r = fromSurface(s, list == 1, baked);
    }
    if (!r.tex) return nullptr;
    r.flip = flip;
    p.sizes[list].push_back(r);
    trimTextures();
    return r.tex;
  }

  static void mirror(SDL_Surface* s, int flip) {
    auto at = [&](int x, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x; };
    if (flip & SDL_FLIP_HORIZONTAL)
      for (int y = 0; y < s->h; ++y) std::reverse(at(0, y), at(0, y) + s->w);
    if (flip & SDL_FLIP_VERTICAL)
      for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(at(0, y), at(0, y) + s->w, at(0, s->h - 1 - y));
  }

  // The size a picture is made at while its size changes: the next of a few
  // steps per doubling, so that a growing or shrinking picture is made at a
  // handful of sizes, each time the same ones.
  static int step(int v) {
    if (v <= 1) return 1;
    int k = int(std::ceil(2 * std::log2(double(v)) - 1e-9));
    int s = int(std::lround(std::pow(2.0, k / 2.0)));
    return std::min(kMaxSide, std::max(s, v));
  }

  // The texture to draw a picture with at (needW x needH) pixels, and the
  // tint the renderer still has to add (white when it is baked in). While
  // its shape changes, the picture made at the next step size, untinted;
  // while only its colour changes, the one made at its size, untinted;
  // standing still, the one made at its size and tint.
  SDL_Texture* picture(const std::string& file, float needW, float needH, bool silhouette, Color& tint,
                       uint8_t changing, int flip = SDL_FLIP_NONE) {
    Picture* found = source(file);
    if (!found) return nullptr;
    int w = 0, h = 0;
    sizeFor(*found, needW, needH, w, h);
    if ((changing & DrawCommand::kShapeChanging) && found->src.svg) {
      w = step(w);
      h = step(h);
    }
    uint32_t baked = changing ? kWhite : bakeable(tint);
    SDL_Texture* t = made(*found, silhouette ? 1 : 0, w, h, baked, flip);
    if (t && baked != kWhite) tint = Color{1, 1, 1, 1};
    return t;
  }

  // Where a turned quad is laid out upright: its bounding box on whole
  // pixels (`box`, W x H), its edges, and the box's corner (bx, by) from
  // the quad's first corner taken to the nearest pixel. With `quantised`,
  // the edges are taken to 1/8 pixel, so that one layout serves every quad
  // of that shape wherever it stands.
  struct Layout {
    Vec2 e1, e3;
    int bx = 0, by = 0, W = 0, H = 0;
    Quad box;
  };
  static bool layoutOf(const Quad& q, bool quantised, Layout& l) {
    auto q8 = [&](float v) { return quantised ? std::lround(v * 8) / 8.0f : v; };
    Vec2 p0{std::round(q.p[0].x), std::round(q.p[0].y)};
    l.e1 = {q8(q.p[1].x - q.p[0].x), q8(q.p[1].y - q.p[0].y)};
    l.e3 = {q8(q.p[3].x - q.p[0].x), q8(q.p[3].y - q.p[0].y)};
    Vec2 e1 = l.e1, e3 = l.e3;
    float minX = std::min({0.0f, e1.x, e3.x, e1.x + e3.x}), maxX = std::max({0.0f, e1.x, e3.x, e1.x + e3.x});
    float minY = std::min({0.0f, e1.y, e3.y, e1.y + e3.y}), maxY = std::max({0.0f, e1.y, e3.y, e1.y + e3.y});
    l.bx = int(std::floor(minX));
    l.by = int(std::floor(minY));
    l.W = int(std::ceil(maxX)) - l.bx;
    l.H = int(std::ceil(maxY)) - l.by;
    if (l.W < 1 || l.H < 1 || l.W > kMaxSide || l.H > kMaxSide) return false;
    float x0 = p0.x + float(l.bx), y0 = p0.y + float(l.by);
    l.box = Quad{{{x0, y0}, {x0 + float(l.W), y0}, {x0 + float(l.W), y0 + float(l.H)}, {x0, y0 + float(l.H)}}};
    return true;
  }

  // Pictures made at a size, kept in memory while they are drawn turning
  // (laid out anew each frame from the same one).
  struct Source {
    const std::string* file;
    int w, h;
    SDL_Surface* s;
  };
  std::list<Source> sources;  // most recent first
  uint64_t sourceBytes = 0;
  static constexpr uint64_t kSourceBudget = 32ull << 20;
  SDL_Surface* sourceAt(Picture& p, const std::string& file, int w, int h) {
    for (auto it = sources.begin(); it != sources.end(); ++it)
      if (*it->file == file && it->w == w && it->h == h) {
        sources.splice(sources.begin(), sources, it);
        return it->s;
      }
    SDL_Surface* s = surfaceAt(p, w, h);
    if (!s) return nullptr;
    sources.push_front({&pictures.find(file)->first, w, h, s});
    sourceBytes += uint64_t(s->w) * uint64_t(s->h) * 4;
    while (sourceBytes > kSourceBudget && sources.size() > 1) {
      Source& old = sources.back();
      sourceBytes -= uint64_t(old.s->w) * uint64_t(old.s->h) * 4;
      SDL_FreeSurface(old.s);
      sources.pop_back();
    }
    return s;
  }

  // A layout made for this frame only (a turned text or run-time picture),
  // found again by its shape (`key`) when a frame draws it in several parts
  // or at several places.
  struct Laid {
    uint64_t key;
    SDL_Texture* tex;
  };
  std::vector<Laid> frameLaid;
  SDL_Texture* laidThisFrame(uint64_t key) {
    for (auto& l : frameLaid)
      if (l.key == key) return l.tex;
    return nullptr;
  }
  SDL_Texture* keepForFrame(uint64_t key, SDL_Surface* out, bool silhouette) {
    Raster r = fromSurface(out, silhouette);
    if (!r.tex) return nullptr;
    textureBytes -= uint64_t(r.w) * uint64_t(r.h) * 4;  // not one of the kept pictures
    frameLaid.push_back({key, r.tex});
    return r.tex;
  }
  static uint64_t keyOf(std::initializer_list<float> values, uint64_t seed) {
    uint64_t k = seed;
    for (float v : values) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      k = mix(k, bits);
    }
    return k;
  }

  // A turned quad drawn upright: the picture laid out turned in the quad's
  // bounding box (`box`), once for each shape (taken to 1/8
  // pixel, its part to 1/4096) and kept. Standing still, laid out between
  // pixels with its tint baked in unless its colour changes; turning, from
  // the picture made at the next step size, to the nearest pixel, untinted
  // (a turn that swings back and forth finds its layouts made).
  SDL_Texture* turned(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, bool silhouette, Quad& box, Color& tint,
                      uint8_t changing) {
    Picture* found = source(file);
    if (!found) return nullptr;
    Picture& p = *found;
    bool turning = changing & DrawCommand::kShapeChanging;
    Layout l;
    if (!layoutOf(q, true, l)) return nullptr;
    box = l.box;
    auto q12 = [](float v) { return std::lround(v * 4096) / 4096.0f; };
    uv0 = {q12(uv0.x), q12(uv0.y)};
    uv1 = {q12(uv1.x), q12(uv1.y)};
    uint32_t baked = turning || (changing & DrawCommand::kColourChanging) ? kWhite : bakeable(tint);
    Shape shape{{l.e1.x, l.e1.y, l.e3.x, l.e3.y, uv0.x, uv0.y, uv1.x, uv1.y}, turning};
    auto& list = p.sizes[silhouette ? 3 : 2];
    for (auto& r : list)
      if (r.shape == shape && r.tint == baked) {
        r.used = frame;
        if (baked != kWhite) tint = Color{1, 1, 1, 1};
        return r.tex;
      }
    float uw = std::max(0.01f, std::fabs(uv1.x - uv0.x)), uh = std::max(0.01f, std::fabs(uv1.y - uv0.y));
    int w = 0, h = 0;
    sizeFor(p, l.e1.length() / uw, l.e3.length() / uh, w, h);
    SDL_Surface* out = nullptr;
    Vec2 origin{float(l.bx), float(l.by)};
    if (turning) {
      if (p.src.svg) {
        w = step(w);
        h = step(h);
      }
      if (SDL_Surface* src = sourceAt(p, file, w, h)) out = layTurned(src, l.e1, l.e3, uv0, uv1, l.W, l.H, origin, false);
    } else if (SDL_Surface* src = surfaceAt(p, w, h)) {
      out = layTurned(src, l.e1, l.e3, uv0, uv1, l.W, l.H, origin, true);
      SDL_FreeSurface(src);
    }
    if (!out) return nullptr;
    Raster r = fromSurface(out, silhouette, baked);
    if (!r.tex) return nullptr;
    r.shape = shape;
    list.push_back(r);
    if (baked != kWhite) tint = Color{1, 1, 1, 1};
    trimTextures();
    return r.tex;
  }

  // Any picture of the CPU's (a text, a run-time picture) on a turned quad,
  // laid out for this frame between pixels; the renderer adds the tint.
  SDL_Texture* turnedSurface(uint64_t key, SDL_Surface* src, const Quad& q, Quad& box) {
    Layout l;
    if (!layoutOf(q, false, l)) return nullptr;
    box = l.box;
    key = keyOf({l.e1.x, l.e1.y, l.e3.x, l.e3.y}, key);
    if (SDL_Texture* t = laidThisFrame(key)) return t;
    SDL_Surface* out = layTurned(src, l.e1, l.e3, {0, 0}, {1, 1}, l.W, l.H, Vec2{float(l.bx), float(l.by)}, true);
    return out ? keepForFrame(key, out, false) : nullptr;
  }

  // A copy of the part `src` of `tex` at w x h pixels, mirrored as `flip`
  // says, made for this frame only: what the renderer would scale as it
  // draws, scaled once, whole, so that a part of the screen drawn over it
  // gets the same pixels as the whole screen.
  SDL_Texture* scaled(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip) {
    for (auto& c : frameTextures)
      if (c.from == tex && SDL_RectEquals(&c.src, &src) && c.w == w && c.h == h && c.flip == int(flip)) return c.tex;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    frameTextures.push_back({tex, src, w, h, int(flip), t});
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    bool wasClipped = clipped;
    clipped = false;
    setTarget(t);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_RenderCopyEx(renderer, tex, &src, nullptr, 0, nullptr, flip);
    SDL_SetTextureScaleMode(tex, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    clipped = wasClipped;
    setTarget(was);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (isOpaque(tex)) markOpaque(t);
    return t;
  }

  // Draws the part `src` of `tex` (tw x th) upright into the quad's whole
  // pixels: copied as it is when the sizes agree, else scaled first.
  void blit(SDL_Texture* tex, int tw, int th, Vec2 uv0, Vec2 uv1, const Quad& q, Color tint) {
    SDL_Rect dst{int(std::lround(q.p[0].x)), int(std::lround(q.p[0].y)), int(std::lround(q.p[1].x - q.p[0].x)),
                 int(std::lround(q.p[3].y - q.p[0].y))};
    if (dst.w <= 0 || dst.h <= 0) return;
    int flip = SDL_FLIP_NONE;
    if (uv1.x < uv0.x) {
      std::swap(uv0.x, uv1.x);
      flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uv1.y < uv0.y) {
      std::swap(uv0.y, uv1.y);
      flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect src{int(std::lround(uv0.x * float(tw))), int(std::lround(uv0.y * float(th))), 0, 0};
    src.w = std::max(1, int(std::lround(uv1.x * float(tw))) - src.x);
    src.h = std::max(1, int(std::lround(uv1.y * float(th))) - src.y);
    // A part as wide as the quad, when it nearly is (rounding), needs no scaling.
    if (std::abs(src.w - dst.w) <= 1 && dst.w <= tw) src.w = dst.w, src.x = std::min(src.x, tw - dst.w);
    if (std::abs(src.h - dst.h) <= 1 && dst.h <= th) src.h = dst.h, src.y = std::min(src.y, th - dst.h);
    if (src.w != dst.w || src.h != dst.h || flip != SDL_FLIP_NONE) {
      tex = scaled(tex, src, dst.w, dst.h, SDL_RendererFlip(flip));
      if (!tex) return;
      src = {0, 0, dst.w, dst.h};
    }
    SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, c.a == 255 && isOpaque(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, tex, &src, &dst);
  }

  // layTurned at the nearest pixel, fast: each row from where the
  // parallelogram starts to where it ends, the picture stepped through.
  static void layNearest(SDL_Surface* src, SDL_Surface* out, Vec2 e1, Vec2 e3, Vec2 uv0, Vec2 uv1, Vec2 origin, int tx0,
                         int tx1, int ty0, int ty1) {
    double det = double(e1.x) * e3.y - double(e1.y) * e3.x;
    // u and v of pixel (x, y): u0 + x * ux + y * uy, the same for v.
    double ux = e3.y / det, uy = -e3.x / det, vx = -e1.y / det, vy = e1.x / det;
    double ox = origin.x + 0.5, oy = origin.y + 0.5;
    double u00 = ox * ux + oy * uy, v00 = ox * vx + oy * vy;
    double su = double(uv1.x - uv0.x) * src->w, sv = double(uv1.y - uv0.y) * src->h;
    double sx0 = double(uv0.x) * src->w, sy0 = double(uv0.y) * src->h;
    // Where on a row 0 <= t0 + x * tx < 1 holds: x in [lo, hi).
    auto span = [](double t0, double tx, double& lo, double& hi) {
      if (std::fabs(tx) < 1e-12) {
        if (t0 < 0 || t0 >= 1) lo = 1, hi = 0;
        return;
      }
      double a = -t0 / tx, b = (1 - t0) / tx;
      if (tx > 0) lo = std::max(lo, a), hi = std::min(hi, b);
      else lo = std::max(lo, b), hi = std::min(hi, a);
    };
    for (int y = 0; y < out->h; ++y) {
      double u0 = u00 + y * uy, v0 = v00 + y * vy;
      double lo = 0, hi = out->w;
      span(u0, ux, lo, hi);
      span(v0, vx, lo, hi);
      int xs = std::max(0, int(std::ceil(lo))), xe = std::min(out->w, int(std::ceil(hi)));
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = xs; x < xe; ++x) {
        double u = u0 + x * ux, v = v0 + x * vx;
        int ix = std::clamp(int(std::floor(sx0 + su * u)), tx0, tx1 - 1);
        int iy = std::clamp(int(std::floor(sy0 + sv * v)), ty0, ty1 - 1);
        row[x] = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + iy * src->pitch + ix * 4);
      }
    }
  }

  // `src` (32 bits, alpha last) laid on the parallelogram e1 * u + e3 * v (u, v in 0..1
  // over its part uv0..uv1), sampled between pixels (`smooth`) or at the
  // nearest, in a W x H box whose corner lies at `origin` from the
  // parallelogram's first corner. No pixel outside the part is read.
  static SDL_Surface* layTurned(SDL_Surface* src, Vec2 e1, Vec2 e3, Vec2 uv0, Vec2 uv1, int W, int H, Vec2 origin,
                                bool smooth) {
    float det = e1.x * e3.y - e1.y * e3.x;
    if (std::fabs(det) < 1e-6f) return nullptr;
    // In the source's format (RGBA32, or kPictureFormat, whose alpha is its
    // fourth byte too on the little-endian machines the game runs on).
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, src->format->format);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int sw = src->w, sh = src->h;
    int tx0 = int(std::floor(std::min(uv0.x, uv1.x) * float(sw))), tx1 = int(std::ceil(std::max(uv0.x, uv1.x) * float(sw)));
    int ty0 = int(std::floor(std::min(uv0.y, uv1.y) * float(sh))), ty1 = int(std::ceil(std::max(uv0.y, uv1.y) * float(sh)));
    auto texel = [&](int x, int y) -> const Uint8* {
      if (x < tx0 || x >= tx1 || y < ty0 || y >= ty1) return nullptr;
      return static_cast<const Uint8*>(src->pixels) + y * src->pitch + x * 4;
    };
    if (!smooth) {
      layNearest(src, out, e1, e3, uv0, uv1, origin, tx0, tx1, ty0, ty1);
      return out;
    }
    for (int y = 0; y < H; ++y) {
      auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
      for (int x = 0; x < W; ++x) {
        float dx = origin.x + float(x) + 0.5f, dy = origin.y + float(y) + 0.5f;
        float u = (dx * e3.y - dy * e3.x) / det, v = (e1.x * dy - e1.y * dx) / det;
        float sx = (uv0.x + (uv1.x - uv0.x) * u) * float(sw) - 0.5f;
        float sy = (uv0.y + (uv1.y - uv0.y) * v) * float(sh) - 0.5f;
        int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        float fx = sx - float(ix), fy = sy - float(iy);
        // Colours weighed by their cover, so the edges do not darken.
        float acc[4] = {0, 0, 0, 0};
        const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        const Uint8* t[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
        for (int k = 0; k < 4; ++k) {
          if (!t[k]) continue;
          float a = float(t[k][3]) * wt[k];
          acc[0] += float(t[k][0]) * a;
          acc[1] += float(t[k][1]) * a;
          acc[2] += float(t[k][2]) * a;
          acc[3] += a;
        }
        Uint8* px = row + x * 4;
        if (acc[3] <= 0) continue;
        px[0] = Uint8(std::min(255.0f, acc[0] / acc[3] + 0.5f));
        px[1] = Uint8(std::min(255.0f, acc[1] / acc[3] + 0.5f));
        px[2] = Uint8(std::min(255.0f, acc[2] / acc[3] + 0.5f));
        px[3] = Uint8(std::min(255.0f, acc[3] + 0.5f));
      }
    }
    return out;
  }

  // A text in white, wrapped at wrapW pixels (0: one line).
  SDL_Surface* renderText(TTF_Font* f, const std::string& text, int align, int wrapW) {
    TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    return wrapW > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW))
                     : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  }

  // The text's rendering as pixels (RGBA32), rendered again the first time
  // it is drawn turned and kept with it.
  SDL_Surface* textSurface(TextEntry& e) {
    if (e.surface) return e.surface;
    TTF_Font* f = font(e.px, e.bold);
    SDL_Surface* s = f ? renderText(f, e.text, e.align, e.wrapW) : nullptr;
    if (!s) return nullptr;
    e.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return e.surface;
  }

  void dropText(std::unordered_map<std::string, TextEntry>::iterator it) {
    SDL_DestroyTexture(it->second.tex);
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    texts.erase(it);
  }

  // A text rendered at its size (kept by its size, wrap width and look), and
  // where it lies (`q`): aligned in its box, an upright one on whole pixels.
  SDL_Texture* layText(const std::string& text, const TextStyle& st, const Quad& box, Quad& q, TextEntry** entry) {
    if (text.empty()) return nullptr;
    // Started by the first text, so that a window's opening does not wait for SDL_ttf to load.
    if (ttf < 0) ttf = TTF_Init() == 0;
    if (!ttf) return nullptr;
    int px = int(std::lround(st.pixelSize));
    if (px < 4) return nullptr;
    float W = dist(box.p[0], box.p[1]), H = dist(box.p[0], box.p[3]);
    int wrapW = st.wrap ? std::max(1, int(W)) : 0;
    std::string key = std::to_string(px) + "/" + std::to_string(wrapW) + (st.bold ? "b" : "r") + (st.wrap ? "w" : "n") +
                      std::to_string(st.align) + "|" + text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      // Laid out once: the disk cache keeps it for the next launch.
      uint64_t kept = textKey(key, st.bold);
      int tw = 0, th = 0;
      SDL_Texture* t = keptText(kept, tw, th);
      if (!t) {
        SDL_Surface* s = software ? nullptr : disk.loadKeyed(kept);
        if (!s) {
          TTF_Font* f = font(px, st.bold);
          if (!f) return nullptr;
          s = renderText(f, text, st.align, wrapW);
          if (!s) return nullptr;
          disk.storeKeyed(kept, s);
        }
        t = makeTexture(s);
        tw = s->w;
        th = s->h;
        SDL_FreeSurface(s);
      }
      if (!t) return nullptr;
      textLru.push_front(key);
      it = texts.emplace(key, TextEntry{t, tw, th, px, textLru.begin()}).first;
      TextEntry& made = it->second;
      made.key = &it->first;
      made.bold = st.bold;
      made.align = st.align;
      made.wrapW = wrapW;
      made.text = text;
      while (texts.size() > 400) {
        auto old = texts.find(textLru.back());
        if (old != texts.end() && old != it) dropText(old);
        textLru.pop_back();
      }
    } else {
      textLru.splice(textLru.begin(), textLru, it->second.lru);
    }
    auto& e = it->second;
    float ew = float(e.w), eh = float(e.h);
    Vec2 ex = (box.p[1] - box.p[0]) * (1 / std::max(W, 0.001f));
    Vec2 ey = (box.p[3] - box.p[0]) * (1 / std::max(H, 0.001f));
    float x0 = st.align < 0 ? 0 : st.align > 0 ? W - ew : (W - ew) / 2;
    float y0 = st.valign < 0 ? 0 : st.valign > 0 ? H - eh : (H - eh) / 2;
    Vec2 o = box.p[0] + ex * x0 + ey * y0;
    if (upright(box)) o = {std::round(o.x), std::round(o.y)};
    q = Quad{{o, o + ex * ew, o + ex * ew + ey * eh, o + ey * eh}};
    if (entry) *entry = &e;
    return e.tex;
  }

  // On the software renderer, a kept text read straight into its texture;
  // none when it is not kept.
  SDL_Texture* keptText(uint64_t key, int& w, int& h) {
    if (!software) return nullptr;
    SDL_Texture* t = nullptr;
    auto into = [&](int tw, int th, int& pitch) -> void* {
      void* px = nullptr;
      t = SDL_CreateTexture(renderer, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, tw, th);
      if (t && SDL_LockTexture(t, nullptr, &px, &pitch) != 0) px = nullptr;
      w = tw;
      h = th;
      return px;
    };
    bool kept = disk.loadKeyed(key, into);
    if (t) SDL_UnlockTexture(t);
    if (!kept) {
      if (t) SDL_DestroyTexture(t);
      return nullptr;
    }
    dress(t);
    return t;
  }

  // A text's raster is the same for the same text, size, wrap and font
  // file (by its path, size and time) from the same font libraries.
  uint64_t textKey(const std::string& text, bool bold) {
    if (!fontStamp[bold]) {
      Fnv64 f;
      f.text(fontFile[bold]);
      std::error_code ec;
      f.u64(uint64_t(std::filesystem::file_size(fontFile[bold], ec)));
      f.u64(uint64_t(std::filesystem::last_write_time(fontFile[bold], ec).time_since_epoch().count()));
      const SDL_version* ttfVersion = TTF_Linked_Version();
      int v[6] = {0, 0, 0, 0, 0, 0};
      TTF_GetFreeTypeVersion(&v[0], &v[1], &v[2]);
      TTF_GetHarfBuzzVersion(&v[3], &v[4], &v[5]);
      f.u32(ttfVersion ? uint32_t(SDL_VERSIONNUM(ttfVersion->major, ttfVersion->minor, ttfVersion->patch)) : 0);
      for (int k : v) f.u32(uint32_t(k));
      fontStamp[bold] = f.value | 1;
    }
    Fnv64 h;
    h.text("text");
    h.u64(fontStamp[bold]);
    h.text(text);
    return h.value;
  }

  TTF_Font* font(int px, bool bold) {
    px = std::clamp(px, 6, 400);
    auto k = std::make_pair(px, bold);
    auto it = fonts.find(k);
    if (it != fonts.end()) return it->second;
    const std::string& file = fontFile[bold];
    std::string& data = fontData[bold];
    if (!fontRead[bold]) {
      fontRead[bold] = true;
      std::string err;
      if (!readFile(file, data, &err)) logWarn("cannot open font " + err, LogCategory::Video);
    }
    TTF_Font* f = nullptr;
    if (!data.empty()) {
      f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, px);
      if (!f) logWarn("cannot open font " + file + ": " + TTF_GetError(), LogCategory::Video);
    }
    fonts[k] = f;
    return f;
  }

  // Two triangles. The software renderer draws textured ones from whole
  // pixels and texels, reads past the texture at their edges and overflows
  // on large ones, so it uses them for plain boxes only (and where no layout
  // can be made); pictures and texts are laid out (`turned`, `turnedSurface`).
  void geometry(SDL_Texture* tex, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) {
    SDL_Color c = toSdl(tint);
    SDL_Vertex v[4];
    Vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int k = 0; k < 4; ++k) {
      v[k].position = {q.p[k].x, q.p[k].y};
      v[k].color = c;
      v[k].tex_coord = {uv[k].x, uv[k].y};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
  }
};

SdlVideo::SdlVideo(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlVideo::~SdlVideo() = default;

static bool initCommon() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError(std::string("cannot start video: ") + SDL_GetError(), LogCategory::Video);
    return false;
  }
  return true;
}

static std::string driverName() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

std::unique_ptr<SdlVideo> SdlVideo::openWindow(const std::string& title, int w, int h, const std::string& renderer) {
  if (!initCommon()) return nullptr;
  auto impl = std::make_unique<Impl>();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  std::string driver = driverName();
  impl->realWait = driver != "dummy" && driver != "offscreen" && driver != "evdev";
  std::string choice = renderer.empty() ? "auto" : renderer;
  if (choice == "auto")
    if (const char* env = std::getenv("SDL_RENDER_DRIVER"); env && *env) choice = env;
  bool software = choice == "software" || (choice == "auto" && glIsSoftware(driver));
  if (!software && choice != "auto") SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice.c_str());
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!impl->window) {
    logError(std::string("cannot open a window: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  if (!software) {
#ifdef __EMSCRIPTEN__
    // A kept drawing buffer lets a frame redraw only what changed.
    impl->keeps = bank_web_keep_drawing_buffer() != 0;
#endif
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (impl->renderer && choice == "auto" && SDL_GetRendererInfo(impl->renderer, &info) == 0 &&
        std::string(info.name).rfind("opengl", 0) == 0 && currentGlIsSoftware()) {
      logInfo("the GL driver is a software rasteriser: drawing with the software renderer", LogCategory::Video);
      SDL_DestroyRenderer(impl->renderer);
      impl->renderer = nullptr;
    }
  }
  if (!impl->renderer) {
    // A plain framebuffer: no GL behind the window surface either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    impl->software = impl->renderer != nullptr;
  }
  impl->keeps = impl->keeps || impl->software;
  if (!impl->renderer) {
    logError(std::string("cannot create a renderer: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  // What it draws text and pictures and sounds with loads while the window
  // shows and the game sets up: not sooner, as the video's start reads its
  // input method's files faster in a process of one thread, and the renderer's
  // choice loads a library of its own.
  impl->libraries.emplace();
  SDL_ShowWindow(impl->window);
  SDL_StartTextInput();
  return std::unique_ptr<SdlVideo>(new SdlVideo(std::move(impl)));
}

static std::unique_ptr<SdlVideo::Impl> offscreenImpl(int w, int h, Uint32 format) {
  if (!initCommon()) return nullptr;
  auto impl = std::make_unique<SdlVideo::Impl>();
  impl->realWait = false;
  impl->window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  if (!impl->window) {
    logError(std::string("cannot open an offscreen window: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!impl->renderer) {
    logError(std::string("cannot create a renderer: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->software = impl->keeps = true;
  impl->target = SDL_CreateTexture(impl->renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!impl->target) {
    logError(std::string("cannot create an offscreen target: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->offW = w;
  impl->offH = h;
  SDL_SetRenderTarget(impl->renderer, impl->target);
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return impl;
}

std::unique_ptr<SdlVideo> SdlVideo::openOffscreen(int w, int h) {
  auto impl = offscreenImpl(w, h, SDL_PIXELFORMAT_ARGB8888);
  return impl ? std::unique_ptr<SdlVideo>(new SdlVideo(std::move(impl))) : nullptr;
}

std::unique_ptr<SdlVideo> SdlVideo::openLike(Vec2 size) const {
  auto impl = offscreenImpl(std::max(1, int(size.x)), std::max(1, int(size.y)), impl_->screenFormat());
  if (!impl) return nullptr;
  for (int k = 0; k < 2; ++k) impl->fontFile[k] = impl_->fontFile[k];
  return std::unique_ptr<SdlVideo>(new SdlVideo(std::move(impl)));
}

Vec2 SdlVideo::outputSize() {
  if (impl_->target) return {float(impl_->offW), float(impl_->offH)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {float(w), float(h)};
}

const WindowState& SdlVideo::windowState() const { return impl_->state; }

void SdlVideo::setCovered(bool covered) { impl_->state.covered = covered; }

std::string SdlVideo::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
  return info.name;
}

double SdlVideo::displayHz() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

SdlVideo::Events SdlVideo::pumpEvents(Engine& e, bool input) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  Vec2 out = outputSize();
  float sx = out.x / float(std::max(1, ww)), sy = out.y / float(std::max(1, wh));
  // Screen points for the engine: output pixels, origin bottom left.
  auto fromWindow = [&](float x, float y) { return Vec2{x * sx, out.y - y * sy}; };
  auto fromTouch = [&](float nx, float ny) { return Vec2{nx * out.x, out.y - ny * out.y}; };
  SDL_Event ev;
  Events result;
  WindowState& st = impl_->state;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_KEYDOWN && isFullscreenToggle(ev.key)) {
      if (!ev.key.repeat) {
        setFullscreen(!fullscreen());
        if (onFullscreenToggled) onFullscreenToggled(fullscreen());
      }
      continue;
    }
    bool userInput = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP || ev.type == SDL_MOUSEMOTION ||
                     ev.type == SDL_FINGERDOWN || ev.type == SDL_FINGERUP || ev.type == SDL_FINGERMOTION ||
                     ev.type == SDL_TEXTINPUT || ev.type == SDL_KEYDOWN;
    if (!input && userInput) continue;
    result.input = result.input || userInput;
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: result.open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) e.input().fingerDown(0, fromWindow(float(ev.button.x), float(ev.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) e.input().fingerUp(0, fromWindow(float(ev.button.x), float(ev.button.y)));
        break;
      case SDL_MOUSEMOTION: e.input().fingerMove(0, fromWindow(float(ev.motion.x), float(ev.motion.y))); break;
      case SDL_FINGERDOWN: e.input().fingerDown(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      case SDL_FINGERUP: e.input().fingerUp(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      case SDL_FINGERMOTION: e.input().fingerMove(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      case SDL_TEXTINPUT: e.input().typeText(ev.text.text); break;
      case SDL_KEYDOWN:
        switch (ev.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER: e.input().pressKey(Key::Return); break;
          case SDLK_BACKSPACE: e.input().pressKey(Key::Backspace); break;
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: e.input().pressKey(Key::Back); break;
          case SDLK_TAB: e.input().pressKey(Key::Tab); break;
          case SDLK_SPACE: e.input().pressKey(Key::Space); break;
          default: break;
        }
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: st.focused = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: st.focused = false; break;
          case SDL_WINDOWEVENT_MINIMIZED: st.minimized = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: st.minimized = false; break;
          case SDL_WINDOWEVENT_HIDDEN: st.hidden = true; break;
          case SDL_WINDOWEVENT_SHOWN: st.hidden = false; break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: result.redraw = true; break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: st.background = true; break;
      case SDL_APP_DIDENTERFOREGROUND: st.background = false; break;
      default: break;
    }
  }
  SDL_DisableScreenSaver();
  return result;
}

void SdlVideo::waitEvents(double seconds) {
  if (seconds <= 0) return;
  int ms = int(std::ceil(seconds * 1000));
  // Drivers without a window system have nothing to wait on: just sleep.
  if (impl_->realWait) SDL_WaitEventTimeout(nullptr, ms);
  else SDL_Delay(Uint32(ms));
}

bool SdlVideo::keepsPixels() const { return impl_->keeps; }

bool SdlVideo::keepsLayers() const { return impl_->keeps; }

void SdlVideo::beginLayer() {
  Vec2 out = outputSize();
  int w = int(out.x), h = int(out.y);
  if (impl_->layer && (impl_->layerW != w || impl_->layerH != h)) {
    SDL_DestroyTexture(impl_->layer);
    impl_->layer = nullptr;
  }
  if (!impl_->layer) {
    impl_->layer = SDL_CreateTexture(impl_->renderer, impl_->screenFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (impl_->layer) {
      SDL_SetTextureBlendMode(impl_->layer, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(impl_->layer, SDL_ScaleModeNearest);  // copied pixel for pixel
    }
    impl_->layerW = w;
    impl_->layerH = h;
  }
  impl_->clipped = false;
  impl_->setTarget(impl_->layer);
  SDL_SetRenderDrawColor(impl_->renderer, impl_->clear.r, impl_->clear.g, impl_->clear.b, 255);
  SDL_RenderClear(impl_->renderer);
}

void SdlVideo::endLayer() { impl_->setTarget(impl_->target); }

void SdlVideo::drawLayer(const PixelRect& r) {
  if (!impl_->layer) return;
  SDL_Rect rr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  SDL_RenderCopy(impl_->renderer, impl_->layer, &rr, &rr);
}

void SdlVideo::beginFrame(Color clear, const std::vector<PixelRect>* parts) {
  std::erase_if(impl_->runtimeTextures, [](auto& e) {
    if (!e.second.picture.expired()) return false;
    SDL_DestroyTexture(e.second.copy);
    return true;
  });
  impl_->dropScaled();
  ++impl_->frame;
  impl_->clear = toSdl(clear);
  impl_->parts.clear();
  impl_->clipped = false;
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  if (parts) {
    impl_->parts.reserve(parts->size());
    for (auto& r : *parts) impl_->parts.push_back(SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    impl_->partial = true;
  } else {
    impl_->partial = false;
    SDL_SetRenderDrawColor(impl_->renderer, impl_->clear.r, impl_->clear.g, impl_->clear.b, 255);
    SDL_RenderClear(impl_->renderer);
  }
}

void SdlVideo::beginPart(const PixelRect& r, bool clear) {
  SDL_Rect c{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  impl_->clip = c;
  impl_->clipped = true;
  SDL_RenderSetClipRect(impl_->renderer, &c);
  if (!clear) return;
  SDL_SetRenderDrawColor(impl_->renderer, impl_->clear.r, impl_->clear.g, impl_->clear.b, 255);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(impl_->renderer, &c);  // a clear would ignore the clip
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void SdlVideo::drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint, uint8_t changing) {
  float w = dist(q.p[0], q.p[1]) / std::max(0.01f, std::fabs(uv1.x - uv0.x));
  float h = dist(q.p[0], q.p[3]) / std::max(0.01f, std::fabs(uv1.y - uv0.y));
  if (w < 0.5f || h < 0.5f) return;
  Color shade = tint;
  if (impl_->software && !upright(q)) {
    Quad box;
    if (SDL_Texture* t = impl_->turned(file, q, uv0, uv1, false, box, shade, changing))
      return impl_->blit(t, int(box.p[1].x - box.p[0].x), int(box.p[3].y - box.p[0].y), {0, 0}, {1, 1}, box, shade);
    shade = tint;
  }
  // Mirrored and still, made mirrored once rather than mirrored as drawn.
  int flip = SDL_FLIP_NONE;
  if (impl_->software && !(changing & DrawCommand::kShapeChanging)) {
    if (uv1.x < uv0.x) {
      flip |= SDL_FLIP_HORIZONTAL;
      uv0.x = 1 - uv0.x, uv1.x = 1 - uv1.x;
    }
    if (uv1.y < uv0.y) {
      flip |= SDL_FLIP_VERTICAL;
      uv0.y = 1 - uv0.y, uv1.y = 1 - uv1.y;
    }
  }
  SDL_Texture* t = impl_->picture(file, w, h, false, shade, changing, flip);
  if (!t) {  // a missing picture shows as a plain box, never a crash
    drawRect(q, Color{0.85f, 0.33f, 0.31f, 0.6f * tint.a});
    return;
  }
  int tw = 0, th = 0;
  if (impl_->software && upright(q) && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0)
    return impl_->blit(t, tw, th, uv0, uv1, q, shade);
  impl_->geometry(t, q, uv0, uv1, shade);
}

void SdlVideo::drawSilhouette(const std::string& file, const Quad& q, Color color, uint8_t changing) {
  float w = dist(q.p[0], q.p[1]), h = dist(q.p[0], q.p[3]);
  if (w < 0.5f || h < 0.5f) return;
  Color shade = color;
  if (impl_->software && !upright(q)) {
    Quad box;
    if (SDL_Texture* t = impl_->turned(file, q, {0, 0}, {1, 1}, true, box, shade, changing))
      return impl_->blit(t, int(box.p[1].x - box.p[0].x), int(box.p[3].y - box.p[0].y), {0, 0}, {1, 1}, box, shade);
    shade = color;
  }
  SDL_Texture* t = impl_->picture(file, w, h, true, shade, changing);
  if (!t) return;
  int tw = 0, th = 0;
  if (impl_->software && upright(q) && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0)
    return impl_->blit(t, tw, th, {0, 0}, {1, 1}, q, shade);
  impl_->geometry(t, q, {0, 0}, {1, 1}, shade);
}

void SdlVideo::drawTexture(Texture& tex, const Quad& q, Color tint) {
  int W = tex.width(), H = tex.height();
  auto& c = impl_->runtimeTextures[&tex];
  if (c.copy && c.picture.lock().get() != &tex) {  // another picture where a freed one was
    SDL_DestroyTexture(c.copy);
    c = {};
  }
  if (!c.copy) {
    c.copy = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!c.copy) return;
    SDL_SetTextureBlendMode(c.copy, SDL_BLENDMODE_BLEND);
    c.picture = tex.weak_from_this();
    c.version = 0;
  }
  if (c.version != tex.version()) {
    TexRect r = tex.changedSince(c.version);
    if (!r.empty()) {
      // Rows are stored from the bottom row up; the texture wants the top first.
      int rw = r.x1 - r.x0, rh = r.y1 - r.y0;
      std::vector<Rgba8> rows(size_t(rw) * size_t(rh));
      const auto& px = tex.getPixels();
      for (int y = r.y0; y < r.y1; ++y)
        std::copy_n(&px[size_t(y) * size_t(W) + size_t(r.x0)], rw, &rows[size_t(r.y1 - 1 - y) * size_t(rw)]);
      SDL_Rect dst{r.x0, H - r.y1, rw, rh};
      SDL_UpdateTexture(c.copy, &dst, rows.data(), rw * 4);
    }
    c.version = tex.version();
  }
  if (impl_->software && upright(q)) return impl_->blit(c.copy, W, H, {0, 0}, {1, 1}, q, tint);
  if (impl_->software) {
    // Turned: laid out from its pixels, top row first.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    if (!src) return;
    const auto& px = tex.getPixels();
    for (int y = 0; y < H; ++y)
      std::memcpy(static_cast<Uint8*>(src->pixels) + y * src->pitch, &px[size_t(H - 1 - y) * size_t(W)], size_t(W) * 4);
    Quad box;
    SDL_Texture* t = impl_->turnedSurface(mix(uint64_t(reinterpret_cast<uintptr_t>(&tex)), tex.version()), src, q, box);
    SDL_FreeSurface(src);
    if (t) impl_->blit(t, int(box.p[1].x - box.p[0].x), int(box.p[3].y - box.p[0].y), {0, 0}, {1, 1}, box, tint);
    return;
  }
  impl_->geometry(c.copy, q, {0, 0}, {1, 1}, tint);
}

void SdlVideo::drawText(const std::string& text, const TextStyle& st, const Quad& box, Color color) {
  Quad q;
  Impl::TextEntry* e = nullptr;
  SDL_Texture* t = impl_->layText(text, st, box, q, &e);
  if (!t) return;
  if (impl_->software && upright(q)) return impl_->blit(t, e->w, e->h, {0, 0}, {1, 1}, q, color);
  if (impl_->software) {
    // Turned: laid out from the text's own rendering.
    Quad at;
    if (SDL_Surface* s = impl_->textSurface(*e))
      if (SDL_Texture* l = impl_->turnedSurface(std::hash<std::string>()(*e->key), s, q, at))
        impl_->blit(l, int(at.p[1].x - at.p[0].x), int(at.p[3].y - at.p[0].y), {0, 0}, {1, 1}, at, color);
    return;
  }
  impl_->geometry(t, q, {0, 0}, {1, 1}, color);
}

PixelRect SdlVideo::textReach(const std::string& text, const TextStyle& st, const Quad& box) {
  Quad q;
  if (!impl_->layText(text, st, box, q, nullptr)) return {};
  float x0 = std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}), x1 = std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x});
  float y0 = std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y}), y1 = std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y});
  return {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
}

void SdlVideo::drawRect(const Quad& q, Color color) {
  if (impl_->software && upright(q)) {
    // Straight to a fill: an opaque one needs no blending at all.
    SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    SDL_FRect r{std::min(q.p[0].x, q.p[1].x), std::min(q.p[0].y, q.p[3].y), std::fabs(q.p[1].x - q.p[0].x),
                std::fabs(q.p[3].y - q.p[0].y)};
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(impl_->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(impl_->renderer, &r);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  impl_->geometry(nullptr, q, {0, 0}, {1, 1}, color);
}

void SdlVideo::drawPolyline(const std::vector<Vec2>& pts, float width, Color color) {
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    Vec2 a = pts[k], b = pts[k + 1];
    Vec2 d = b - a;
    float L = d.length();
    if (L < 0.01f) continue;
    Vec2 n{-d.y / L * width / 2, d.x / L * width / 2};
    drawRect(Quad{{a + n, b + n, b - n, a - n}}, color);
  }
  // Round-ish joints.
  float r = width / 2;
  for (auto& p : pts) drawRect(Quad{{{p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}}}, color);
}

void SdlVideo::endFrame() {
  if (impl_->target) {
    SDL_RenderFlush(impl_->renderer);  // draw now: the queue would only grow
  } else if (impl_->software && impl_->partial) {
    SDL_RenderFlush(impl_->renderer);
    if (!impl_->parts.empty()) SDL_UpdateWindowSurfaceRects(impl_->window, impl_->parts.data(), int(impl_->parts.size()));
  } else {
    SDL_RenderPresent(impl_->renderer);
  }
}

bool SdlVideo::readFrame(std::vector<uint32_t>& px, uint32_t& colours) {
  Vec2 s = outputSize();
  int w = int(s.x), h = int(s.y);
  Uint32 format = impl_->target ? SDL_PIXELFORMAT_ARGB8888 : impl_->screenFormat();
  if (impl_->target) SDL_QueryTexture(impl_->target, &format, nullptr, nullptr, nullptr);
  if (SDL_BYTESPERPIXEL(format) != 4) return false;
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a)) return false;
  colours = r | g | b;
  px.resize(size_t(w) * size_t(h));
  impl_->clipped = false;
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  return SDL_RenderReadPixels(impl_->renderer, nullptr, format, px.data(), w * 4) == 0;
}

bool SdlVideo::readPixels(std::vector<uint8_t>& rgba) {
  Vec2 s = outputSize();
  int w = int(s.x), h = int(s.y);
  rgba.assign(size_t(w) * size_t(h) * 4, 0);
  impl_->clipped = false;
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  return SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool SdlVideo::savePNG(const std::string& file) {
  Vec2 s = outputSize();
  std::vector<uint8_t> px;
  SDL_Surface* surf = nullptr;
  bool ok = readPixels(px) &&
            (surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), int(s.x), int(s.y), 32, int(s.x) * 4,
                                                       SDL_PIXELFORMAT_RGBA32)) != nullptr &&
            IMG_SavePNG(surf, file.c_str()) == 0;
  if (!ok) logError(std::string("cannot write the screenshot: ") + SDL_GetError(), LogCategory::Video);
  if (surf) SDL_FreeSurface(surf);
  return ok;
}

size_t SdlVideo::cachedPictures() const {
  size_t n = 0;
  for (auto& [k, p] : impl_->pictures)
    for (auto& list : p.sizes) n += list.size();
  return n;
}

size_t SdlVideo::rasterisations() const { return impl_->rasterised; }

void SdlVideo::setTitle(const std::string& title) {
  if (!impl_->target) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void SdlVideo::showError(const std::string& title, const std::string& text) {
  // SDL would look for a display of its own past a driver that has no screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string d = driver ? driver : "";
  if (impl_->target || d.empty() || d == "offscreen" || d == "dummy") return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), impl_->window);
}

void SdlVideo::setIcon(const std::string& file) {
  if (impl_->target) return;
  SDL_RWops* rw = openFile(file);
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    logWarn("cannot load the window icon " + file + ": " + (rw ? IMG_GetError() : "cannot open the file"),
            LogCategory::Video);
    return;
  }
  SDL_SetWindowIcon(impl_->window, s);
  SDL_FreeSurface(s);
}

void SdlVideo::setFullscreen(bool on) {
  if (impl_->target || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logWarn(std::string("cannot change to ") + (on ? "fullscreen: " : "a window: ") + SDL_GetError(), LogCategory::Video);
}

bool SdlVideo::fullscreen() const {
  return !impl_->target && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlVideo::useFonts(const std::string& assetRoot) {
  for (bool bold : {false, true}) {
    impl_->fontFile[bold] = joinPath(assetRoot, Assets::fontFile(bold));
    impl_->fontData[bold].clear();
    impl_->fontRead[bold] = false;
    impl_->fontStamp[bold] = 0;
  }
}

}  // namespace bank
