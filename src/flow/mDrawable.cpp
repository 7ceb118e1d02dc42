/*
 * Registers the newest surface in mdrawable and gives it a brush that paints with the family's
 * pen.
 */
#include "flow/mDrawable.h"

namespace bank {

namespace {
// A new run starts with the first pen again.
const bool penReset = (registerClassSlot([] {
                         mDrawable::Pen_Colour = {1, 0, 0, 1};
                         mDrawable::Pen_Width = 3;
                       }),
                       true);
}  // namespace

void mDrawable::mSetPenBrush() {
  // Pen width and colour are read at each stroke, so changing them needs no new brush.
  mcurrent_brush = [this](Vec2 w) { mPenBrush(w); };
}

void mDrawable::awake() {
  mdrawable = this;
  mSetPenBrush();
  DrawingSurface::awake();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(mDrawable) {
  t.base<DrawingSurface>(&DrawingSurface::describe).op("mSetPenBrush", &mDrawable::mSetPenBrush);
}
