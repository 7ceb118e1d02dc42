#pragma once
// What draws: sprites, UI images with fill, texts, lines, the camera and the
// UI canvas; the view that maps world points to the screen; and the small
// interface a rendering backend implements.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace bank {

// World units: the camera shows 2 * size units vertically in the 16:9
// design area. The user interface lives on a 1920 x 1080 reference canvas.
// A screen from 4:3 (a tablet) to 64:27 (the widest phones) shows the whole
// design area and more of the scene above and below or at the sides; only
// one outside that range has bars.
constexpr float kCanvasHeight = 1080.0f;
constexpr float kCanvasWidth = 1920.0f;
constexpr float kMinAspect = 4.0f / 3.0f;
constexpr float kMaxAspect = 64.0f / 27.0f;
// The widest and tallest canvas a screen shows.
constexpr float kCanvasMaxWidth = kCanvasHeight * kMaxAspect;
constexpr float kCanvasMaxHeight = kCanvasWidth / kMinAspect;

class Camera : public Component {
 public:
  float size = 10;  // half the visible height, world units
  Color background{0.56f, 0.83f, 0.96f, 1};
  LayerMask cullingMask;
  static Camera* main();  // the last enabled camera of the running objects
  void awake() override;
  void onDestroy() override;
};

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  std::shared_ptr<Texture> texture;  // a picture made at run time, drawn instead of `sprite`
  Vec2 size{1, 1};                   // local units
  Vec2 pivot{0.5f, 0.5f};
  Color color;
  int order = 0;  // sorting order
  bool flipX = false, flipY = false;
  // Without a picture it draws a plain box of its colour.
  virtual bool drawsSomething() const { return !sprite.empty() || texture || color.a > 0; }
  // Local rectangle corners: bottom-left, bottom-right, top-right, top-left.
  void localCorners(Vec2 out[4]) const;
};

class Image : public SpriteRenderer {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  Fill fill = Fill::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
  bool raycastTarget = false;  // blocks presses on what lies below
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 36;  // local units (reference pixels on the canvas)
  Color color{0.17f, 0.17f, 0.17f, 1};
  Vec2 size{400, 80};  // the box, local units
  std::string align = "center";  // left, center, right
  std::string valign = "middle";  // top, middle, bottom
  bool bold = true;
  bool wrap = true;
  int order = 0;
  void setText(const std::string& t) { text = t; }
};

// Marks the root of a screen-space user interface: it follows the camera and
// scales so that one local unit is one reference pixel; its subtree draws
// above the world in hierarchy order. A canvas inside another only gives its
// subtree a band of its own.
class Canvas : public Component {
 public:
  int order = 0;
  // Drawn and pressed whatever the camera's culling mask, like the phone's
  // own views above the game (ads, their loading cover).
  bool overlay = false;
  void awake() override { lateUpdate(); }
  void start() override { lateUpdate(); }
  void lateUpdate() override;
};

// A subtree that sorts as one: its renderers take the group's order.
class SortingGroup : public Component {
 public:
  int order = 0;
};

class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  float width = 0.15f;
  Color color{0.17f, 0.17f, 0.17f, 1};
  bool useWorldSpace = true;
  int order = 0;
  int positionCount() const { return int(points.size()); }
  void setPositionCount(int n) { points.resize(size_t(n < 0 ? 0 : n)); }
  void setPosition(int i, Vec3 p) {
    if (i >= 0 && i < int(points.size())) points[size_t(i)] = p;
  }
  Vec3 getPosition(int i) const { return i >= 0 && i < int(points.size()) ? points[size_t(i)] : Vec3{}; }
};

// Screen geometry: the viewport inside the output (all of it from 4:3 to
// 64:27, letterboxed beyond), the design area fitted inside the viewport,
// and the conversions between world and screen points (screen origin
// bottom left).
class View {
 public:
  void setOutput(float w, float h);
  float outputWidth() const { return outW_; }
  float outputHeight() const { return outH_; }
  // Viewport in output pixels, origin bottom left.
  float vpX() const { return vpX_; }
  float vpY() const { return vpY_; }
  float vpW() const { return vpW_; }
  float vpH() const { return vpH_; }
  Vec2 worldToScreen(Vec2 w) const;
  Vec2 screenToWorld(Vec2 s) const;
  float pixelsPerUnit() const;
  Vec2 cameraPos() const;
  float cameraSize() const;
  // Visible world width and height.
  Vec2 worldExtent() const;
  // Output pixels per canvas unit.
  float canvasPixels() const;
  // The visible canvas (1920 x 1080 and more, one side of it).
  Vec2 canvasExtent() const;
  // How far the visible area reaches past the design area on each side,
  // in canvas units (x at the left and right, y at the top and bottom).
  Vec2 canvasMargin() const;

 private:
  bool wide() const;  // at least 16:9: the design area fills the height
  float outW_ = 1920, outH_ = 1080;
  float vpX_ = 0, vpY_ = 0, vpW_ = 1920, vpH_ = 1080;
};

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

class Engine;
class FrameCheck;

// Keeps the frame on screen and draws a new one only when it looks
// different; a backend that keeps its pixels redraws only the changed part.
class FramePresenter {
 public:
  // True when it drew and presented a frame.
  bool present(Engine& e, RenderBackend& be);
  // The screen lost its pixels (a resize, an uncovered window): the next
  // present draws everything.
  void invalidate() { valid_ = false; }
  // Every frame drawn whole (a backend that keeps its pixels otherwise
  // redraws only the changed parts).
  void drawWhole(bool whole) { whole_ = whole; }
  // Each frame presented is checked against the same frame drawn whole.
  void checkWith(FrameCheck* check) { check_ = check; }
  const Frame& shown() const { return shown_; }  // the frame on screen
  uint64_t presents() const { return presents_; }
  uint64_t partialPresents() const { return partial_; }
  size_t layered() const { return layered_; }  // commands in the kept layer (0: none)

 private:
  Frame shown_, next_;
  bool valid_ = false;
  bool whole_ = false;
  FrameCheck* check_ = nullptr;
  uint64_t presents_ = 0, partial_ = 0;
  size_t layered_ = 0;
  size_t recentPrefix_[8] = {};  // samePrefix of the last presents
  uint64_t layerFrom_ = 0, layerPause_ = 0;  // when the layer was made; none before layerPause_
};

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

// Faults put into every frame's draw list, for tests that show a check sees
// a broken game; nothing in the game sets them.
struct FrameFaults {
  bool noGlow = false;                // the highlight glows are not drawn
  bool blankRunTimePictures = false;  // a run-time picture (a signature) draws as cleared
  bool noFill = false;                // an image draws whole whatever its fill amount
};
FrameFaults& frameFaults();

// One drawable of a frame, sorted before drawing.
struct DrawKey {
  int band = 0;  // 0 world, then canvases by order
  int order = 0;
  float depth = 0;  // larger z draws first
  int index = 0;    // hierarchy order
  bool operator<(const DrawKey& o) const;
};

// Where an object sits in the drawing order (for "topmost" queries).
DrawKey stackKeyOf(const SceneObject& obj);
// Whether a camera with `mask` draws the object: its layer is in the mask or
// it lies under an overlay canvas.
bool drawnUnder(const SceneObject& obj, LayerMask mask);

}  // namespace bank
