#include "platform/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/LateLibraries.h"
#include "platform/Log.h"
#include "platform/PictureCache.h"

namespace bank {

namespace {

constexpr int kMaxSide = kMaxPictureSide;
constexpr uint32_t kWhite = 0xffffffffu;
// The user data of a texture whose every pixel is opaque: drawn whole and
// untinted, it is copied instead of blended.
char kOpaqueTexture;
// Counts the textures in the `pictures` lists alone; text and copies of run-time pictures are
// outside it. One of 1920 x 1080 takes 8294400 bytes, so sixteen fit and a seventeenth makes
// trimTextures free old ones.
constexpr uint64_t kTextureBudget = 128ull << 20;  // bytes of picture textures kept
constexpr uint64_t kDiskCacheBytes = 96ull << 20;

// Values outside 0 to 1 are clamped first, as the cast to a byte would not do so. The added half
// rounds to nearest: 0.5 becomes 128.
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

// Unset, empty, "0" and "false" count as off; any other text is on, "FALSE" included.
bool truthy(const char* v) { return v && *v && std::string(v) != "0" && std::string(v) != "false"; }

// Whether an X server can give GL a GPU: Mesa draws on the GPU through
// DRI3 or DRI2, the NVIDIA driver through its own extension; without any of
// them GL falls back to a software rasteriser.
bool x11OffersGpu() {
  // Takes the copy of Xlib already in the process if there is one, and loads it otherwise. Each
  // uncertain case, such as no library, a missing symbol or a display that does not open, answers
  // true, so that GL is tried and not ruled out by mistake.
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
  // With an error code, a missing /dev/dri gives an empty loop instead of an exception.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// Whether GL on this display would be a software rasteriser, told without
// starting GL (which costs tens of milliseconds and megabytes).
bool glIsSoftware(const std::string& driver) {
  // Goes from the cheapest evidence to the dearest: driver name, then environment, then a look at
  // the display or the devices. Drivers not named here count as having a GPU; openWindow still
  // asks GL itself once a renderer has started.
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
  // Needs a current GL context, so it is meaningful only right after an OpenGL renderer was
  // created. If the name cannot be had, the driver is taken to be a GPU's.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return false;
  const char* r = reinterpret_cast<const char*>(get(0x1F01));  // GL_RENDERER
  if (!r) return false;
  std::string s = r;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

// Compares exactly, so the slightest turn fails, as does a quarter turn, where the first edge runs
// vertically. A quad flipped left to right still passes.
bool upright(const Quad& q) {
  return q.p[0].y == q.p[1].y && q.p[1].x == q.p[2].x && q.p[2].y == q.p[3].y && q.p[3].x == q.p[0].x;
}

// Folds b into the hash a. The order matters, so width then height gives another key than height
// then width.
uint64_t mix(uint64_t a, uint64_t b) { return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))); }

}  // namespace

struct SdlVideo::Impl {
  std::optional<LateLibraries> libraries;  // joined last
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // offscreen
  int offW = 0, offH = 0;
  bool software = false;
  bool realWait = true;  // the video driver can sleep until an event
  int ttf = -1;  // SDL_ttf started (1) or not (0); -1 before the first text
  WindowState state;
  PictureCache disk{PictureCache::defaultDir(), kDiskCacheBytes};

  // Pictures: one texture per size drawn, the silhouettes apart.
  struct Raster {
    int w = 0, h = 0;
    uint32_t tint = kWhite;  // the colour multiplied in (software renderer)
    uint64_t key = 0;  // a turned one: its shape and part
    SDL_Texture* tex = nullptr;
    uint64_t used = 0;  // frame
  };
  // Upright pictures, their silhouettes, then the same turned (the
  // software renderer draws turned pictures slowly, so a turned picture that
  // keeps its angle is laid out turned once and drawn upright).
  static constexpr int kLists = 4;
  // `read` is set at the first attempt, even a failed one, so a missing file is looked for and
  // reported once. The four lists are indexed 0 plain, 1 silhouette, 2 turned, 3 turned
  // silhouette.
  struct Picture {
    bool read = false;
    PictureSource src;
    std::vector<Raster> sizes[kLists];
  };
  std::unordered_map<std::string, Picture> pictures;
  // Must follow the lists exactly: fromSurface adds width x height x 4 and trimTextures takes the
  // same off. If they drifted apart, trimming would start too early or too late.
  uint64_t textureBytes = 0;
  size_t rasterised = 0;
  // Raised by beginFrame. Each use stamps a texture with it, which gives trimTextures its order
  // and protects what the current frame draws.
  uint64_t frame = 0;
  // What each frame asked for (picture or text and exact size): a size asked
  // for two frames running is still, and gets a texture of its own.
  std::unordered_set<uint64_t> seenNow, seenBefore;
  // Set when something was drawn from a texture of another size; another frame at the same size
  // would look sharper.
  bool approximated = false;
  SDL_Color clear{0, 0, 0, 255};
  bool partial = false;
  std::vector<SDL_Rect> parts;  // of this frame, when partial
  SDL_Texture* layer = nullptr;  // the kept layer
  int layerW = 0, layerH = 0;

  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::string fontFile[2];  // regular, bold
  std::string fontData[2];  // their bytes, which every size of the font reads
  bool fontRead[2] = {false, false};
  uint64_t fontStamp[2] = {0, 0};  // 0: not known yet
  // `px` is the font size it was rendered at, needed to scale it for another size. `lru` points at
  // its own key in textLru, which makes moving it to the front quick.
  struct TextEntry {
    SDL_Texture* tex;
    int w, h;
    int px;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, TextEntry> texts;
  std::unordered_map<std::string, std::string> lastTextKey;  // text without its size -> its last key
  std::list<std::string> textLru;
  // Copies of run-time pictures, freed once their picture is gone (those
  // not held by a shared pointer stay to the end).
  struct RuntimeCopy {
    std::weak_ptr<Texture> picture;
    bool tracked;
    SDL_Texture* copy;
  };
  std::vector<RuntimeCopy> runtimeTextures;

  ~Impl() {
    for (auto& [k, p] : pictures)
      for (auto& list : p.sizes)
        for (auto& r : list) SDL_DestroyTexture(r.tex);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.tex);
    for (auto& r : runtimeTextures) {
      if (auto tex = r.picture.lock(); tex && tex->backendOwner == this) {
        tex->backendHandle = nullptr;
        tex->backendOwner = nullptr;
      }
      SDL_DestroyTexture(r.copy);
    }
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (layer) SDL_DestroyTexture(layer);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttf == 1) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The kept layer takes the window surface's own format, so copying it to the screen needs no
  // conversion.
  Uint32 screenFormat() const {
    if (target) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    return s ? s->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888);
  }

  // Notes a request and tells whether the frame before made it too. beginFrame swaps the two sets,
  // so a size skipped for one frame counts as new again.
  bool seen(uint64_t key) {
    seenNow.insert(key);
    return seenBefore.count(key) > 0;
  }

  SDL_Texture* makeTexture(SDL_Surface* s, bool opaque = false) {
    // The software renderer blends its own format fastest.
    if (software && s->format->format != kPictureFormat) {
      if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0)) {
        SDL_Texture* t = makeTextureAsIs(c, opaque);
        SDL_FreeSurface(c);
        return t;
      }
    }
    return makeTextureAsIs(s, opaque);
  }
  SDL_Texture* makeTextureAsIs(SDL_Surface* s, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (t) dress(t, opaque);
    return t;
  }
  void dress(SDL_Texture* t, bool opaque) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pictures are made at the size they are drawn; only a moving one is
    // scaled, for a frame or two, which the software renderer does fastest
    // without filtering.
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (opaque) SDL_SetTextureUserData(t, &kOpaqueTexture);
  }

  // A picture of w x h pixels (kPictureFormat): from the disk cache, else
  // rasterised (and kept). One stretched from its own shape is rasterised to
  // cover the size and resampled once, so that it is drawn without scaling.
  SDL_Surface* surfaceAt(Picture& p, int w, int h, bool& opaque) {
    SDL_Surface* s = p.src.svg ? disk.load(p.src.hash, w, h, &opaque) : nullptr;
    if (s) return s;
    if (!p.src.svg) {
      s = rasterise(p.src, 0);
      opaque = s && surfaceOpaque(s);
      return s;
    }
    float aspect = p.src.width / std::max(1.0f, p.src.height);
    s = rasterise(p.src, std::min(kMaxSide, std::max(w, int(std::ceil(float(h) * aspect)))));
    ++rasterised;
    if (s && (s->w != w || s->h != h)) {
      SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat);
      if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) == 0) {
        SDL_FreeSurface(s);
        s = exact;
      } else if (exact) {
        SDL_FreeSurface(exact);
      }
    }
    if (!s) return nullptr;
    disk.store(p.src.hash, w, h, s);
    opaque = surfaceOpaque(s);
    return s;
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

  Raster raster(SDL_Texture* t, int w, int h, uint32_t tint, uint64_t key = 0) {
    Raster r;
    r.w = w;
    r.h = h;
    r.tint = tint;
    r.key = key;
    r.tex = t;
    r.used = frame;
    if (t) textureBytes += uint64_t(w) * uint64_t(h) * 4;
    return r;
  }

  // A texture of the surface (freed), tinted or a silhouette as `bake`.
  Raster fromSurface(SDL_Surface* s, bool opaque, bool silhouette, uint64_t key = 0, uint32_t tint = kWhite) {
    if (!s) return Raster{};
    SDL_LockSurface(s);
    bake(s->pixels, s->pitch, s->w, s->h, silhouette, tint);
    SDL_UnlockSurface(s);
    Raster r = raster(makeTexture(s, opaque && (tint & 255) == 255), s->w, s->h, tint, key);
    SDL_FreeSurface(s);
    return r;
  }

  // On the software renderer, a kept picture read straight into its
  // texture; no texture when none is kept.
  Raster fromDisk(const Picture& p, int w, int h, bool silhouette, uint32_t tint) {
    if (!software || !p.src.svg || disk.dir().empty()) return Raster{};
    SDL_Texture* t = SDL_CreateTexture(renderer, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return Raster{};
    void* px = nullptr;
    int pitch = 0;
    bool opaque = false;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0) {
      SDL_DestroyTexture(t);
      return Raster{};
    }
    bool kept = disk.loadInto(p.src.hash, w, h, px, pitch, &opaque);
    if (kept) bake(px, pitch, w, h, silhouette, tint);
    SDL_UnlockTexture(t);
    if (!kept) {
      SDL_DestroyTexture(t);
      return Raster{};
    }
    dress(t, opaque && (tint & 255) == 255);
    return raster(t, w, h, tint);
  }

  // Frees the least recently drawn textures beyond the budget.
  void trimTextures() {
    while (textureBytes > kTextureBudget) {
      Picture* best = nullptr;
      int list = 0;
      size_t index = 0;
      // Starting from the current frame keeps the textures in use out of the search. They may
      // still be waiting in SDL's queue, and callers hold the pointer just returned to them. The
      // budget can therefore be exceeded while a single frame needs more.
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
    // Creates the entry on first use. The pointer returned stays good when other pictures are
    // added, since an unordered_map does not move its elements when it grows.
    Picture& p = pictures[file];
    if (!p.read) {
      p.read = true;
      p.src = readPicture(file);
      if (!p.src.ok) logWarn("cannot load picture " + file + ": " + IMG_GetError(), LogCategory::Video);
    }
    return p.src.ok ? &p : nullptr;
  }

  // The size a picture is made at to be drawn needW x needH pixels.
  void sizeFor(const Picture& p, float needW, float needH, int& w, int& h) const {
    w = int(p.src.width);
    h = int(p.src.height);
    if (!p.src.svg) return;
    // Shrinks both sides by one factor when the longer exceeds the limit, which keeps the shape: a
    // request of twice the limit by the limit becomes the limit by half of it.
    float k = std::min(1.0f, float(kMaxSide) / std::max(needW, needH));
    w = std::max(1, int(std::lround(needW * k)));
    h = std::max(1, int(std::lround(needH * k)));
  }

  // The colour to bake into a texture: on the software renderer, which
  // blends untinted pictures fastest; elsewhere none.
  uint32_t bakeable(Color tint) const {
    // Packs red into the top byte and alpha into the lowest, so opaque white equals kWhite and
    // means nothing to bake.
    if (!software) return kWhite;
    SDL_Color c = toSdl(tint);
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
  }

  // The texture to draw a picture with at (needW x needH) pixels: one made
  // at that size (and tint, which then becomes white), or, while the picture
  // moves (its size changes from frame to frame), the nearest one made so
  // far, scaled.
  SDL_Texture* picture(const std::string& file, float needW, float needH, bool silhouette, Color& tint) {
    Picture* found = source(file);
    if (!found) return nullptr;
    Picture& p = *found;
    int w = 0, h = 0;
    sizeFor(p, needW, needH, w, h);
    uint32_t baked = bakeable(tint);
    auto& list = p.sizes[silhouette ? 1 : 0];
    bool sized = false;
    for (auto& r : list) {
      if (r.w != w || r.h != h) continue;
      sized = true;
      if (r.tint == baked) {
        r.used = frame;
        if (baked != kWhite) tint = Color{1, 1, 1, 1};  // the tint is in the pixels; else the renderer adds it
        return r.tex;
      }
    }
    uint64_t key = mix(mix(std::hash<std::string>()(file), uint64_t(std::lround(needW * 16))), uint64_t(std::lround(needH * 16)));
    bool still = seen(mix(mix(key, baked), silhouette));
    if (!still) {
      // It moves (or changes colour): an untinted one, scaled and tinted by the renderer.
      auto off = [&](const Raster& r) { return std::fabs(std::log(float(r.w) / float(w))) + std::fabs(std::log(float(r.h) / float(h))); };
      Raster* nearest = nullptr;
      for (auto& r : list)
        if (r.tint == kWhite && (!nearest || off(r) < off(*nearest))) nearest = &r;
      if (nearest && off(*nearest) < 1.4f) {
        if (nearest->w != w || nearest->h != h) approximated = true;
        nearest->used = frame;
        return nearest->tex;
      }
      if (sized) baked = kWhite;  // only its tint changed: the untinted one serves every tint
    }
    Raster r = fromDisk(p, w, h, silhouette, baked);
    if (!r.tex) {
      bool opaque = false;
      SDL_Surface* made = surfaceAt(p, w, h, opaque);
      r = fromSurface(made, opaque, silhouette, 0, baked);
    }
    if (!r.tex) return nullptr;
    list.push_back(r);
    if (baked != kWhite) tint = Color{1, 1, 1, 1};
    trimTextures();
    return r.tex;
  }

  // A turned quad drawn upright: the picture laid out turned in the quad's
  // bounding box, made once the quad keeps its shape from one frame to the
  // next. Null while it turns (the renderer draws the triangles then).
  SDL_Texture* turned(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, bool silhouette, Quad& box, Color& tint) {
    Picture* found = source(file);
    if (!found) return nullptr;
    Picture& p = *found;
    // On whole pixels: the texture then depends on the quad's shape alone.
    Vec2 shift{std::round(q.p[0].x) - q.p[0].x, std::round(q.p[0].y) - q.p[0].y};
    Vec2 p0 = q.p[0] + shift, e1 = q.p[1] - q.p[0], e3 = q.p[3] - q.p[0];
    float minX = std::min({0.0f, e1.x, e3.x, e1.x + e3.x}), maxX = std::max({0.0f, e1.x, e3.x, e1.x + e3.x});
    float minY = std::min({0.0f, e1.y, e3.y, e1.y + e3.y}), maxY = std::max({0.0f, e1.y, e3.y, e1.y + e3.y});
    int bx = int(std::floor(minX)), by = int(std::floor(minY));
    int W = int(std::ceil(maxX)) - bx, H = int(std::ceil(maxY)) - by;
    if (W < 1 || H < 1 || W > kMaxSide || H > kMaxSide) return nullptr;
    auto q8 = [](float v) { return uint64_t(int64_t(std::lround(v * 8))); };
    uint32_t baked = bakeable(tint);
    uint64_t key = mix(mix(mix(mix(q8(e1.x), q8(e1.y)), mix(q8(e3.x), q8(e3.y))),
                           mix(mix(q8(uv0.x * 128), q8(uv0.y * 128)), mix(q8(uv1.x * 128), q8(uv1.y * 128)))),
                       baked);
    box = Quad{{{p0.x + float(bx), p0.y + float(by)},
                {p0.x + float(bx + W), p0.y + float(by)},
                {p0.x + float(bx + W), p0.y + float(by + H)},
                {p0.x + float(bx), p0.y + float(by + H)}}};
    auto& list = p.sizes[silhouette ? 3 : 2];
    for (auto& r : list)
      if (r.key == key) {
        r.used = frame;
        tint = Color{1, 1, 1, 1};
        return r.tex;
      }
    if (!seen(mix(mix(std::hash<std::string>()(file), key), silhouette ? 7 : 3))) return nullptr;
    float uw = std::max(0.01f, std::fabs(uv1.x - uv0.x)), uh = std::max(0.01f, std::fabs(uv1.y - uv0.y));
    int w = 0, h = 0;
    sizeFor(p, e1.length() / uw, e3.length() / uh, w, h);
    bool opaque = false;
    SDL_Surface* src = surfaceAt(p, w, h, opaque);
    if (!src) return nullptr;
    SDL_Surface* out = layTurned(src, e1, e3, uv0, uv1, W, H, Vec2{float(bx), float(by)});
    SDL_FreeSurface(src);
    Raster r = fromSurface(out, false, silhouette, key, baked);
    if (!r.tex) return nullptr;
    list.push_back(r);
    tint = Color{1, 1, 1, 1};
    trimTextures();
    return r.tex;
  }

  // `src` (kPictureFormat) laid on the parallelogram e1 * u + e3 * v (u, v
  // in 0..1 over its part uv0..uv1), sampled between pixels, in a W x H box
  // whose corner lies at `origin` from the parallelogram's first corner.
  static SDL_Surface* layTurned(SDL_Surface* src, Vec2 e1, Vec2 e3, Vec2 uv0, Vec2 uv1, int W, int H, Vec2 origin) {
    float det = e1.x * e3.y - e1.y * e3.x;
    if (std::fabs(det) < 1e-6f) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, kPictureFormat);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int sw = src->w, sh = src->h;
    int tx0 = int(std::floor(std::min(uv0.x, uv1.x) * float(sw))), tx1 = int(std::ceil(std::max(uv0.x, uv1.x) * float(sw)));
    int ty0 = int(std::floor(std::min(uv0.y, uv1.y) * float(sh))), ty1 = int(std::ceil(std::max(uv0.y, uv1.y) * float(sh)));
    auto texel = [&](int x, int y) -> const Uint32* {
      if (x < tx0 || x >= tx1 || y < ty0 || y >= ty1) return nullptr;
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch) + x;
    };
    for (int y = 0; y < H; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < W; ++x) {
        float dx = origin.x + float(x) + 0.5f, dy = origin.y + float(y) + 0.5f;
        float u = (dx * e3.y - dy * e3.x) / det, v = (e1.x * dy - e1.y * dx) / det;
        float sx = (uv0.x + (uv1.x - uv0.x) * u) * float(sw) - 0.5f;
        float sy = (uv0.y + (uv1.y - uv0.y) * v) * float(sh) - 0.5f;
        int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        float fx = sx - float(ix), fy = sy - float(iy);
        // Colours weighed by their cover, so the edges do not darken.
        float acc[4] = {0, 0, 0, 0};  // red, green, blue, cover
        const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        const Uint32* t[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
        for (int k = 0; k < 4; ++k) {
          if (!t[k]) continue;
          Uint32 px = *t[k];
          float a = float(px >> 24) * wt[k];
          acc[0] += float(px >> 16 & 255) * a;
          acc[1] += float(px >> 8 & 255) * a;
          acc[2] += float(px & 255) * a;
          acc[3] += a;
        }
        if (acc[3] <= 0) continue;
        auto channel = [](float v) { return Uint32(std::min(255.0f, v + 0.5f)); };
        row[x] = channel(acc[3]) << 24 | channel(acc[0] / acc[3]) << 16 | channel(acc[1] / acc[3]) << 8 |
                 channel(acc[2] / acc[3]);
      }
    }
    return out;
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
    dress(t, false);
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
      const SDL_version* ttf = TTF_Linked_Version();
      int v[6] = {0, 0, 0, 0, 0, 0};
      TTF_GetFreeTypeVersion(&v[0], &v[1], &v[2]);
      TTF_GetHarfBuzzVersion(&v[3], &v[4], &v[5]);
      f.u32(ttf ? uint32_t(SDL_VERSIONNUM(ttf->major, ttf->minor, ttf->patch)) : 0);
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
    // Sizes beyond the range share the font at its end, so a request for 500 pixels gets the one
    // of 400.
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
      // The 1 hands the stream to the font, which closes it. The stream reads straight from
      // fontData, so the sizes of one weight share a single copy of the file.
      f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, px);
      if (!f) logWarn("cannot open font " + file + ": " + TTF_GetError(), LogCategory::Video);
    }
    // A failure is stored as well, so the warning appears once for each size and weight.
    fonts[k] = f;
    return f;
  }

  void geometry(SDL_Texture* tex, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) {
    SDL_Color c = toSdl(tint);
    if (tex && software) SDL_SetTextureBlendMode(tex, copies(tex, q, uv0, uv1, c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

  // An opaque texture drawn whole, upright, at its own size and untinted
  // gives the same pixels copied as blended, and copies far faster.
  static bool copies(SDL_Texture* tex, const Quad& q, Vec2 uv0, Vec2 uv1, SDL_Color c) {
    if (SDL_GetTextureUserData(tex) != &kOpaqueTexture || (c.r & c.g & c.b & c.a) != 255) return false;
    if (uv0.x != 0 || uv0.y != 0 || uv1.x != 1 || uv1.y != 1 || !upright(q)) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    return q.p[1].x - q.p[0].x == float(w) && q.p[3].y - q.p[0].y == float(h);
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

std::unique_ptr<SdlVideo> SdlVideo::openOffscreen(int w, int h) {
  if (!initCommon()) return nullptr;
  auto impl = std::make_unique<Impl>();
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
  impl->software = true;
  impl->target = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!impl->target) {
    logError(std::string("cannot create an offscreen target: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->offW = w;
  impl->offH = h;
  SDL_SetRenderTarget(impl->renderer, impl->target);
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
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
  // Some displays report a rate of 0 for unknown. That counts as a failure too, so callers can
  // divide by the result.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

// Empties SDL's queue. With `input` false the user's events are thrown away, while window changes,
// quitting and the fullscreen keys still work. The result speaks of this call alone, whereas
// windowState carries over from one call to the next.
SdlVideo::Events SdlVideo::pumpEvents(Engine& e, bool input) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  Vec2 out = outputSize();
  // On a high-density display a window unit covers several pixels. With a window of 800 x 600 and
  // an output of 1600 x 1200 both factors are 2, so a click at (100, 100) becomes (200, 1000)
  // after y is turned over.
  float sx = out.x / float(std::max(1, ww)), sy = out.y / float(std::max(1, wh));
  // Screen points for the engine: output pixels, origin bottom left.
  auto fromWindow = [&](float x, float y) { return Vec2{x * sx, out.y - y * sy}; };
  auto fromTouch = [&](float nx, float ny) { return Vec2{nx * out.x, out.y - ny * out.y}; };
  SDL_Event ev;
  Events result;
  WindowState& st = impl_->state;
  while (SDL_PollEvent(&ev)) {
    // Caught ahead of everything else, so Alt with Enter does not press Return in the engine too.
    // Repeats from a held key are swallowed without toggling, or the window would flicker between
    // modes.
    if (ev.type == SDL_KEYDOWN && isFullscreenToggle(ev.key)) {
      if (!ev.key.repeat) {
        setFullscreen(!fullscreen());
        // Passes the state read back from the window, which differs from the wish if SDL refused
        // the change.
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
        // The mouse plays finger 0 and touches start at 100, so the two cannot be confused. Other
        // mouse buttons are ignored here.
        if (ev.button.button == SDL_BUTTON_LEFT) e.input().fingerDown(0, fromWindow(float(ev.button.x), float(ev.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) e.input().fingerUp(0, fromWindow(float(ev.button.x), float(ev.button.y)));
        break;
      case SDL_MOUSEMOTION: e.input().fingerMove(0, fromWindow(float(ev.motion.x), float(ev.motion.y))); break;
      case SDL_FINGERDOWN: e.input().fingerDown(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      case SDL_FINGERUP: e.input().fingerUp(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      case SDL_FINGERMOTION: e.input().fingerMove(100 + int(ev.tfinger.fingerId % 1000), fromTouch(ev.tfinger.x, ev.tfinger.y)); break;
      // Typed characters arrive as text, after keyboard layout and input method. The key events
      // below serve for actions, so the space bar can give both a character and Key::Space.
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
          // The system may have lost or resized the window's content, so what was drawn before
          // cannot be relied on.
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
  // Rounds up, because a short wait cut to 0 ms would make the caller spin: 0.0004 s waits 1 ms.
  // With a null event SDL leaves what arrives in the queue for pumpEvents.
  int ms = int(std::ceil(seconds * 1000));
  // Drivers without a window system have nothing to wait on: just sleep.
  if (impl_->realWait) SDL_WaitEventTimeout(nullptr, ms);
  else SDL_Delay(Uint32(ms));
}

// In software the last frame stays in memory, which lets a caller redraw only parts of it. A GPU's
// back buffer gives no such promise.
bool SdlVideo::keepsPixels() const { return impl_->software; }

bool SdlVideo::wantsSharperFrame() const { return impl_->approximated; }

bool SdlVideo::keepsLayers() const { return impl_->software; }

// Sends drawing into a texture the size of the output until endLayer. The background is the colour
// given to the latest beginFrame, so that has to come first.
void SdlVideo::beginLayer() {
  Vec2 out = outputSize();
  int w = int(out.x), h = int(out.y);
  if (impl_->layer && (impl_->layerW != w || impl_->layerH != h)) {
    SDL_DestroyTexture(impl_->layer);
    impl_->layer = nullptr;
  }
  if (!impl_->layer) {
    impl_->layer = SDL_CreateTexture(impl_->renderer, impl_->screenFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    // Copies must replace what is on screen, not blend with it; the layer is opaque and a plain
    // copy is also quicker.
    if (impl_->layer) SDL_SetTextureBlendMode(impl_->layer, SDL_BLENDMODE_NONE);
    impl_->layerW = w;
    impl_->layerH = h;
  }
  SDL_SetRenderTarget(impl_->renderer, impl_->layer);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawColor(impl_->renderer, impl_->clear.r, impl_->clear.g, impl_->clear.b, 255);
  SDL_RenderClear(impl_->renderer);
}

void SdlVideo::endLayer() {
  // A null target means the window, so the same line serves both modes.
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
}

// Takes the rectangle from the same place in the layer as on the screen, so nothing is scaled.
// Without a layer it does nothing.
void SdlVideo::drawLayer(const PixelRect& r) {
  if (!impl_->layer) return;
  SDL_Rect rr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  SDL_RenderCopy(impl_->renderer, impl_->layer, &rr, &rr);
}

void SdlVideo::beginFrame(Color clear, const std::vector<PixelRect>* parts) {
  // Deleting here, before anything is drawn, means that no queued draw of this frame can still
  // need the copy.
  std::erase_if(impl_->runtimeTextures, [](auto& r) {
    if (!r.tracked || !r.picture.expired()) return false;
    SDL_DestroyTexture(r.copy);
    return true;
  });
  ++impl_->frame;
  // The last frame's requests become the ones to compare with. One swap per frame is what makes
  // seen() mean two frames running.
  std::swap(impl_->seenBefore, impl_->seenNow);
  impl_->seenNow.clear();
  impl_->approximated = false;
  impl_->clear = toSdl(clear);
  impl_->parts.clear();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  // With parts nothing is cleared here, as the pixels between them must survive; beginPart clears
  // each one. The list is kept for endFrame, which shows just those rectangles.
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
  SDL_RenderSetClipRect(impl_->renderer, &c);
  if (!clear) return;
  SDL_SetRenderDrawColor(impl_->renderer, impl_->clear.r, impl_->clear.g, impl_->clear.b, 255);
  // Blending is off so that the fill overwrites the old pixels, and on again afterwards because
  // the other draw calls count on it.
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(impl_->renderer, &c);  // a clear would ignore the clip
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void SdlVideo::drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) {
  // The size the whole picture would have on screen, not just the part shown: a quad 50 pixels
  // wide showing coordinates 0.25 to 0.5 asks for a picture 200 wide. Sizes under half a pixel are
  // skipped.
  float w = dist(q.p[0], q.p[1]) / std::max(0.01f, std::fabs(uv1.x - uv0.x));
  float h = dist(q.p[0], q.p[3]) / std::max(0.01f, std::fabs(uv1.y - uv0.y));
  if (w < 0.5f || h < 0.5f) return;
  Quad box;
  // Turned or mirrored pictures are laid out so once, and then drawn upright.
  if (impl_->software && (!upright(q) || uv1.x < uv0.x || uv1.y < uv0.y))
    if (SDL_Texture* t = impl_->turned(file, q, uv0, uv1, false, box, tint)) return impl_->geometry(t, box, {0, 0}, {1, 1}, tint);
  // A copy, since picture() turns the tint white when the colour is already in the pixels.
  Color shade = tint;
  SDL_Texture* t = impl_->picture(file, w, h, false, shade);
  if (!t) {  // a missing picture shows as a plain box, never a crash
    drawRect(q, Color{0.85f, 0.33f, 0.31f, 0.6f * tint.a});
    return;
  }
  impl_->geometry(t, q, uv0, uv1, shade);
}

// Draws the picture's shape in one colour. The stored texture is white with the picture's alpha,
// so the colour can be multiplied in, or baked on the software renderer.
void SdlVideo::drawSilhouette(const std::string& file, const Quad& q, Color color) {
  float w = dist(q.p[0], q.p[1]), h = dist(q.p[0], q.p[3]);
  if (w < 0.5f || h < 0.5f) return;
  Quad box;
  if (impl_->software && !upright(q))
    if (SDL_Texture* t = impl_->turned(file, q, {0, 0}, {1, 1}, true, box, color)) return impl_->geometry(t, box, {0, 0}, {1, 1}, color);
  if (SDL_Texture* t = impl_->picture(file, w, h, true, color)) impl_->geometry(t, q, {0, 0}, {1, 1}, color);
}

void SdlVideo::drawTexture(Texture& tex, const Quad& q, Color tint) {
  // A handle made by another SdlVideo belongs to that one's renderer and cannot be drawn here, so
  // it counts as none and a new copy is made.
  auto* t = tex.backendOwner == impl_.get() ? static_cast<SDL_Texture*>(tex.backendHandle) : nullptr;
  int W = tex.width(), H = tex.height();
  bool fresh = false;
  if (!t) {
    t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    tex.backendHandle = t;
    tex.backendOwner = impl_.get();
    tex.backendVersion = 0;
    // A picture that no shared pointer holds gives an empty weak pointer at once. `tracked`
    // records this, or beginFrame would take it for dead and free a copy still in use.
    std::weak_ptr<Texture> w = tex.weak_from_this();
    impl_->runtimeTextures.push_back({w, !w.expired(), t});
    fresh = true;
  }
  if (tex.backendVersion != tex.version()) {
    TexRect r = tex.takeChanged();
    // A new copy has no content yet, so the whole picture is sent whatever the change list says.
    // Taking the list first still empties it.
    if (fresh) r = {0, 0, W, H};
    if (!r.empty()) {
      // Rows are stored from the bottom row up; the texture wants the top first.
      int rw = r.x1 - r.x0, rh = r.y1 - r.y0;
      std::vector<Rgba8> rows(size_t(rw) * size_t(rh));
      const auto& px = tex.getPixels();
      // Turns the rows over while packing them. In a picture 100 high with rows 10 to 19 changed,
      // row 19 goes first and the block lands at 100 - 20 = 80 from the top.
      for (int y = r.y0; y < r.y1; ++y)
        std::copy_n(&px[size_t(y) * size_t(W) + size_t(r.x0)], rw, &rows[size_t(r.y1 - 1 - y) * size_t(rw)]);
      SDL_Rect dst{r.x0, H - r.y1, rw, rh};
      SDL_UpdateTexture(t, &dst, rows.data(), rw * 4);
    }
    tex.backendVersion = tex.version();
  }
  impl_->geometry(t, q, {0, 0}, {1, 1}, tint);
}

void SdlVideo::drawText(const std::string& text, const TextStyle& st, const Quad& box, Color color) {
  if (text.empty()) return;
  // Started by the first text, so that a window's opening does not wait for SDL_ttf to load.
  if (impl_->ttf < 0) impl_->ttf = TTF_Init() == 0;
  if (!impl_->ttf) return;
  int px = int(std::lround(st.pixelSize));
  if (px < 4) return;
  float W = dist(box.p[0], box.p[1]), H = dist(box.p[0], box.p[3]);
  int wrapW = st.wrap ? std::max(1, int(W)) : 0;
  std::string look = std::string(st.bold ? "b" : "r") + (st.wrap ? "w" : "n") + std::to_string(st.align) + "|" + text;
  std::string key = std::to_string(px) + "/" + std::to_string(wrapW) + look;
  float scale = 1;
  auto it = impl_->texts.find(key);
  if (it == impl_->texts.end()) {
    // While the text grows or shrinks, the last rendering of it serves, scaled.
    bool still = impl_->seen(mix(std::hash<std::string>()(key), uint64_t(std::lround(st.pixelSize * 16))));
    auto last = impl_->lastTextKey.find(look);
    auto prev = last == impl_->lastTextKey.end() ? impl_->texts.end() : impl_->texts.find(last->second);
    if (!still && prev != impl_->texts.end() && prev->second.px * 2 >= px && prev->second.px <= px * 2) {
      it = prev;
      scale = float(px) / float(prev->second.px);
      impl_->approximated = true;
    }
  }
  if (it == impl_->texts.end()) {
    // Laid out once: the disk cache keeps it for the next launch.
    uint64_t kept = impl_->textKey(key, st.bold);
    int tw = 0, th = 0;
    SDL_Texture* t = impl_->keptText(kept, tw, th);
    if (!t) {
      SDL_Surface* s = impl_->software ? nullptr : impl_->disk.loadKeyed(kept);
      if (!s) {
        TTF_Font* f = impl_->font(px, st.bold);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, st.align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                                : st.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        s = wrapW > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW))
                      : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        impl_->disk.storeKeyed(kept, s);
      }
      t = impl_->makeTexture(s);
      tw = s->w;
      th = s->h;
      SDL_FreeSurface(s);
    }
    if (!t) return;
    impl_->textLru.push_front(key);
    it = impl_->texts.emplace(key, Impl::TextEntry{t, tw, th, px, impl_->textLru.begin()}).first;
    impl_->lastTextKey[look] = key;
    while (impl_->texts.size() > 400) {
      auto& oldest = impl_->textLru.back();
      auto old = impl_->texts.find(oldest);
      if (old != impl_->texts.end()) {
        SDL_DestroyTexture(old->second.tex);
        impl_->texts.erase(old);
      }
      impl_->textLru.pop_back();
    }
  } else {
    impl_->textLru.splice(impl_->textLru.begin(), impl_->textLru, it->second.lru);
  }
  auto& e = it->second;
  float ew = float(e.w) * scale, eh = float(e.h) * scale;
  Vec2 ex = (box.p[1] - box.p[0]) * (1 / std::max(W, 0.001f));
  Vec2 ey = (box.p[3] - box.p[0]) * (1 / std::max(H, 0.001f));
  float x0 = st.align < 0 ? 0 : st.align > 0 ? W - ew : (W - ew) / 2;
  float y0 = st.valign < 0 ? 0 : st.valign > 0 ? H - eh : (H - eh) / 2;
  Vec2 o = box.p[0] + ex * x0 + ey * y0;
  Quad q{{o, o + ex * ew, o + ex * ew + ey * eh, o + ey * eh}};
  impl_->geometry(e.tex, q, {0, 0}, {1, 1}, color);
}

void SdlVideo::drawRect(const Quad& q, Color color) {
  if (impl_->software && upright(q)) {
    // Straight to a fill: an opaque one needs no blending at all.
    SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    // Takes minimum and absolute size, because a mirrored quad has its first corner on the right
    // or at the bottom.
    SDL_FRect r{std::min(q.p[0].x, q.p[1].x), std::min(q.p[0].y, q.p[3].y), std::fabs(q.p[1].x - q.p[0].x),
                std::fabs(q.p[3].y - q.p[0].y)};
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(impl_->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(impl_->renderer, &r);
    // Restores the mode that geometry() relies on for quads without a texture.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  impl_->geometry(nullptr, q, {0, 0}, {1, 1}, color);
}

// Draws each segment as a thin quad. Writing the condition as k + 1 < size keeps an empty list
// from wrapping below zero, and a single point leaves just its joint.
void SdlVideo::drawPolyline(const std::vector<Vec2>& pts, float width, Color color) {
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    Vec2 a = pts[k], b = pts[k + 1];
    Vec2 d = b - a;
    float L = d.length();
    if (L < 0.01f) continue;
    // The segment's normal, half the line width long. From (0, 0) to (10, 0) with width 4 it is
    // (0, 2), so the quad runs from y = -2 to 2.
    Vec2 n{-d.y / L * width / 2, d.x / L * width / 2};
    drawRect(Quad{{a + n, b + n, b - n, a - n}}, color);
  }
  // Round-ish joints.
  float r = width / 2;
  for (auto& p : pts) drawRect(Quad{{{p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}}}, color);
}

// Three ways out: offscreen there is nothing to show, a partial software frame copies only its
// rectangles to the screen, and other frames are presented whole.
void SdlVideo::endFrame() {
  if (impl_->target) {
    SDL_RenderFlush(impl_->renderer);  // draw now: the queue would only grow
  } else if (impl_->software && impl_->partial) {
    // SDL queues draw calls, so they have to reach the window surface before its rectangles are
    // shown. A frame with no parts leaves the screen alone.
    SDL_RenderFlush(impl_->renderer);
    if (!impl_->parts.empty()) SDL_UpdateWindowSurfaceRects(impl_->window, impl_->parts.data(), int(impl_->parts.size()));
  } else {
    SDL_RenderPresent(impl_->renderer);
  }
}

// Fills the buffer with rows from the top down, four bytes a pixel and no padding, so 2 x 2 pixels
// give 16 bytes. The clip is lifted and stays lifted, so a part begun earlier has to be begun
// again before more drawing.
bool SdlVideo::readPixels(std::vector<uint8_t>& rgba) {
  Vec2 s = outputSize();
  int w = int(s.x), h = int(s.y);
  rgba.assign(size_t(w) * size_t(h) * 4, 0);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  return SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool SdlVideo::savePNG(const std::string& file) {
  Vec2 s = outputSize();
  std::vector<uint8_t> px;
  SDL_Surface* surf = nullptr;
  // Each step runs only if the one before worked. The surface borrows the memory of `px` without
  // copying, so it is freed while that vector is still alive.
  bool ok = readPixels(px) &&
            (surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), int(s.x), int(s.y), 32, int(s.x) * 4,
                                                       SDL_PIXELFORMAT_RGBA32)) != nullptr &&
            IMG_SavePNG(surf, file.c_str()) == 0;
  if (!ok) logError(std::string("cannot write the screenshot: ") + SDL_GetError(), LogCategory::Video);
  if (surf) SDL_FreeSurface(surf);
  return ok;
}

// Counts textures, not files: a picture held at two sizes, with a silhouette, counts three.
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

void SdlVideo::setIcon(const std::string& file) {
  if (impl_->target) return;
  SDL_RWops* rw = openFile(file);
  // The 1 makes SDL_image close the stream, whether or not the image loads.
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
  // Returns early when nothing would change, and offscreen, where fullscreen() always says false.
  if (impl_->target || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logWarn(std::string("cannot change to ") + (on ? "fullscreen: " : "a window: ") + SDL_GetError(), LogCategory::Video);
}

bool SdlVideo::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one shared with plain fullscreen, so the
  // whole value is compared instead of testing for nonzero.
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
