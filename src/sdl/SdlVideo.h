#pragma once
// The SDL2 backend: a resizable HiDPI window (or an offscreen target for
// screenshots), SVG pictures rasterised at the size they are drawn and kept
// in a disk cache, SDL_ttf text. Where the GPU driver is a software
// rasteriser, SDL's own software renderer draws, and a frame redraws only
// the part of the window that changed.
#include <functional>
#include <memory>
#include <string>

#include "frame/Frame.h"

namespace bank {

class Engine;

// What the window is doing, as its events told.
struct WindowState {
  bool minimized = false;
  bool hidden = false;
  bool focused = true;  // until told otherwise (a window manager may never say)
  bool background = false;  // the app was sent to the background (phones)
  bool covered = false;     // the page covers the game (a phone held upright)
};

class SdlVideo : public RenderBackend {
 public:
  // `renderer`: "auto" (the software renderer when the GPU driver is a
  // software rasteriser), "software", or the name of one of SDL's render
  // drivers ("opengl", "opengles2", ...). SDL_RENDER_DRIVER overrides "auto".
  static std::unique_ptr<SdlVideo> openWindow(const std::string& title, int w, int h,
                                              const std::string& renderer = "auto");
  static std::unique_ptr<SdlVideo> openOffscreen(int w, int h);
  // An offscreen output of that size that draws as this one does: the same
  // renderer, pixel format and fonts (a frame drawn whole to compare with).
  std::unique_ptr<SdlVideo> openLike(Vec2 size) const;
  ~SdlVideo() override;

  struct Events {
    bool open = true;     // false once the window was closed
    bool redraw = false;  // the window lost its pixels (resized, uncovered)
    bool input = false;   // the player pressed, moved or typed
  };
  // Feeds input to the engine and follows the window's state. Without
  // `input`, pointer, touch and key events are dropped (a watched autoplay
  // run plays by itself).
  Events pumpEvents(Engine& e, bool input = true);
  const WindowState& windowState() const;
  void setCovered(bool covered);
  // Sleeps until an event comes or `seconds` pass.
  void waitEvents(double seconds);
  // The name of the renderer drawing ("software", "opengl", ...).
  std::string rendererName() const;
  // The display's refresh rate (60 when it does not say).
  double displayHz() const;
  // The fonts of Text come from this asset root, read once on first use.
  void useFonts(const std::string& assetRoot);

  // The window's title and icon (a picture file).
  void setTitle(const std::string& title);
  // An error the player must read before the game closes: the system's
  // message box over the window, waiting for its button (nothing where no
  // one could see it, offscreen).
  void showError(const std::string& title, const std::string& text);
  void setIcon(const std::string& file);
  // Borderless fullscreen at the desktop's size. On the desktop F11 and
  // Alt+Enter toggle it (pumpEvents); the game never sees those keys.
  void setFullscreen(bool on);
  bool fullscreen() const;
  std::function<void(bool on)> onFullscreenToggled;

  Vec2 outputSize() override;
  void beginFrame(Color clear, const std::vector<PixelRect>* parts = nullptr) override;
  void beginPart(const PixelRect& r, bool clear = true) override;
  void drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint, uint8_t changing) override;
  void drawSilhouette(const std::string& file, const Quad& q, Color color, uint8_t changing) override;
  void drawTexture(Texture& tex, const Quad& q, Color tint) override;
  void drawText(const std::string& text, const TextStyle& style, const Quad& box, Color color) override;
  PixelRect textReach(const std::string& text, const TextStyle& style, const Quad& box) override;
  void drawRect(const Quad& q, Color color) override;
  void drawPolyline(const std::vector<Vec2>& pts, float width, Color color) override;
  void endFrame() override;
  bool savePNG(const std::string& file) override;
  // What the screen shows, RGBA, row after row from the top.
  bool readPixels(std::vector<uint8_t>& rgba) override;
  bool readFrame(std::vector<uint32_t>& px, uint32_t& colours) override;
  bool keepsPixels() const override;
  bool keepsLayers() const override;
  void beginLayer() override;
  void endLayer() override;
  void drawLayer(const PixelRect& r) override;
  size_t cachedPictures() const;
  size_t rasterisations() const;  // pictures rasterised (not found in the disk cache)

  struct Impl;

 private:
  explicit SdlVideo(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bank
