#pragma once
// The buttons beside the customer's signature pad: marker colours, width,
// transparency, erasers and clear. They set the class-wide pen of the
// `Drawable` family and act on its last created surface.
#include <vector>

#include "flow/Drawable.h"

namespace bank {

class DrawingSettings : public Component {
 public:
  float Transparency = 1;
  // One marker per colour button: red, green, blue, cyan, yellow, black, grey.
  std::vector<Obj> SelectionColorPallet;

  void SetMarkerColour(Color c) { Drawable::Pen_Colour = c; }
  void SetMarkerWidth(int w) { Drawable::Pen_Width = w; }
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
  void ResetCilentCanvas();

 private:
  void pickColour(Color rgb, int marker);
};

}  // namespace bank
