#pragma once
// The buttons beside a signature pad: marker colours, width, transparency,
// erasers and clear. They set the class-wide pen of their family and act on
// its last created surface. Scene files name the manager's settings
// `mDrawingSettings`, whose operations carry an "m" (`mSetMarkerRed`,
// `SmetTransparency`, `PartialSetEraser1`, `ResetManagerCanvas`); every
// name works on either family.
#include <vector>

#include "flow/DrawingSurface.h"

namespace bank {

class DrawingSettings : public Component {
 public:
  DrawFamily family = DrawFamily::Client;
  float Transparency = 1;
  // One marker per colour button: red, green, blue, cyan, yellow, black, grey.
  std::vector<Obj> SelectionColorPallet;

  void SetMarkerColour(Color c) { DrawingSurface::pen(family).colour = c; }
  void SetMarkerWidth(int w) { DrawingSurface::pen(family).width = w; }
  void SetMarkerWidth(float w) { SetMarkerWidth(int(w)); }
  void SetTransparency(float amount);
  void SetMarkerRed();
  void SetMarkerGreen();
  void SetMarkerBlue();
  void SetMarkerCyan();
  void SetMarkerYellow();
  void SetMarkerBlack();
  void SetMarkerGrey();
  void SetEraser();
  void PartialSetEraser();
  // Clears the family's last pad, when that pad clears on play.
  void ResetCanvas();

 private:
  void pickColour(Color rgb, int marker);
};

}  // namespace bank
