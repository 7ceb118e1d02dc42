/*
 * Turns button presses into changes of the pen that the pads of one family share. Colour buttons
 * go through pickColour, which applies Transparency, restores the standard brush and moves the
 * marker; the erasers set the pen directly, so the marker and the stored Transparency stay as they
 * were. The registration at the end offers the operations under the customer's and the manager's
 * names.
 */
#include "flow/DrawingSettings.h"

namespace bank {

void DrawingSettings::pickColour(Color rgb, int marker) {
  // The alpha passed by the buttons is replaced, so the 1 they give has no effect.
  rgb.a = Transparency;
  SetMarkerColour(rgb);
  if (auto& pad = DrawingSurface::last(family)) pad->SetPenBrush();
  showOnlyMarker(SelectionColorPallet, marker);
}

// The amount is kept for colours picked later and also applied to the pen in use.
void DrawingSettings::SetTransparency(float amount) {
  Transparency = amount;
  DrawingSurface::pen(family).colour.a = amount;
}

// The second argument is an index into SelectionColorPallet, so the order of that list must match
// these numbers.
void DrawingSettings::SetMarkerRed() { pickColour({1, 0, 0, 1}, 0); }
void DrawingSettings::SetMarkerGreen() { pickColour({0, 1, 0, 1}, 1); }
void DrawingSettings::SetMarkerBlue() { pickColour({0, 0, 1, 1}, 2); }
void DrawingSettings::SetMarkerCyan() { pickColour({0, 1, 1, 1}, 3); }
void DrawingSettings::SetMarkerYellow() { pickColour({1, 235.0f / 255, 4.0f / 255, 1}, 4); }
void DrawingSettings::SetMarkerBlack() { pickColour({0, 0, 0, 1}, 5); }
void DrawingSettings::SetMarkerGrey() { pickColour({0.5f, 0.5f, 0.5f, 1}, 6); }

// Channels above 1 count as 1: the eraser paints white with no cover.
void DrawingSettings::SetEraser() { SetMarkerColour({255, 255, 255, 0}); }
// Painting replaces pixels rather than blending, so this leaves white with alpha 128 (0.5 * 255 =
// 127.5, rounded to even).
void DrawingSettings::PartialSetEraser() { SetMarkerColour({255, 255, 255, 0.5f}); }

void DrawingSettings::ResetCanvas() {
  auto& pad = DrawingSurface::last(family);
  if (pad && pad->Reset_Canvas_On_Play) pad->ResetCanvas();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(DrawingSettings) {
  using S = DrawingSettings;
  t.field("family", &S::family)
      .field("Transparency", &S::Transparency)
      .field("SelectionColorPallet", &S::SelectionColorPallet);
  // Each operation by the customer's name and by the manager's.
  const struct {
    const char* client;
    const char* manager;
    void (S::*fn)();
  } buttons[] = {
      {"SetMarkerRed", "mSetMarkerRed", &S::SetMarkerRed},
      {"SetMarkerGreen", "mSetMarkerGreen", &S::SetMarkerGreen},
      {"SetMarkerBlue", "mSetMarkerBlue", &S::SetMarkerBlue},
      {"SetMarkerCyan", "mSetMarkerCyan", &S::SetMarkerCyan},
      {"SetMarkerYellow", "mSetMarkerYellow", &S::SetMarkerYellow},
      {"SetMarkerBlack", "mSetMarkerBlack", &S::SetMarkerBlack},
      {"SetMarkerGrey", "mSetMarkerGrey", &S::SetMarkerGrey},
      {"SetEraser", "SetEraser", &S::SetEraser},
      {"PartialSetEraser", "PartialSetEraser1", &S::PartialSetEraser},
      {"ResetCilentCanvas", "ResetManagerCanvas", &S::ResetCanvas},
  };
  for (auto& b : buttons) {
    t.op(b.client, b.fn);
    // Names that are equal, such as SetEraser, are registered once.
    if (std::string_view(b.manager) != b.client) t.op(b.manager, b.fn);
  }
  // SetMarkerWidth is overloaded; the cast picks the float form, which drops the fraction.
  auto width = static_cast<void (S::*)(float)>(&S::SetMarkerWidth);
  t.op("SetMarkerWidth", width).op("mSetMarkerWidth", width);
  t.op("SetTransparency", &S::SetTransparency).op("SmetTransparency", &S::SetTransparency);
}

namespace {
const TypeAliasRegistration managerSettings("mDrawingSettings", "DrawingSettings", {{"family", "manager"}});
}  // namespace
