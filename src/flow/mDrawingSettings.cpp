/*
 * Turns button presses into changes of the family's shared pen. A colour button goes through
 * pickColour, which sets the colour, restores the normal brush on the last created surface and
 * moves the selection marker. The erasers change only the pen's colour, so the marker and the
 * stored Transparency stay as they were.
 */
#include "flow/mDrawingSettings.h"

namespace bank {

// The alpha passed in is replaced by Transparency: red at a Transparency of 0.4 becomes {1, 0, 0,
// 0.4}. This also ends erasing, as the eraser's alpha is overwritten.
void mDrawingSettings::pickColour(Color rgb, int marker) {
  rgb.a = Transparency;
  mSetMarkerColour(rgb);
  if (mDrawable::mdrawable) mDrawable::mdrawable->mSetPenBrush();
  showOnlyMarker(SelectionColorPallet, marker);
}

// Stored for later colour picks and put on the current pen, so it takes effect without picking a
// colour again.
void mDrawingSettings::SmetTransparency(float amount) {
  Transparency = amount;
  mDrawable::Pen_Colour.a = amount;
}

void mDrawingSettings::mSetMarkerRed() { pickColour({1, 0, 0, 1}, 0); }
void mDrawingSettings::mSetMarkerGreen() { pickColour({0, 1, 0, 1}, 1); }
void mDrawingSettings::mSetMarkerBlue() { pickColour({0, 0, 1, 1}, 2); }
void mDrawingSettings::mSetMarkerCyan() { pickColour({0, 1, 1, 1}, 3); }
void mDrawingSettings::mSetMarkerYellow() { pickColour({1, 235.0f / 255, 4.0f / 255, 1}, 4); }
void mDrawingSettings::mSetMarkerBlack() { pickColour({0, 0, 0, 1}, 5); }
void mDrawingSettings::mSetMarkerGrey() { pickColour({0.5f, 0.5f, 0.5f, 1}, 6); }

// Channels above 1 count as 1: the eraser paints white with no cover.
void mDrawingSettings::SetEraser() { mSetMarkerColour({255, 255, 255, 0}); }
void mDrawingSettings::PartialSetEraser1() { mSetMarkerColour({255, 255, 255, 0.5f}); }

// Does nothing when there is no surface or its Reset_Canvas_On_Play is off.
void mDrawingSettings::ResetManagerCanvas() {
  if (mDrawable::mdrawable && mDrawable::mdrawable->Reset_Canvas_On_Play) mDrawable::mdrawable->ResetCanvas();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(mDrawingSettings) {
  // The cast selects the float overload of mSetMarkerWidth, which cuts off the fraction: 3.7 gives
  // width 3.
  t.field("Transparency", &mDrawingSettings::Transparency)
      .field("SelectionColorPallet", &mDrawingSettings::SelectionColorPallet)
      .op("mSetMarkerWidth", static_cast<void (mDrawingSettings::*)(float)>(&mDrawingSettings::mSetMarkerWidth))
      .op("SmetTransparency", &mDrawingSettings::SmetTransparency)
      .op("mSetMarkerRed", &mDrawingSettings::mSetMarkerRed)
      .op("mSetMarkerGreen", &mDrawingSettings::mSetMarkerGreen)
      .op("mSetMarkerBlue", &mDrawingSettings::mSetMarkerBlue)
      .op("mSetMarkerCyan", &mDrawingSettings::mSetMarkerCyan)
      .op("mSetMarkerYellow", &mDrawingSettings::mSetMarkerYellow)
      .op("mSetMarkerBlack", &mDrawingSettings::mSetMarkerBlack)
      .op("mSetMarkerGrey", &mDrawingSettings::mSetMarkerGrey)
      .op("SetEraser", &mDrawingSettings::SetEraser)
      .op("PartialSetEraser1", &mDrawingSettings::PartialSetEraser1)
      .op("ResetManagerCanvas", &mDrawingSettings::ResetManagerCanvas);
}
