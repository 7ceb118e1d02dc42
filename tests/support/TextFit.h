#pragma once
// Whether the texts of a frame fit their boxes: a drawing backend that draws
// nothing, notes every text with its box and measures it in the game's font
// as the window would lay it out.
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace bank::test {

class TextFit : public RenderBackend {
 public:
  struct Drawn {
    std::string text;
    float px = 0;              // font size, output pixels
    float boxW = 0, boxH = 0;  // output pixels
    float w = 0, h = 0;        // the laid-out lines
    // The lines' height holds the font's leading above and below the
    // letters, which may stand out of the box.
    bool fits() const { return w <= boxW + 1 && h <= boxH + 0.25f * px; }
  };

  TextFit(float w, float h) : size_{w, h} { open_ = TTF_WasInit() || TTF_Init() == 0; }
  ~TextFit() override {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
  }

  // The texts of the engine's current frame.
  std::vector<Drawn> frame(Engine& e) {
    drawn_.clear();
    assetRoot_ = e.assets().root();
    e.render(*this);
    return drawn_;
  }
  // The ones that run out of their box.
  std::vector<Drawn> overflowing(Engine& e) {
    std::vector<Drawn> out;
    for (auto& d : frame(e))
      if (!d.fits()) out.push_back(d);
    return out;
  }

  Vec2 outputSize() override { return size_; }
  void beginFrame(Color, const std::vector<PixelRect>*) override {}
  void drawPicture(const std::string&, const Quad&, Vec2, Vec2, Color, uint8_t) override {}
  void drawSilhouette(const std::string&, const Quad&, Color, uint8_t) override {}
  void drawTexture(Texture&, const Quad&, Color) override {}
  void drawRect(const Quad&, Color) override {}
  void drawPolyline(const std::vector<Vec2>&, float, Color) override {}
  void endFrame() override {}
  bool savePNG(const std::string&) override { return false; }

  void drawText(const std::string& text, const TextStyle& st, const Quad& box, Color) override {
    int px = int(std::lround(st.pixelSize));
    if (!open_ || text.empty() || px < 4) return;
    auto dist = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    Drawn d{text, float(px), dist(box.p[0], box.p[1]), dist(box.p[0], box.p[3])};
    int wrapW = st.wrap ? std::max(1, int(d.boxW)) : 0;
    Vec2 laid = layout(text, px, st.bold, wrapW);
    d.w = laid.x;
    d.h = laid.y;
    drawn_.push_back(d);
  }

 private:
  TTF_Font* font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    return fonts_[key] = TTF_OpenFont((assetRoot_ + "/" + Assets::fontFile(bold)).c_str(), px);
  }
  // The size of the text's lines, wrapped as the window wraps them.
  Vec2 layout(const std::string& text, int px, bool bold, int wrapW) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapW) + "|" + text;
    if (auto it = laidOut_.find(key); it != laidOut_.end()) return it->second;
    Vec2 out{0, 0};
    if (TTF_Font* f = font(px, bold)) {
      SDL_Color white{255, 255, 255, 255};
      SDL_Surface* s = wrapW > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapW))
                                 : TTF_RenderUTF8_Blended(f, text.c_str(), white);
      if (s) {
        out = {float(s->w), float(s->h)};
        SDL_FreeSurface(s);
      }
    }
    return laidOut_[key] = out;
  }
  Vec2 size_;
  bool open_ = false;
  std::string assetRoot_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, Vec2> laidOut_;
  std::vector<Drawn> drawn_;
};

}  // namespace bank::test
