/*
 * Keeps at most one notice up: show replaces the current one and sets a deadline, and tick, fed
 * the same clock, takes it down.
 */
#include "sdk/Toast.h"

#include "engine/Engine.h"
#include "engine/PhoneViews.h"
#include "engine/UI.h"

namespace bank::sdk {

bool Toast::showing() const { return view_ && view_->alive(); }

void Toast::show(const std::string& text, double realTime, double seconds) {
  if (showing()) engine().destroyNow(view_.get());
  // Above the ads and the share sheet, as the phone's own notice is.
  Obj view = phoneChild(phoneCanvas(canvas_, "Toast", 1200), "Notice", {0, -420, 0});
  phonePicture(*view, "", {1640, 110}, Color{0.17f, 0.17f, 0.17f, 0.92f});
  Text* label = phoneLabel(*phoneChild(view.get(), "Text", {0, 0, 0}), text, 36, {1580, 96}, kPhoneCream);
  label->bold = false;
  view_ = view;
  text_ = text;
  until_ = realTime + seconds;
}

void Toast::tick(double realTime) {
  // Shown at 100 with the default 8 seconds, the notice stays until the first tick at 108 or
  // later.
  if (!showing() || realTime < until_) return;
  engine().destroy(view_.get());
  view_.reset();
  text_.clear();
}

}  // namespace bank::sdk
