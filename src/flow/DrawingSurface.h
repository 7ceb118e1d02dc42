#pragma once
// The finger-painted picture of a signature pad. The pad's sprite renderer
// draws a run-time texture; while the finger is on the drawing layers, a
// square pen stamps into a working copy of its pixels, straight lines fill
// the gap between frames, and the texture is uploaded once per frame.
//
// A pad belongs to one of two families, the manager's or the customer's
// (scene files name them `mDrawable` and `Drawable`): each family keeps its
// own pen for the whole run and runs the drawing hook that the running scene
// registered for it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bank {

enum class DrawFamily { Manager, Client };  // "manager" (mDrawable), "client" (Drawable)

template <>
struct Codec<DrawFamily> {
  static constexpr const char* kind = "family: manager or client";
  static json schema() { return json::parse(R"({"enum": ["manager", "client"]})"); }
  static void load(DrawFamily& v, const json& j, LoadContext& c, const std::string& p);
};

// A scene's reaction to drawing on a pad of one family: run every frame in
// which the finger paints there, while that scene is the running one.
class DrawingHook {
 public:
  DrawingHook(DrawFamily family, const char* scene, std::function<void()> fn);
  ~DrawingHook();
  DrawingHook(const DrawingHook&) = delete;
  DrawingHook& operator=(const DrawingHook&) = delete;
  // The running scene's hook for the family; nothing when it has none.
  static void run(DrawFamily family);

 private:
  DrawFamily family_;
  std::string scene_;
};

// 8-bit colour of a float colour: each channel clamped to 0..1, times 255,
// to the nearest integer with halves to the even one.
Rgba8 toRgba8(Color c);

// A family's pen: its colour and its width in pixels.
struct DrawingPen {
  Color colour{1, 0, 0, 1};
  int width = 3;
};

class DrawingSurface : public Component {
 public:
  using Brush = std::function<void(Vec2 world)>;

  // The pen of every surface of a family, for the whole run.
  static DrawingPen& pen(DrawFamily f) { return pens_[size_t(f)]; }
  // The surface of the family created last.
  static ClassRef<DrawingSurface>& last(DrawFamily f) { return last_[size_t(f)]; }

  DrawFamily family = DrawFamily::Client;
  Brush current_brush;
  LayerMask Drawing_Layers;
  bool Reset_Canvas_On_Play = true;
  Color Reset_Colour{0, 0, 0, 0};
  // Texture pixels per local unit, for a renderer that has no texture yet
  // (the pad picture's resolution).
  float pixelsPerUnit = 1;

  SpriteRenderer* drawable_sprite = nullptr;
  std::shared_ptr<Texture> drawable_texture;
  Vec2 previous_drag_position;
  // The colour of every pixel of the cleared picture, converted once: a
  // clear is a fill, with no picture-sized buffer to make when a pad opens.
  Rgba8 clean_colour;
  // The working copy of the texture's pixels, read when first needed.
  std::vector<Rgba8> cur_colors;
  bool mouse_was_previously_held_down = false;
  bool no_drawing_on_current_drag = false;

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints with the family's pen at a world point.
  void PenBrush(Vec2 world);
  void SetPenBrush();
  Vec2 WorldToPixelCoordinates(Vec2 world) const;
  void MarkPixelsToColour(Vec2 centre, int thickness, Color colour);
  void MarkPixelToChange(int x, int y, Color colour);
  void ColourBetween(Vec2 start, Vec2 end, int width, Color colour);
  void ApplyMarkedPixelChanges();
  void ResetCanvas();

  void awake() override;
  void update() override;

  // A finger draws only on a pad of its drawing layers, and the picture it
  // draws on (its sprite's size times pixelsPerUnit) is no larger than any
  // picture may be.
  static void checkData(const DrawingSurface& d, DataCheck& c);

 private:
  static inline std::array<DrawingPen, 2> pens_;
  static inline std::array<ClassRef<DrawingSurface>, 2> last_;
  int width_ = 0, height_ = 0;
  // Reads the texture into cur_colors unless it holds that version already.
  void syncWorkingCopy();
  // The texture version that cur_colors holds (nothing to read again), and
  // the part marked since the last apply.
  uint64_t synced_ = 0;
  TexRect marked_;
};

// Shows marker k of a colour chooser's list and hides the others.
void showOnlyMarker(const std::vector<Obj>& markers, int k);

}  // namespace bank
