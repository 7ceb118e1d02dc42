/*
 * Sets the pen through Drawable's static members, so a choice holds for every Drawable and
 * outlasts this component. The colour buttons go through pickColour(), which also moves the
 * marker; the erasers set the pen directly and leave marker and Transparency as they were.
 */
#include "flow/DrawingSettings.h"

namespace bank {

void DrawingSettings::pickColour(Color rgb, int marker) {
  // The caller's alpha is replaced: at Transparency 0.5, red {1, 0, 0, 1} becomes {1, 0, 0, 0.5}.
  rgb.a = Transparency;
  SetMarkerColour(rgb);
  if (Drawable::drawable) Drawable::drawable->SetPenBrush();
  showOnlyMarker(SelectionColorPallet, marker);
}

void DrawingSettings::SetTransparency(float amount) {
  Transparency = amount;
  Drawable::Pen_Colour.a = amount;
}

void DrawingSettings::SetMarkerRed() { pickColour({1, 0, 0, 1}, 0); }
void DrawingSettings::SetMarkerGreen() { pickColour({0, 1, 0, 1}, 1); }
void DrawingSettings::SetMarkerBlue() { pickColour({0, 0, 1, 1}, 2); }
void DrawingSettings::SetMarkerCyan() { pickColour({0, 1, 1, 1}, 3); }
void DrawingSettings::SetMarkerYellow() { pickColour({1, 235.0f / 255, 4.0f / 255, 1}, 4); }
void DrawingSettings::SetMarkerBlack() { pickColour({0, 0, 0, 1}, 5); }
void DrawingSettings::SetMarkerGrey() { pickColour({0.5f, 0.5f, 0.5f, 1}, 6); }

// Channels above 1 count as 1: the eraser paints white with no cover.
void DrawingSettings::SetEraser() { SetMarkerColour({255, 255, 255, 0}); }
// Alpha 0.5 is stored as 128 (127.5 rounded to even). Pixels are overwritten, not blended, so a
// second pass erases no further.
void DrawingSettings::PartialSetEraser() { SetMarkerColour({255, 255, 255, 0.5f}); }

// Obeys the flag that also governs the clear in awake(): with it off, this does nothing.
void DrawingSettings::ResetCilentCanvas() {
  if (Drawable::drawable && Drawable::drawable->Reset_Canvas_On_Play) Drawable::drawable->ResetCanvas();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(DrawingSettings) {
  // SetMarkerWidth is overloaded, so the cast selects the float version, which cuts 3.9 down to 3.
  t.field("Transparency", &DrawingSettings::Transparency)
      .field("SelectionColorPallet", &DrawingSettings::SelectionColorPallet)
      .op("SetMarkerWidth", static_cast<void (DrawingSettings::*)(float)>(&DrawingSettings::SetMarkerWidth))
      .op("SetTransparency", &DrawingSettings::SetTransparency)
      .op("SetMarkerRed", &DrawingSettings::SetMarkerRed)
      .op("SetMarkerGreen", &DrawingSettings::SetMarkerGreen)
      .op("SetMarkerBlue", &DrawingSettings::SetMarkerBlue)
      .op("SetMarkerCyan", &DrawingSettings::SetMarkerCyan)
      .op("SetMarkerYellow", &DrawingSettings::SetMarkerYellow)
      .op("SetMarkerBlack", &DrawingSettings::SetMarkerBlack)
      .op("SetMarkerGrey", &DrawingSettings::SetMarkerGrey)
      .op("SetEraser", &DrawingSettings::SetEraser)
      .op("PartialSetEraser", &DrawingSettings::PartialSetEraser)
      .op("ResetCilentCanvas", &DrawingSettings::ResetCilentCanvas);
}
