#pragma once
// The SDL2 backend: a resizable HiDPI window (or an offscreen target for
// screenshots), SVG pictures rasterised once per needed size, SDL_ttf text.
#include <functional>
#include <memory>
#include <string>

#include "platform/Render.h"

namespace bank {

class Engine;

// The progress-store key of the desktop window's fullscreen setting (1 on).
// Its own prefix keeps it apart from the game's keys.
constexpr const char* kFullscreenSetting = "desktop.fullscreen";

class SdlVideo : public RenderBackend {
 public:
  static std::unique_ptr<SdlVideo> openWindow(const std::string& title, int w, int h);
  static std::unique_ptr<SdlVideo> openOffscreen(int w, int h);
  ~SdlVideo() override;

  // Feeds window events to the engine; false once the window was closed.
  // Without `input`, pointer, touch and key events are dropped (a watched
  // autoplay run plays by itself).
  bool pumpEvents(Engine& e, bool input = true);
  // The fonts of Text come from this asset root, read once on first use.
  void useFonts(const std::string& assetRoot);

  // The window's title and icon (a picture file).
  void setTitle(const std::string& title);
  void setIcon(const std::string& file);
  // Borderless fullscreen at the desktop's size. On the desktop F11 and
  // Alt+Enter toggle it (pumpEvents); the game never sees those keys.
  void setFullscreen(bool on);
  bool fullscreen() const;
  std::function<void(bool on)> onFullscreenToggled;

  Vec2 outputSize() override;
  void beginFrame(Color clear) override;
  void drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) override;
  void drawSilhouette(const std::string& file, const Quad& q, Color color) override;
  void drawTexture(Texture& tex, const Quad& q, Color tint) override;
  void drawText(const std::string& text, const TextStyle& style, const Quad& box, Color color) override;
  void drawRect(const Quad& q, Color color) override;
  void drawPolyline(const std::vector<Vec2>& pts, float width, Color color) override;
  void endFrame() override;
  bool savePNG(const std::string& file) override;
  size_t cachedPictures() const;

  struct Impl;

 private:
  explicit SdlVideo(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bank
