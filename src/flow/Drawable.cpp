#include "flow/Drawable.h"

namespace bank {

namespace {
// A new run starts with the first pen again.
const bool penReset = (registerClassSlot([] {
                         Drawable::Pen_Colour = {1, 0, 0, 1};
                         Drawable::Pen_Width = 3;
                       }),
                       true);
}  // namespace

void Drawable::SetPenBrush() {
  current_brush = [this](Vec2 w) { PenBrush(w); };
}

void Drawable::awake() {
  drawable = this;
  SetPenBrush();
  DrawingSurface::awake();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Drawable) {
  t.base<DrawingSurface>(&DrawingSurface::describe).op("SetPenBrush", &Drawable::SetPenBrush);
}
