#pragma once
// What draws: sprites, UI images with fill, texts, lines, the camera and the
// UI canvas; the view that maps world points to the screen; and how the
// running objects become a frame (frame/Frame.h) and reach the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "frame/Frame.h"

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

class Engine;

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
