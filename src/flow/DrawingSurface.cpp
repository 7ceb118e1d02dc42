/*
 * Lets a finger paint into the texture of a sprite. Each frame update turns a held pointer into a
 * world point and, over the pad, passes it to current_brush; PenBrush maps it to a pixel, stamps
 * it or joins it to the last point in cur_colors, and uploads the result. cur_colors is a working
 * copy of the texture, current while synced_ equals the texture's version. Pens and the last pad
 * are looked up per family, hooks per family and scene.
 */
#include "flow/DrawingSurface.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/DataCheck.h"
#include "platform/Log.h"

namespace bank {

namespace {

// Built on first use, so a DrawingHook at namespace scope can register whatever the initialisation
// order, and the map is destroyed after such hooks.
std::map<std::pair<DrawFamily, std::string>, std::function<void()>>& hooks() {
  static std::map<std::pair<DrawFamily, std::string>, std::function<void()>> m;
  return m;
}

// 0.5 becomes 127.5 and rounds to 128 in the default rounding mode, which takes ties to the even
// number.
uint8_t channel8(float v) {
  v = v > 0 ? (v < 1 ? v : 1) : 0;  // NaN goes to 0
  return uint8_t(std::nearbyint(v * 255.0f));
}

}  // namespace

DrawingHook::DrawingHook(DrawFamily family, const char* scene, std::function<void()> fn)
    : family_(family), scene_(scene) {
  auto key = std::make_pair(family, scene_);
  if (hooks().count(key)) logError(std::string("drawing hook of ") + scene + " registered twice");
  // After a double registration is logged, the later function replaces the earlier one.
  hooks()[key] = std::move(fn);
}

DrawingHook::~DrawingHook() { hooks().erase(std::make_pair(family_, scene_)); }

void DrawingHook::run(DrawFamily family) {
  auto it = hooks().find(std::make_pair(family, engine().sceneName()));
  if (it != hooks().end() && it->second) it->second();
}

namespace {
// A new run starts with the first pens again.
const bool pensReset = (registerClassSlot([] {
                          DrawingSurface::pen(DrawFamily::Manager) = {};
                          DrawingSurface::pen(DrawFamily::Client) = {};
                        }),
                        true);

}  // namespace

void Codec<DrawFamily>::load(DrawFamily& v, const json& j, LoadContext& c, const std::string& p) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "manager") v = DrawFamily::Manager;
  else if (s == "client") v = DrawFamily::Client;
  else c.error(p, "expected \"manager\" or \"client\"");
}

Rgba8 toRgba8(Color c) { return Rgba8{channel8(c.r), channel8(c.g), channel8(c.b), channel8(c.a)}; }

// An index outside the list, or one whose entry is empty, leaves every marker hidden.
void showOnlyMarker(const std::vector<Obj>& markers, int k) {
  for (auto& m : markers)
    if (m) m->setActive(false);
  if (k >= 0 && k < int(markers.size()) && markers[size_t(k)]) markers[size_t(k)]->setActive(true);
}

// ---- creation ----

void DrawingSurface::awake() {
  last(family) = this;
  SetPenBrush();
  drawable_sprite = gameObject()->get<SpriteRenderer>();
  if (!drawable_sprite) {
    logError("drawing surface " + gameObject()->path() + " has no sprite renderer");
    return;
  }
  if (!drawable_sprite->texture) {
    // At pixelsPerUnit 0.5 a sprite of 400 by 200 units gets 200 by 100 pixels; fractions are cut,
    // and a side is at least 1.
    int w = int(drawable_sprite->size.x * pixelsPerUnit), h = int(drawable_sprite->size.y * pixelsPerUnit);
    drawable_sprite->texture = std::make_shared<Texture>(w > 0 ? w : 1, h > 0 ? h : 1);
  }
  drawable_texture = drawable_sprite->texture;
  width_ = drawable_texture->width();
  height_ = drawable_texture->height();
  clean_colour = toRgba8(Reset_Colour);
  cur_colors.clear();
  synced_ = 0;  // read at the first stroke
  if (Reset_Canvas_On_Play) ResetCanvas();
}

// ---- every frame ----

void DrawingSurface::update() {
  if (!drawable_texture) return;
  Input& in = engine().input();
  bool held = in.pointerHeld();
  if (!held) {
    no_drawing_on_current_drag = false;
    // (0, 0) stands for no earlier point, so the next stroke starts with a single stamp.
    previous_drag_position = {0, 0};
  } else if (!no_drawing_on_current_drag) {
    Vec2 world = engine().view().screenToWorld(in.pointerScreen());
    // A pad the camera does not show (behind the pause panel) takes no ink.
    Camera* cam = Camera::main();
    bool shown = !cam || cam->cullingMask.has(gameObject()->layer);
    if (shown && engine().physics().overlapPoint(world, Drawing_Layers)) {
      DrawingHook::run(family);
      if (current_brush) current_brush(world);
    } else {
      // Leaving the pad breaks the line, so a return starts a new one rather than joining across
      // the gap.
      previous_drag_position = {0, 0};
      // A press that begins off the pad draws nothing until it is released, even if it slides onto
      // the pad.
      if (!mouse_was_previously_held_down) no_drawing_on_current_drag = true;
    }
  }
  // Set last, because the test above needs the previous frame's value.
  mouse_was_previously_held_down = held;
}

// ---- the pen ----

void DrawingSurface::SetPenBrush() {
  current_brush = [this](Vec2 w) { PenBrush(w); };
}

void DrawingSurface::PenBrush(Vec2 world) {
  if (!drawable_texture) return;
  const DrawingPen& pen = DrawingSurface::pen(family);
  Vec2 p = WorldToPixelCoordinates(world);
  // Must come before the marking: a later read would overwrite the marked pixels.
  syncWorkingCopy();
  const Vec2 prev = previous_drag_position;
  if (prev.x * prev.x + prev.y * prev.y < 1e-10f) MarkPixelsToColour(p, pen.width, pen.colour);
  else ColourBetween(prev, p, pen.width, pen.colour);
  ApplyMarkedPixelChanges();
  previous_drag_position = p;
}

Vec2 DrawingSurface::WorldToPixelCoordinates(Vec2 world) const {
  // The local point is already free of the pad's scale, so the pixels per
  // local unit alone map it onto the picture.
  Vec2 l = gameObject()->worldAffine().inverse().apply(world);
  // With a 200 by 100 texture on a sprite 400 wide, s is 0.5 and local (100, -40) lands on pixel
  // (150, 30). The height uses the same factor. The result may lie outside the picture; the
  // marking clips it.
  float W = float(width_), H = float(height_);
  float bounds = drawable_sprite && drawable_sprite->size.x > 0 ? drawable_sprite->size.x : 1;
  float s = W / bounds;
  float x = W / 2 + l.x * s, y = H / 2 + l.y * s;
  return {std::nearbyint(x), std::nearbyint(y)};
}

// Stamps a square of 2 * thickness + 1 pixels a side, 7 by 7 for width 3, cut off at the borders.
void DrawingSurface::MarkPixelsToColour(Vec2 centre, int thickness, Color colour) {
  int cx = int(centre.x), cy = int(centre.y);
  for (int x = cx - thickness; x <= cx + thickness; ++x) {
    if (x < 0 || x >= width_) continue;
    for (int y = cy - thickness; y <= cy + thickness; ++y) {
      if (y < 0 || y >= height_) continue;
      MarkPixelToChange(x, y, colour);
    }
  }
}

void DrawingSurface::syncWorkingCopy() {
  if (!drawable_texture || drawable_texture->version() == synced_) return;
  cur_colors = drawable_texture->getPixels();
  synced_ = drawable_texture->version();
}

void DrawingSurface::MarkPixelToChange(int x, int y, Color colour) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  if (cur_colors.empty()) syncWorkingCopy();
  size_t index = size_t(y) * size_t(width_) + size_t(x);
  if (index >= cur_colors.size()) return;
  cur_colors[index] = toRgba8(colour);
  // The far bounds are exclusive, hence the + 1.
  marked_.unite(TexRect{x, y, x + 1, y + 1});
}

// Places stamps about one pixel apart: a distance of 4 gives step 0.25 and five stamps, at 0,
// 0.25, 0.5, 0.75 and 1.
void DrawingSurface::ColourBetween(Vec2 start, Vec2 end, int width, Color colour) {
  float dx = start.x - end.x, dy = start.y - end.y;
  float distance = float(std::sqrt(double(dx * dx + dy * dy)));
  float step = 1.0f / distance;  // infinite for one point: a single stamp
  // The steps add up in floats, so the last stamp reaches `end` only when
  // they hit 1 exactly; the next frame's fill starts there anyway.
  for (float t = 0; t <= 1; t += step) {
    float k = t < 0 ? 0 : (t > 1 ? 1 : t);
    Vec2 p{start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k};
    MarkPixelsToColour(p, width, colour);
  }
}

void DrawingSurface::ApplyMarkedPixelChanges() {
  if (!drawable_texture) return;
  if (cur_colors.empty()) syncWorkingCopy();
  // The rest of cur_colors is what the texture holds already (read above).
  if (drawable_texture->version() == synced_) {
    // The texture is unchanged since the last read, so the marked rectangle is enough.
    drawable_texture->setPixels(cur_colors, marked_);
    drawable_texture->apply(marked_);
  } else {
    drawable_texture->setPixels(cur_colors);
    drawable_texture->apply();
  }
  marked_ = {};
  // Recording the version after the upload spares the next stroke a full read of the texture.
  synced_ = drawable_texture->version();
}

void DrawingSurface::ResetCanvas() {
  if (!drawable_texture) return;
  // cur_colors is left as it is: the next stroke reloads it when the texture's version differs
  // from synced_.
  drawable_texture->fill(clean_colour);
  drawable_texture->apply();
}

void DrawingSurface::checkData(const DrawingSurface& d, DataCheck& c) {
  const SceneObject& pad = *d.gameObject();
  if (!d.Drawing_Layers.has(pad.layer))
    c.fail("Drawing_Layers", "must include the layer of '" + pad.path() + "' (" + std::to_string(pad.layer) +
                                 "): a finger draws only on a pad of these layers");
  const SpriteRenderer* s = pad.get<SpriteRenderer>();
  if (!s) return;
  // The same product by which awake sizes a new texture.
  float w = s->size.x * d.pixelsPerUnit, h = s->size.y * d.pixelsPerUnit;
  if (w > float(kMaxPictureSide) || h > float(kMaxPictureSide))
    c.fail("pixelsPerUnit", "the picture drawn on would be " + std::to_string(std::lround(w)) + "x" +
                                std::to_string(std::lround(h)) +
                                " pixels (its sprite's size times pixelsPerUnit), more than " +
                                std::to_string(kMaxPictureSide) + " on a side");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(DrawingSurface) {
  t.check(&DrawingSurface::checkData)
      .field("family", &DrawingSurface::family)
      .field("Drawing_Layers", &DrawingSurface::Drawing_Layers)
      .field("Reset_Canvas_On_Play", &DrawingSurface::Reset_Canvas_On_Play)
      .field("Reset_Colour", &DrawingSurface::Reset_Colour)
      .field("pixelsPerUnit", &DrawingSurface::pixelsPerUnit, Range(0.01, 10))
      .op("ResetCanvas", &DrawingSurface::ResetCanvas)
      .op("SetPenBrush", &DrawingSurface::SetPenBrush)
      .op("mSetPenBrush", &DrawingSurface::SetPenBrush);
}

namespace {
// The names the stored scenes give the two families' pads.
const TypeAliasRegistration clientPad("Drawable", "DrawingSurface", {{"family", "client"}});
// A scene entry of type mDrawable becomes a DrawingSurface whose family is manager.
const TypeAliasRegistration managerPad("mDrawable", "DrawingSurface", {{"family", "manager"}});
}  // namespace
