#pragma once
// The customer's pad: a drawing surface with its family's class-wide pen.
#include "flow/DrawingSurface.h"

namespace bank {

class Drawable : public DrawingSurface {
 public:
  Drawable() : DrawingSurface(DrawFamily::Client) {}

  // The pen of every surface of this family, for the whole run.
  static inline Color Pen_Colour{1, 0, 0, 1};
  static inline int Pen_Width = 3;
  static inline ClassRef<Drawable> drawable;  // the surface created last

  Brush current_brush;

  void PenBrush(Vec2 world) { paintAt(world, Pen_Width, Pen_Colour); }
  void SetPenBrush();

  void awake() override;

 protected:
  void applyBrush(Vec2 world) override {
    if (current_brush) current_brush(world);
  }
};

}  // namespace bank
