#pragma once
// Buttons, text entry fields and edge anchors. A button's hit area is its
// object's image rectangle (or `size` when it has none).
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Render.h"

namespace bank {

class Button : public Component {
 public:
  Event onClick;
  bool interactable = true;
  Vec2 size{0, 0};  // hit area when the object has no image
  bool back = false;  // the Back key presses it when a finger could (Engine::pressBack)
  Color disabledTint{0.7f, 0.7f, 0.7f, 1};
  bool pressedNow = false;  // pointer down on it
  void click();  // as a completed press: runs the handlers when interactable
  bool hitRect(Vec2 corners[4]) const;
  void onDestroy() override { onClick.release(); }
};

// A one-line text entry; while focused it takes typed text from the keyboard
// (on a phone, the system keyboard).
class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  Obj textObject;  // the Text that shows the entry (optional)
  Event onEndEdit;
  Event onValueChanged;
  bool interactable = true;
  Vec2 size{400, 70};
  bool focused() const { return focused_; }
  void focus();
  void endEdit();
  void setText(const std::string& t);
  void update() override;
  bool hitRect(Vec2 corners[4]) const;
  static InputField* focusedField();
  void onDisable() override;
  void onDestroy() override {
    onEndEdit.release();
    onValueChanged.release();
    textObject.reset();
  }

 private:
  void refresh();
  bool focused_ = false;
};

// Keeps an object at its distance from an edge of the visible area: where
// the screen shows more than the 16:9 design area, the object moves out by
// that much along `edges` (x: -1 left, 1 right; y: -1 bottom, 1 top; 0
// stays; between, a part of it). A corner button stays in its corner on a
// tablet and on the widest phone. The object moves by the change, so what
// else moves it (a tween, a parent) moves it as before.
class Anchor : public Component {
 public:
  Vec2 edges{0, 0};
  void awake() override { place(); }
  void lateUpdate() override { place(); }
  // Moves it to where the current view wants it.
  void place();

 private:
  Vec2 applied_{0, 0};  // the local offset it has now
};

}  // namespace bank
