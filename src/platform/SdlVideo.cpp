#include "platform/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace bank {

namespace {

// No picture is rasterised larger than this on either side.
constexpr int kMaxPicturePx = 4096;

// Rasterisation sizes grow in steps of about 1.41, so a scaling tween
// reuses a few cached pictures instead of making one per frame.
int bucket(float px) {
  int b = 16;
  while (b < px && b < 4096) b = int(std::ceil(b * 1.41421356f));
  return b;
}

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

}  // namespace

struct SdlVideo::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // offscreen
  int offW = 0, offH = 0;
  bool ttfOpen = false;

  struct Natural {
    int w = 0, h = 0;
    bool ok = false;
  };
  std::unordered_map<std::string, Natural> natural;
  std::unordered_map<std::string, SDL_Texture*> pictures;  // file#w or file#w#s
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::string fontFile[2];  // regular, bold
  std::string fontData[2];  // their bytes, which every size of the font reads
  bool fontRead[2] = {false, false};
  struct TextEntry {
    SDL_Texture* tex;
    int w, h;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, TextEntry> texts;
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
    for (auto& [k, t] : pictures)
      if (t) SDL_DestroyTexture(t);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.tex);
    for (auto& r : runtimeTextures) {
      if (auto tex = r.picture.lock(); tex && tex->backendOwner == this) {
        tex->backendHandle = nullptr;
        tex->backendOwner = nullptr;
      }
      SDL_DestroyTexture(r.copy);
    }
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfOpen) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // An SVG is drawn `w` pixels wide, and never taller than the bound.
  SDL_Surface* rasterise(const std::string& file, int w) {
    bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    SDL_RWops* rw = openFile(file);
    if (!rw) return nullptr;
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, kMaxPicturePx) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
  }

  // The shape of a picture, never by decoding it at the size it declares:
  // an SVG is drawn small, a PNG read from its header.
  Natural& naturalOf(const std::string& file) {
    auto it = natural.find(file);
    if (it != natural.end()) return it->second;
    Natural n;
    bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (!svg) {
      n = pngSize(file);
      if (n.ok && (n.w > kMaxPicturePx || n.h > kMaxPicturePx)) {
        logWarn("picture " + file + " is " + std::to_string(n.w) + "x" + std::to_string(n.h) + " pixels, more than " +
                    std::to_string(kMaxPicturePx) + " on a side: not drawn",
                LogCategory::Video);
        n.ok = false;
      }
    } else if (SDL_Surface* s = rasterise(file, 256)) {  // its shape only
      n = {s->w, std::max(1, s->h), true};
      SDL_FreeSurface(s);
    }
    if (!n.ok && !svg) logWarn("cannot load picture " + file, LogCategory::Video);
    else if (!n.ok) logWarn("cannot load picture " + file + ": " + IMG_GetError(), LogCategory::Video);
    return natural[file] = n;
  }

  static Natural pngSize(const std::string& file) {
    unsigned char h[24];
    SDL_RWops* rw = openFile(file);
    if (!rw) return {};
    size_t got = SDL_RWread(rw, h, 1, sizeof h);
    SDL_RWclose(rw);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof h || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return {};
    auto be = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    uint32_t w = be(16), ht = be(20);
    if (w == 0 || ht == 0 || w > 1u << 30 || ht > 1u << 30) return {};
    return {int(w), int(ht), true};
  }

  SDL_Texture* picture(const std::string& file, float needW, float needH, bool silhouette) {
    Natural& n = naturalOf(file);
    if (!n.ok) return nullptr;
    float aspect = float(n.w) / float(std::max(1, n.h));
    int w = bucket(std::max(needW, needH * aspect));
    // No side beyond the bound, however large the picture is drawn.
    w = std::min(w, kMaxPicturePx);
    if (float(w) / aspect > float(kMaxPicturePx)) w = std::max(1, int(float(kMaxPicturePx) * aspect));
    std::string key = file + "#" + std::to_string(w) + (silhouette ? "#s" : "");
    auto it = pictures.find(key);
    if (it != pictures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = rasterise(file, w)) {
      if (silhouette) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
        if (s) {
          SDL_LockSurface(s);
          for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
          }
          SDL_UnlockSurface(s);
        }
      }
      if (s) {
        tex = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_FreeSurface(s);
      }
    }
    pictures[key] = tex;
    return tex;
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
  IMG_Init(IMG_INIT_PNG);
  return true;
}

std::unique_ptr<SdlVideo> SdlVideo::openWindow(const std::string& title, int w, int h) {
  if (!initCommon()) return nullptr;
  auto impl = std::make_unique<Impl>();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    logError(std::string("cannot open a window: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    logError(std::string("cannot create a renderer: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->ttfOpen = TTF_Init() == 0;
  SDL_StartTextInput();
  return std::unique_ptr<SdlVideo>(new SdlVideo(std::move(impl)));
}

std::unique_ptr<SdlVideo> SdlVideo::openOffscreen(int w, int h) {
  if (!initCommon()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  if (!impl->window) {
    logError(std::string("cannot open an offscreen window: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!impl->renderer) {
    logError(std::string("cannot create a renderer: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->target = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!impl->target) {
    logError(std::string("cannot create an offscreen target: ") + SDL_GetError(), LogCategory::Video);
    return nullptr;
  }
  impl->offW = w;
  impl->offH = h;
  SDL_SetRenderTarget(impl->renderer, impl->target);
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->ttfOpen = TTF_Init() == 0;
  return std::unique_ptr<SdlVideo>(new SdlVideo(std::move(impl)));
}

Vec2 SdlVideo::outputSize() {
  if (impl_->target) return {float(impl_->offW), float(impl_->offH)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {float(w), float(h)};
}

bool SdlVideo::pumpEvents(Engine& e, bool input) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  Vec2 out = outputSize();
  float sx = out.x / float(std::max(1, ww)), sy = out.y / float(std::max(1, wh));
  // Screen points for the engine: output pixels, origin bottom left.
  auto fromWindow = [&](float x, float y) { return Vec2{x * sx, out.y - y * sy}; };
  auto fromTouch = [&](float nx, float ny) { return Vec2{nx * out.x, out.y - ny * out.y}; };
  SDL_Event ev;
  bool open = true;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_KEYDOWN && isFullscreenToggle(ev.key)) {
      if (!ev.key.repeat) {
        setFullscreen(!fullscreen());
        if (onFullscreenToggled) onFullscreenToggled(fullscreen());
      }
      continue;
    }
    if (!input && ev.type != SDL_QUIT && ev.type != SDL_WINDOWEVENT) continue;
    switch (ev.type) {
      case SDL_QUIT: open = false; break;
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
          case SDLK_ESCAPE: e.input().pressKey(Key::Escape); break;
          case SDLK_TAB: e.input().pressKey(Key::Tab); break;
          case SDLK_SPACE: e.input().pressKey(Key::Space); break;
          default: break;
        }
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) e.notifyFocus(true);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) e.notifyFocus(false);
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) e.notifyPause(true);
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED) e.notifyPause(false);
        break;
      case SDL_APP_WILLENTERBACKGROUND: e.notifyPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: e.notifyPause(false); break;
      default: break;
    }
  }
  SDL_DisableScreenSaver();
  return open;
}

void SdlVideo::beginFrame(Color clear) {
  std::erase_if(impl_->runtimeTextures, [](auto& r) {
    if (!r.tracked || !r.picture.expired()) return false;
    SDL_DestroyTexture(r.copy);
    return true;
  });
  SDL_Color c = toSdl(clear);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(impl_->renderer);
}

void SdlVideo::drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) {
  float w = dist(q.p[0], q.p[1]) / std::max(0.01f, std::fabs(uv1.x - uv0.x));
  float h = dist(q.p[0], q.p[3]) / std::max(0.01f, std::fabs(uv1.y - uv0.y));
  if (w < 0.5f || h < 0.5f) return;
  SDL_Texture* t = impl_->picture(file, w, h, false);
  if (!t) {  // a missing picture shows as a plain box, never a crash
    drawRect(q, Color{0.85f, 0.33f, 0.31f, 0.6f * tint.a});
    return;
  }
  impl_->geometry(t, q, uv0, uv1, tint);
}

void SdlVideo::drawSilhouette(const std::string& file, const Quad& q, Color color) {
  float w = dist(q.p[0], q.p[1]), h = dist(q.p[0], q.p[3]);
  if (w < 0.5f || h < 0.5f) return;
  if (SDL_Texture* t = impl_->picture(file, w, h, true)) impl_->geometry(t, q, {0, 0}, {1, 1}, color);
}

void SdlVideo::drawTexture(Texture& tex, const Quad& q, Color tint) {
  auto* t = tex.backendOwner == impl_.get() ? static_cast<SDL_Texture*>(tex.backendHandle) : nullptr;
  if (!t) {
    t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, tex.width(),
                          tex.height());
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    tex.backendHandle = t;
    tex.backendOwner = impl_.get();
    tex.backendVersion = 0;
    std::weak_ptr<Texture> w = tex.weak_from_this();
    impl_->runtimeTextures.push_back({w, !w.expired(), t});
  }
  if (tex.backendVersion != tex.version()) {
    // Rows are stored from the bottom row up; the texture wants the top first.
    std::vector<Rgba8> flipped(tex.getPixels().size());
    int W = tex.width(), H = tex.height();
    for (int y = 0; y < H; ++y)
      std::copy_n(&tex.getPixels()[size_t(y) * size_t(W)], W, &flipped[size_t(H - 1 - y) * size_t(W)]);
    SDL_UpdateTexture(t, nullptr, flipped.data(), W * 4);
    tex.backendVersion = tex.version();
  }
  impl_->geometry(t, q, {0, 0}, {1, 1}, tint);
}

void SdlVideo::drawText(const std::string& text, const TextStyle& st, const Quad& box, Color color) {
  if (!impl_->ttfOpen || text.empty()) return;
  int px = int(std::lround(st.pixelSize));
  if (px < 4) return;
  float W = dist(box.p[0], box.p[1]), H = dist(box.p[0], box.p[3]);
  int wrapW = st.wrap ? std::max(1, int(W)) : 0;
  std::string key = std::to_string(px) + (st.bold ? "b" : "r") + std::to_string(wrapW) + "a" +
                    std::to_string(st.align) + "|" + text;
  auto it = impl_->texts.find(key);
  if (it == impl_->texts.end()) {
    TTF_Font* f = impl_->font(px, st.bold);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, st.align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                            : st.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = wrapW > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW))
                               : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(impl_->renderer, s);
    int tw = s->w, th = s->h;
    SDL_FreeSurface(s);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    impl_->textLru.push_front(key);
    it = impl_->texts.emplace(key, Impl::TextEntry{t, tw, th, impl_->textLru.begin()}).first;
    while (impl_->texts.size() > 400) {
      auto& last = impl_->textLru.back();
      auto old = impl_->texts.find(last);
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
  Vec2 ex = (box.p[1] - box.p[0]) * (1 / std::max(W, 0.001f));
  Vec2 ey = (box.p[3] - box.p[0]) * (1 / std::max(H, 0.001f));
  float x0 = st.align < 0 ? 0 : st.align > 0 ? W - float(e.w) : (W - float(e.w)) / 2;
  float y0 = st.valign < 0 ? 0 : st.valign > 0 ? H - float(e.h) : (H - float(e.h)) / 2;
  Vec2 o = box.p[0] + ex * x0 + ey * y0;
  Quad q{{o, o + ex * float(e.w), o + ex * float(e.w) + ey * float(e.h), o + ey * float(e.h)}};
  impl_->geometry(e.tex, q, {0, 0}, {1, 1}, color);
}

void SdlVideo::drawRect(const Quad& q, Color color) { impl_->geometry(nullptr, q, {0, 0}, {1, 1}, color); }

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
  if (!impl_->target) SDL_RenderPresent(impl_->renderer);
}

bool SdlVideo::savePNG(const std::string& file) {
  Vec2 s = outputSize();
  int w = int(s.x), h = int(s.y);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return false;
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels, surf->pitch) == 0;
  ok = ok && IMG_SavePNG(surf, file.c_str()) == 0;
  if (!ok) logError(std::string("cannot write the screenshot: ") + SDL_GetError(), LogCategory::Video);
  SDL_FreeSurface(surf);
  return ok;
}

size_t SdlVideo::cachedPictures() const { return impl_->pictures.size(); }

void SdlVideo::setTitle(const std::string& title) {
  if (!impl_->target) SDL_SetWindowTitle(impl_->window, title.c_str());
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
  }
}

}  // namespace bank
