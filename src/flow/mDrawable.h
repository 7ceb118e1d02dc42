#pragma once
// The manager's pad: a drawing surface with its family's class-wide pen.
#include "flow/DrawingSurface.h"

namespace bank {

class mDrawable : public DrawingSurface {
 public:
  mDrawable() : DrawingSurface(DrawFamily::Manager) {}

  // The pen of every surface of this family, for the whole run.
  static inline Color Pen_Colour{1, 0, 0, 1};
  static inline int Pen_Width = 3;
  static inline ClassRef<mDrawable> mdrawable;  // the surface created last

  Brush mcurrent_brush;

  void mPenBrush(Vec2 world) { paintAt(world, Pen_Width, Pen_Colour); }
  void mSetPenBrush();

  void awake() override;

 protected:
  void applyBrush(Vec2 world) override {
    if (mcurrent_brush) mcurrent_brush(world);
  }
};

}  // namespace bank
