#pragma once
// What a frame draws: a list of commands in output pixels, each with the
// component and part that draws it, so that two frames can be compared and
// only what changed drawn again; the small interface a rendering backend
// implements; and the check that a frame drawn in parts has the pixels of
// the same frame drawn whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Math.h"
#include "frame/Texture.h"

namespace bank {

// Quads are in output pixels, origin top left (as backends draw), corners
// in the order top-left, top-right, bottom-right, bottom-left.
struct Quad {
  Vec2 p[4];
};

struct TextStyle {
  float pixelSize = 36;
  bool bold = true;
  bool wrap = true;
  int align = 0;   // -1 left, 0 center, 1 right
  int valign = 0;  // -1 top, 0 middle, 1 bottom
};

// A rectangle of output pixels, origin top left, x1 and y1 excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
  void unite(const PixelRect& o);
  bool intersects(const PixelRect& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
  PixelRect clippedTo(int w, int h) const;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual Vec2 outputSize() = 0;
  // A frame: the whole output, or, with `parts`, only those parts of the
  // last frame (backends that keep their pixels, see keepsPixels), each
  // begun with beginPart.
  virtual void beginFrame(Color clear, const std::vector<PixelRect>* parts = nullptr) = 0;
  // What follows draws into part `r` only, which is cleared first unless
  // something opaque is drawn over all of it (the kept layer).
  virtual void beginPart(const PixelRect& r, bool clear = true) {}
  // uv: the part of the picture to draw, (0,0) top left to (1,1) bottom right.
  // `changing` (DrawCommand::kShapeChanging, kColourChanging): what differs
  // from the frame before; a picture whose shape changes may be drawn from
  // one made at another size, one whose colour changes tinted as it is
  // drawn. Either way the pixels depend on the call alone, never on what
  // was drawn before (the kept parts of a frame then stay exact).
  virtual void drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint,
                           uint8_t changing) = 0;
  // The picture's shape in one colour (the highlight glow).
  virtual void drawSilhouette(const std::string& file, const Quad& q, Color color, uint8_t changing) = 0;
  virtual void drawTexture(Texture& tex, const Quad& q, Color tint) = 0;
  virtual void drawText(const std::string& text, const TextStyle& style, const Quad& box, Color color) = 0;
  // The pixels a text covers as drawn, which may reach out of its box (a
  // word longer than the box, more lines than it holds); empty: its box.
  // A backend that keeps its pixels must say, so that a change redraws all
  // of the text.
  virtual PixelRect textReach(const std::string& text, const TextStyle& style, const Quad& box) { return {}; }
  virtual void drawRect(const Quad& q, Color color) = 0;
  virtual void drawPolyline(const std::vector<Vec2>& pts, float width, Color color) = 0;
  virtual void endFrame() = 0;
  virtual bool savePNG(const std::string& file) = 0;
  // What the output shows, RGBA, row after row from the top; false when
  // the backend cannot tell.
  virtual bool readPixels(std::vector<uint8_t>& rgba) { return false; }
  // The same in the output's own pixel format, which two outputs of a kind
  // share (nothing converted); `colours`: the bits that hold the colour.
  virtual bool readFrame(std::vector<uint32_t>& px, uint32_t& colours) { return false; }
  // Whether what was drawn stays in place until drawn over, so that a frame
  // may redraw only the part that changed.
  virtual bool keepsPixels() const { return false; }
  // A kept layer: what lies below a small animation, drawn once and copied
  // in each frame instead of drawn again (backends that keep their pixels).
  virtual bool keepsLayers() const { return false; }
  virtual void beginLayer() {}  // what follows draws into the layer (cleared first)
  virtual void endLayer() {}
  virtual void drawLayer(const PixelRect& r) {}  // copies the layer's part r into the current part
};

// One thing a frame draws, in output pixels, with what it looks like, so
// that two frames can be compared.
struct DrawCommand {
  enum class Kind : uint8_t { Rect, Picture, Silhouette, Texture, Text, Polyline };
  // What differs from the same command of the frame before (see
  // RenderBackend::drawPicture). Once a picture stands still, its next
  // command has neither and so looks different: that frame draws it exactly.
  static constexpr uint8_t kShapeChanging = 1, kColourChanging = 2;
  Kind kind = Kind::Rect;
  uint8_t changing = 0;
  const void* source = nullptr;  // the component that draws it; null for the frame's own parts
  int sub = 0;                   // which of its parts
  Quad quad;
  Vec2 uv0{0, 0}, uv1{1, 1};
  Color color;
  const std::string* file = nullptr;  // Picture and Silhouette: a lasting path (Assets::picturePathRef)
  const std::string* text = nullptr;  // Text: valid only while the frame is drawn
  uint64_t textHash = 0;
  TextStyle style;
  Texture* texture = nullptr;
  uint64_t textureVersion = 0;
  std::vector<Vec2> points;  // Polyline
  float width = 0;
  PixelRect reach;  // Text: what it covers as drawn (RenderBackend::textReach), with its box
  bool sameLook(const DrawCommand& o) const;
  PixelRect bounds() const;
};

struct Frame {
  float width = 0, height = 0;
  std::vector<DrawCommand> commands;
  // Puts upright pictures, boxes and texts on whole pixels, as a software
  // renderer draws them anyway: a move of less than a pixel changes nothing.
  void snapToPixels();
  // Sets each command's `changing` from the same command of the frame before.
  void markChanges(const Frame& before);
};

void drawCommand(const DrawCommand& d, RenderBackend& be);
// Draws a frame; with `parts`, only what touches them, clipped to them.
// With `layered`, its first `layered` commands come from the backend's kept
// layer.
void drawFrame(const Frame& f, RenderBackend& be, const std::vector<PixelRect>* parts = nullptr, size_t layered = 0);

// What changed between two frames: nothing, some parts, or everything.
struct FrameChange {
  enum Kind { None, Parts, All } kind = All;
  std::vector<PixelRect> parts;  // apart from one another
  size_t samePrefix = 0;  // the leading commands that are alike in both
  long area() const;
};
FrameChange compareFrames(const Frame& shown, const Frame& next);

// Draws each frame a presenter shows whole on a second backend of the same
// kind and compares the two outputs pixel for pixel (--check-frames).
class FrameCheck {
 public:
  // Opens the second backend at an output size (again when the size changes).
  using Open = std::function<std::unique_ptr<RenderBackend>(Vec2 size)>;
  explicit FrameCheck(Open open) : open_(std::move(open)) {}
  // `screen` shows `shown`, just presented.
  void compare(const Frame& shown, RenderBackend& screen);
  uint64_t checked() const { return checked_; }
  uint64_t differing() const { return differing_; }
  long maxPixels() const { return maxPixels_; }  // the most pixels one frame had wrong
  // "frames: checked=N differing=D max_pixels=P"
  std::string line() const;

 private:
  Open open_;
  std::unique_ptr<RenderBackend> reference_;
  Vec2 size_{0, 0};
  std::vector<uint32_t> a_, b_;
  uint64_t checked_ = 0, differing_ = 0;
  long maxPixels_ = 0;
};

}  // namespace bank
