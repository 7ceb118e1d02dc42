/*
 * Gives buttons and text fields their hit areas and events, and keeps anchored objects at the
 * screen edge. At most one InputField is the focused one, held in g_focused: focus ends the former
 * field, endEdit and onDisable clear it, and update reads the keyboard only while its field has
 * focus. Changes of text go through refresh to the label before onValueChanged runs.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace bank {

namespace {
InputField* g_focused = nullptr;

// Writes the corners in world space. A positive width in `size` wins over the image; {400, 70}
// spans (-200, -35) to (200, 35) before the object's transform.
bool rectOf(const SceneObject& o, Vec2 size, Vec2 corners[4]) {
  Vec2 c[4];
  if (auto* im = o.get<SpriteRenderer>(); im && size.x <= 0) {
    im->localCorners(c);
  } else {
    if (size.x <= 0 || size.y <= 0) return false;
    c[0] = {-size.x / 2, -size.y / 2};
    c[1] = {size.x / 2, -size.y / 2};
    c[2] = {size.x / 2, size.y / 2};
    c[3] = {-size.x / 2, size.y / 2};
  }
  for (int k = 0; k < 4; ++k) corners[k] = o.worldAffine().apply(c[k]);
  return true;
}
}  // namespace

// Converts the margin to world units, then to the parent's scale: 1 world unit under a parent
// scaled by 2 is 0.5 local. A scale near zero gives no offset rather than a division by zero.
void Anchor::place() {
  SceneObject* o = gameObject();
  if (!o) return;
  const View& v = engine().view();
  Vec2 m = v.canvasMargin();
  float unit = 2 * v.cameraSize() / kCanvasHeight;  // world units per canvas unit
  Vec2 scale = o->parent() ? o->parent()->worldScale() : Vec2{1, 1};
  auto part = [](float e) { return std::clamp(e, -1.0f, 1.0f); };
  auto local = [](float w, float s) { return std::fabs(s) > 1e-6f ? w / s : 0.0f; };
  Vec2 want{local(part(edges.x) * m.x * unit, scale.x), local(part(edges.y) * m.y * unit, scale.y)};
  if (want == applied_) return;
  Vec3 p = o->localPosition();
  o->setLocalPosition({p.x + want.x - applied_.x, p.y + want.y - applied_.y, p.z});
  applied_ = want;
}

void Button::click() {
  if (!interactable || !activeAndEnabled()) return;
  onClick.invoke();
}

bool Button::hitRect(Vec2 corners[4]) const { return rectOf(*gameObject(), size, corners); }

bool InputField::hitRect(Vec2 corners[4]) const { return rectOf(*gameObject(), size, corners); }

InputField* InputField::focusedField() { return g_focused; }

void InputField::focus() {
  if (g_focused && g_focused != this) g_focused->endEdit();
  g_focused = this;
  focused_ = true;
  refresh();
}

void InputField::endEdit() {
  if (!focused_) return;
  // Focus is cleared before the handlers run, so one that calls endEdit again returns at once.
  focused_ = false;
  if (g_focused == this) g_focused = nullptr;
  refresh();
  onEndEdit.invoke();
}

void InputField::setText(const std::string& t) {
  text = t;
  refresh();
  onValueChanged.invoke();
}

// Drops focus without raising onEndEdit.
void InputField::onDisable() {
  if (g_focused == this) g_focused = nullptr;
  focused_ = false;
}

void InputField::refresh() {
  if (!textObject) return;
  if (auto* t = textObject->get<Text>()) {
    std::string shown = text.empty() ? placeholder : text;
    if (focused_) shown = text + "|";
    t->text = shown;
  }
}

void InputField::update() {
  if (!focused_ || !interactable) return;
  Input& in = engine().input();
  bool changed = false;
  if (!in.textTyped().empty()) {
    text += in.textTyped();
    changed = true;
  }
  if (in.keyPressed(Key::Backspace) && !text.empty()) {
    // Drop one UTF-8 character.
    size_t n = text.size() - 1;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    // For "aé", bytes 61 C3 A9, the loop steps back over A9 to C3, and "a" remains.
    text.erase(n);
    changed = true;
  }
  if (changed) {
    refresh();
    onValueChanged.invoke();
  }
  if (in.keyPressed(Key::Return) || in.keyPressed(Key::Tab)) endEdit();
}

}  // namespace bank
