/*
 * Reads and writes an object's properties by name as plain lists of floats, so callers can blend
 * them without knowing the property. propSize() gives the length of the list, and its names and
 * counts must match the branches of readProp() and writeProp(). A new property needs all three.
 */
#include "engine/Props.h"

#include "engine/Render.h"

namespace bank {

int propSize(const std::string& p) {
  if (p == "position" || p == "scale" || p == "rotation") return 3;
  if (p == "color") return 4;
  if (p == "alpha" || p == "fill" || p == "active" || p == "rotationZ") return 1;
  return 0;
}

namespace {
// The first component found in this order wins. Reading and writing both come through here, so
// they meet the same colour.
Color* colorOf(const SceneObject& o) {
  if (auto* s = o.get<SpriteRenderer>()) return &s->color;
  if (auto* t = o.get<Text>()) return &t->color;
  if (auto* l = o.get<LineRenderer>()) return &l->color;
  return nullptr;
}
}  // namespace

void readProp(const SceneObject& o, const std::string& p, std::vector<float>& out) {
  out.clear();
  if (p == "position") {
    Vec3 v = o.localPosition();
    out = {v.x, v.y, v.z};
  } else if (p == "scale") {
    Vec3 v = o.localScale();
    out = {v.x, v.y, v.z};
  } else if (p == "rotation") {
    Vec3 v = o.localEuler();
    out = {v.x, v.y, v.z};
  } else if (p == "rotationZ") {
    out = {o.localEuler().z};
  } else if (p == "color") {
    Color* c = colorOf(o);
    // Without a coloured component the answer is opaque white, so the list still has the four
    // values propSize() promises. An unknown property leaves `out` empty.
    out = c ? std::vector<float>{c->r, c->g, c->b, c->a} : std::vector<float>{1, 1, 1, 1};
  } else if (p == "alpha") {
    Color* c = colorOf(o);
    out = {c ? c->a : 1.0f};
  } else if (p == "fill") {
    auto* im = o.get<Image>();
    out = {im ? im->fillAmount : 1.0f};
  } else if (p == "active") {
    out = {o.activeSelf() ? 1.0f : 0.0f};
  }
}

void writeProp(SceneObject& o, const std::string& p, const std::vector<float>& v) {
  if (v.empty()) return;
  // Components missing from a short list keep their current value: {5} written to position (1, 2,
  // 3) gives (5, 2, 3).
  auto at = [&](size_t k, float def) { return k < v.size() ? v[k] : def; };
  if (p == "position") {
    Vec3 c = o.localPosition();
    o.setLocalPosition({at(0, c.x), at(1, c.y), at(2, c.z)});
  } else if (p == "scale") {
    Vec3 c = o.localScale();
    o.setLocalScale({at(0, c.x), at(1, c.y), at(2, c.z)});
  } else if (p == "rotation") {
    Vec3 c = o.localEuler();
    o.setLocalEuler({at(0, c.x), at(1, c.y), at(2, c.z)});
  } else if (p == "rotationZ") {
    Vec3 c = o.localEuler();
    o.setLocalEuler({c.x, c.y, v[0]});
  } else if (p == "color") {
    if (Color* c = colorOf(o)) *c = {at(0, c->r), at(1, c->g), at(2, c->b), at(3, c->a)};
  } else if (p == "alpha") {
    if (Color* c = colorOf(o)) c->a = v[0];
  } else if (p == "fill") {
    if (auto* im = o.get<Image>()) im->fillAmount = v[0];
  } else if (p == "active") {
    // A blended value switches past the middle: 0.5 is still off, 0.51 is on.
    o.setActive(v[0] > 0.5f);
  }
}

}  // namespace bank
