#pragma once
// What draws: sprites, UI images with fill, texts, lines, the camera and the
// UI canvas; the view that maps world points to the screen; and the small
// interface a rendering backend implements.
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace bank {

// World units: the camera shows 2 * size units vertically. The user
// interface lives on a 1920 x 1080 reference canvas.
constexpr float kCanvasHeight = 1080.0f;
constexpr float kCanvasWidth = 1920.0f;
constexpr float kMinAspect = 16.0f / 9.0f;
constexpr float kMaxAspect = 19.5f / 9.0f;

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

// Screen geometry: the letterboxed viewport inside the output and the
// conversions between world and screen points (screen origin bottom left).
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

 private:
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

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual Vec2 outputSize() = 0;
  virtual void beginFrame(Color clear) = 0;
  // uv: the part of the picture to draw, (0,0) top left to (1,1) bottom right.
  virtual void drawPicture(const std::string& file, const Quad& q, Vec2 uv0, Vec2 uv1, Color tint) = 0;
  // The picture's shape in one colour (the highlight glow).
  virtual void drawSilhouette(const std::string& file, const Quad& q, Color color) = 0;
  virtual void drawTexture(Texture& tex, const Quad& q, Color tint) = 0;
  virtual void drawText(const std::string& text, const TextStyle& style, const Quad& box, Color color) = 0;
  virtual void drawRect(const Quad& q, Color color) = 0;
  virtual void drawPolyline(const std::vector<Vec2>& pts, float width, Color color) = 0;
  virtual void endFrame() = 0;
  virtual bool savePNG(const std::string& file) = 0;
};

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
