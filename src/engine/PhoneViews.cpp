/*
 * Builds overlay views from engine objects: a canvas as the root, children that take their
 * parent's layer, and one picture or text component put on such an object.
 */
#include "engine/PhoneViews.h"

#include "engine/Engine.h"

namespace bank {

SceneObject* phoneCanvas(Obj& canvas, const std::string& name, int order) {
  // A canvas still alive comes back as it is; `name` and `order` count only when one is made.
  if (canvas && canvas->alive()) return canvas.get();
  canvas = engine().createObject(name);
  int layer = engine().assets().layer("Ads");
  canvas->layer = layer < 0 ? 0 : layer;
  auto* cv = canvas->add<Canvas>();
  cv->order = order;
  cv->overlay = true;
  engine().keepAcrossLoads(canvas.get());
  return canvas.get();
}

Obj phoneChild(SceneObject* parent, const std::string& name, Vec3 pos) {
  Obj o = engine().createObject(name, parent);
  o->layer = parent->layer;
  o->setLocalPosition(pos);
  return o;
}

Image* phonePicture(SceneObject& o, const std::string& pic, Vec2 size, Color fallback) {
  auto* im = o.add<Image>();
  bool has = !pic.empty() && engine().assets().pictureExists(pic);
  if (has) im->sprite.picture = pic;
  im->size = size;
  // A found picture gets the default colour; `fallback` tints only the plain box.
  im->color = has ? Color{} : fallback;
  return im;
}

Text* phoneLabel(SceneObject& o, const std::string& text, float fontSize, Vec2 box, Color color) {
  auto* t = o.add<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->size = box;
  t->color = color;
  return t;
}

}  // namespace bank
