#pragma once
// The buttons beside the manager's signature pad: marker colours, width,
// transparency, erasers and clear. They set the class-wide pen of the
// `mDrawable` family and act on its last created surface.
#include <vector>

#include "flow/mDrawable.h"

namespace bank {

class mDrawingSettings : public Component {
 public:
  float Transparency = 1;
  // One marker per colour button: red, green, blue, cyan, yellow, black, grey.
  std::vector<Obj> SelectionColorPallet;

  void mSetMarkerColour(Color c) { mDrawable::Pen_Colour = c; }
  void mSetMarkerWidth(int w) { mDrawable::Pen_Width = w; }
  void mSetMarkerWidth(float w) { mSetMarkerWidth(int(w)); }
  void SmetTransparency(float amount);
  void mSetMarkerRed();
  void mSetMarkerGreen();
  void mSetMarkerBlue();
  void mSetMarkerCyan();
  void mSetMarkerYellow();
  void mSetMarkerBlack();
  void mSetMarkerGrey();
  void SetEraser();
  void PartialSetEraser1();
  void ResetManagerCanvas();

 private:
  void pickColour(Color rgb, int marker);
};

}  // namespace bank
