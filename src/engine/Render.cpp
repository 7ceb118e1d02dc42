/*
 * Turns the running objects into a sorted list of draw commands and passes it to a backend.
 * Building a frame walks the hierarchy from the roots, gives each drawable a sort key, sorts, and
 * lets an emit function per kind convert it to output pixels through the view. Transitions and
 * then the bars are appended after the sorted items, so they lie on top. The view reads the main
 * camera on each conversion, so its output size must be set before anything is emitted. The
 * presenter keeps the last frame shown and compares the new one with it to skip drawing or limit
 * it to the changed parts.
 */
#include "engine/Render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

// ---- camera ----

namespace {
// Holds plain pointers in awake order and owns nothing, so each camera has to take itself out in
// onDestroy or main() would follow a dead pointer.
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

void Camera::awake() { cameras().push_back(this); }
void Camera::onDestroy() {
  auto& l = cameras();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Searches from the newest camera back. If no live camera is active and enabled, the newest live
// one is returned anyway: its position, size and background still apply, while buildFrame checks
// it again and draws no objects for it.
Camera* Camera::main() {
  auto& l = cameras();
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if ((*it)->alive() && (*it)->activeAndEnabled()) return *it;
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if ((*it)->alive()) return *it;
  return nullptr;
}

void Canvas::lateUpdate() {
  SceneObject* o = gameObject();
  // One inside another keeps its place and only sets its subtree's band.
  for (SceneObject* a = o->parent(); a; a = a->parent())
    if (a->get<Canvas>()) return;
  View& v = engine().view();
  Vec2 c = v.cameraPos();
  // World units per reference pixel: with camera size 10 this is 20 / 1080, about 0.0185, so 1080
  // local units span the design height.
  float s = 2 * v.cameraSize() / kCanvasHeight;
  o->setLocalPosition({c.x, c.y, 0});
  o->setLocalScale({s, s, 1});
}

// The pivot is a fraction of the size and lands on the local origin: size 4 x 2 with pivot (0.5,
// 0) gives x from -2 to 2 and y from 0 to 2.
void SpriteRenderer::localCorners(Vec2 out[4]) const {
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y1};
}

// ---- view ----

void View::setOutput(float w, float h) {
  // At least one pixel each way, so the aspect below never divides by zero, even for a minimised
  // window.
  outW_ = w > 1 ? w : 1;
  outH_ = h > 1 ? h : 1;
  float aspect = outW_ / outH_;
  if (aspect < kMinAspect) {  // taller than 4:3: bars above and below
    vpW_ = outW_;
    vpH_ = outW_ / kMinAspect;
  } else if (aspect > kMaxAspect) {  // wider than 64:27: bars at the sides
    vpH_ = outH_;
    vpW_ = outH_ * kMaxAspect;
  } else {
    vpW_ = outW_;
    vpH_ = outH_;
  }
  // Centres the viewport. A 1000 x 1000 output has aspect 1, so the viewport is 1000 x 750 with
  // vpY 125; at most one of the two offsets is above zero.
  vpX_ = (outW_ - vpW_) / 2;
  vpY_ = (outH_ - vpH_) / 2;
}

Vec2 View::cameraPos() const {
  Camera* c = Camera::main();
  if (!c) return {};
  Vec3 p = c->gameObject()->position();
  return {p.x, p.y};
}

float View::cameraSize() const {
  Camera* c = Camera::main();
  return c ? c->size : 10.0f;
}

// The 16:9 design area fits the viewport: its height on a wider screen, its
// width on a taller one.
bool View::wide() const { return vpW_ * kCanvasHeight >= vpH_ * kCanvasWidth; }

// On a viewport narrower than 16:9 the width sets the scale. For 1440 x 1080 and camera size 10
// that is 1440 * 1080 / (1920 * 20) = 40.5 pixels per unit, where the height alone would give 54
// and cut off the sides of the design area.
float View::pixelsPerUnit() const {
  float h = 2 * cameraSize();
  return wide() ? vpH_ / h : vpW_ * kCanvasHeight / (kCanvasWidth * h);
}

float View::canvasPixels() const { return wide() ? vpH_ / kCanvasHeight : vpW_ / kCanvasWidth; }

// The camera position maps to the viewport's centre, not the output's origin. screenToWorld is the
// exact inverse, so a change to one needs the same change in the other.
Vec2 View::worldToScreen(Vec2 w) const {
  Vec2 c = cameraPos();
  float ppu = pixelsPerUnit();
  return {vpX_ + vpW_ / 2 + (w.x - c.x) * ppu, vpY_ + vpH_ / 2 + (w.y - c.y) * ppu};
}

Vec2 View::screenToWorld(Vec2 s) const {
  Vec2 c = cameraPos();
  float ppu = pixelsPerUnit();
  return {c.x + (s.x - vpX_ - vpW_ / 2) / ppu, c.y + (s.y - vpY_ - vpH_ / 2) / ppu};
}

Vec2 View::worldExtent() const {
  float ppu = pixelsPerUnit();
  return {vpW_ / ppu, vpH_ / ppu};
}

Vec2 View::canvasExtent() const {
  float px = canvasPixels();
  return {vpW_ / px, vpH_ / px};
}

// For a 1440 x 1080 viewport a canvas unit is 0.75 pixels, the extent is 1920 x 1440 and the
// margin is (0, 180). The max keeps rounding on the fitted side from giving a small negative
// margin.
Vec2 View::canvasMargin() const {
  Vec2 c = canvasExtent();
  return {std::max(0.0f, (c.x - kCanvasWidth) / 2), std::max(0.0f, (c.y - kCanvasHeight) / 2)};
}

// ---- ordering ----

bool DrawKey::operator<(const DrawKey& o) const {
  if (band != o.band) return band < o.band;
  if (order != o.order) return order < o.order;
  if (depth != o.depth) return depth > o.depth;  // farther first
  return index < o.index;
}

namespace {

// What an object inherits from its ancestors. It is passed by value during the frame walk, so a
// canvas or group affects its own subtree and not its siblings.
struct Walk {
  int band = 0;
  bool grouped = false;
  int groupOrder = 0;
  bool overlay = false;
};

// The first drawing component found decides. `has` tells a real order of 0 apart from an object
// that draws nothing; an Image is caught by the SpriteRenderer cast because it derives from it.
int rendererOrder(const SceneObject& o, bool& has) {
  has = true;
  for (auto& c : o.components()) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) return s->order;
    if (auto* t = dynamic_cast<Text*>(c.get())) return t->order;
    if (auto* l = dynamic_cast<LineRenderer*>(c.get())) return l->order;
    if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) return p->order;
  }
  has = false;
  return 0;
}

Walk contextOf(const SceneObject& obj) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* a = &obj; a; a = a->parent()) chain.push_back(a);
  Walk w;
  // Goes from the root down, so the innermost canvas overwrites the band while the outermost group
  // keeps its order. The 1000 keeps canvases above the world's band 0 even with moderately
  // negative orders: -5 gives 995.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* cv = (*it)->get<Canvas>()) w.band = 1000 + cv->order;
    if (auto* g = (*it)->get<SortingGroup>()) {
      if (!w.grouped) {
        w.grouped = true;
        w.groupOrder = g->order;
      }
    }
  }
  return w;
}

// Counts in preorder, parent before children, and stops once `found` is set. Inactive objects are
// counted too, unlike in buildFrame, so the numbers can differ from a frame's although the
// relative order is the same.
void indexWalk(const std::vector<Obj>& list, const SceneObject* target, int& counter, int& found) {
  for (auto& o : list) {
    if (found >= 0) return;
    ++counter;
    if (o.get() == target) {
      found = counter;
      return;
    }
    indexWalk(o->children(), target, counter, found);
  }
}

}  // namespace

bool drawnUnder(const SceneObject& obj, LayerMask mask) {
  if (mask.has(obj.layer)) return true;
  for (const SceneObject* a = &obj; a; a = a->parent())
    if (auto* cv = a->get<Canvas>(); cv && cv->enabled() && cv->overlay) return true;
  return false;
}

DrawKey stackKeyOf(const SceneObject& obj) {
  Walk w = contextOf(obj);
  DrawKey k;
  k.band = w.band;
  bool has = false;
  const SceneObject* r = &obj;
  int order = rendererOrder(obj, has);
  while (!has && r->parent()) {  // a collider without a picture sorts as its parent does
    r = r->parent();
    order = rendererOrder(*r, has);
  }
  k.order = w.grouped ? w.groupOrder : order;
  // Canvas content ignores z, so within a canvas order and then hierarchy decide, as in
  // buildFrame.
  k.depth = w.band ? 0 : obj.worldZ();
  // The index stays -1 for an object not reachable from the roots, which puts it before its equals
  // in the order.
  int counter = 0, found = -1;
  if (Engine::exists()) indexWalk(engine().roots(), &obj, counter, found);
  k.index = found;
  return k;
}

namespace {

// `sub` is the renderer's own order inside a sorting group, whose members all carry the group's
// order in `key`. The pointers are borrowed and serve only while the frame is built.
struct Item {
  DrawKey key;
  int sub = 0;
  const SceneObject* obj;
  const Component* comp;
};

uint64_t hashText(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  // Unsigned bytes give the same hash whether plain char is signed or not, and the multiplication
  // wraps by definition.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

Quad quadFrom(const View& v, const Affine& w, const Vec2 local[4]) {
  // Local corners are bottom-left, bottom-right, top-right, top-left; quads
  // go top-left, top-right, bottom-right, bottom-left in output pixels.
  auto toOut = [&](Vec2 p) {
    Vec2 s = v.worldToScreen(w.apply(p));
    // World and screen points count y upwards, quads downwards: with an output 1080 high, screen y
    // 100 becomes 980. The corner order below is reversed to match.
    return Vec2{s.x, v.outputHeight() - s.y};
  };
  return Quad{{toOut(local[3]), toOut(local[2]), toOut(local[1]), toOut(local[0])}};
}

Quad screenRect(float x0, float y0, float x1, float y1) { return Quad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

// Fills a frame's command list.
struct Emit {
  std::vector<DrawCommand>& out;
  // The reference points into the vector, and the next add may move its storage, so finish filling
  // a command before adding another.
  DrawCommand& add(DrawCommand::Kind kind, const void* source, int sub, const Quad& q, Color c) {
    DrawCommand& d = out.emplace_back();
    d.kind = kind;
    d.source = source;
    d.sub = sub;
    d.quad = q;
    d.color = c;
    return d;
  }
  void rect(const void* source, int sub, const Quad& q, Color c) { add(DrawCommand::Kind::Rect, source, sub, q, c); }
};

// A cleared picture of that size (FrameFaults::blankRunTimePictures).
Texture& blankLike(const Texture& t) {
  // One blank is kept per size until the program ends, so its address stays valid and the same
  // from frame to frame.
  static std::map<std::pair<int, int>, std::shared_ptr<Texture>> blanks;
  auto& b = blanks[{t.width(), t.height()}];
  if (!b) b = std::make_shared<Texture>(t.width(), t.height());
  return *b;
}

// Emits up to two commands for one sprite: the glow, then the picture or box over it. Fill cuts
// the quad and the picture coordinates by the same share, so the picture is cropped and not
// squeezed.
void emitSprite(Emit& em, const View& v, const SceneObject& o, const SpriteRenderer& s) {
  Vec2 c[4];
  s.localCorners(c);
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (s.flipX) std::swap(uv0.x, uv1.x);
  if (s.flipY) std::swap(uv0.y, uv1.y);
  const FrameFaults& faults = frameFaults();
  if (auto* im = dynamic_cast<const Image*>(&s); im && im->fill != Image::Fill::None && !faults.noFill) {
    float f = std::clamp(im->fillAmount, 0.0f, 1.0f);
    // An empty fill leaves before the outline too, so no glow remains around nothing.
    if (f <= 0) return;
    // Radial is drawn as a horizontal fill.
    if (im->fill == Image::Fill::Horizontal || im->fill == Image::Fill::Radial) {
      float w = c[1].x - c[0].x;
      if (im->fillOrigin == 0) {
        // A width of 200 filled to 0.25 moves the right edge to 50 past the left one and uv1.x to
        // 0.25. With flipX the coordinates run from 1 to 0, and the same formula gives 0.75.
        c[1].x = c[2].x = c[0].x + w * f;
        uv1.x = uv0.x + (uv1.x - uv0.x) * f;
      } else {
        c[0].x = c[3].x = c[1].x - w * f;
        uv0.x = uv1.x - (uv1.x - uv0.x) * f;
      }
    } else {
      float h = c[2].y - c[1].y;
      if (im->fillOrigin == 0) {
        c[2].y = c[3].y = c[0].y + h * f;
        // Picture coordinates run from the top down, so keeping the bottom quarter moves the top
        // coordinate uv0.y from 0 to 0.75.
        uv0.y = uv1.y - (uv1.y - uv0.y) * f;
      } else {
        c[0].y = c[1].y = c[3].y - h * f;
        uv1.y = uv0.y + (uv1.y - uv0.y) * f;
      }
    }
  }
  Quad q = quadFrom(v, o.worldAffine(), c);
  if (auto* ol = o.get<Outline>(); ol && ol->activeAndEnabled() && !s.sprite.empty() && !faults.noGlow) {
    Vec2 oc[4];
    // Takes the corners afresh, so the glow surrounds the whole sprite even when the fill has
    // cropped the picture.
    s.localCorners(oc);
    float gw = ol->width;
    Vec2 sc = o.worldScale();
    // Divides by the object's scale so the glow has the same width in the world whatever the
    // scale: width 0.1 at scale 0.5 is 0.2 local units. The lower bound avoids dividing by zero on
    // a flattened object.
    float gx = gw / std::max(0.001f, std::fabs(sc.x)), gy = gw / std::max(0.001f, std::fabs(sc.y));
    oc[0] = oc[0] + Vec2{-gx, -gy};
    oc[1] = oc[1] + Vec2{gx, -gy};
    oc[2] = oc[2] + Vec2{gx, gy};
    oc[3] = oc[3] + Vec2{-gx, gy};
    Color glow = ol->color;
    // The factor swings between 0.3 and 1 about once a second. It follows real time, so a pulsing
    // outline keeps changing the frame.
    if (ol->pulse) glow.a *= 0.65f + 0.35f * std::sin(float(engine().realTime()) * 6.0f);
    em.add(DrawCommand::Kind::Silhouette, &s, 1, quadFrom(v, o.worldAffine(), oc), glow).file =
        &engine().assets().picturePathRef(s.sprite.picture);
  }
  if (s.texture) {
    DrawCommand& d = em.add(DrawCommand::Kind::Texture, &s, 0, q, s.color);
    d.texture = s.texture.get();
    if (faults.blankRunTimePictures) d.texture = &blankLike(*s.texture);
    // Read from the texture the command really uses, after a possible swap for the blank.
    d.textureVersion = d.texture->version();
  } else if (!s.sprite.empty()) {
    DrawCommand& d = em.add(DrawCommand::Kind::Picture, &s, 0, q, s.color);
    d.file = &engine().assets().picturePathRef(s.sprite.picture);
    d.uv0 = uv0;
    d.uv1 = uv1;
  } else if (s.color.a > 0) {
    em.rect(&s, 0, q, s.color);
  }
}

void emitText(Emit& em, const View& v, const SceneObject& o, const Text& t) {
  if (t.text.empty()) return;
  Vec2 c[4] = {{-t.size.x / 2, -t.size.y / 2}, {t.size.x / 2, -t.size.y / 2}, {t.size.x / 2, t.size.y / 2},
               {-t.size.x / 2, t.size.y / 2}};
  DrawCommand& d = em.add(DrawCommand::Kind::Text, &t, 0, quadFrom(v, o.worldAffine(), c), t.color);
  // Output pixels per local unit. On a canvas at 1920 x 1080 with camera size 10 this is 54 * 20 /
  // 1080 = 1, so font size 36 gives 36 pixels.
  float unitPx = std::fabs(o.worldAffine().scaleY()) * v.pixelsPerUnit();
  d.style.pixelSize = t.fontSize * unitPx;
  d.style.bold = t.bold;
  d.style.wrap = t.wrap;
  // Any word other than the two tested, misspelt ones included, means centred; the vertical
  // setting works the same way.
  d.style.align = t.align == "left" ? -1 : t.align == "right" ? 1 : 0;
  d.style.valign = t.valign == "top" ? -1 : t.valign == "bottom" ? 1 : 0;
  // The command only points at the component's string, so the string must outlive the frame's use;
  // the hash records what it held at build time.
  d.text = &t.text;
  d.textHash = hashText(t.text);
}

void emitLine(Emit& em, const View& v, const SceneObject& o, const LineRenderer& l) {
  if (l.points.size() < 2) return;
  DrawCommand& d = em.add(DrawCommand::Kind::Polyline, &l, 0, Quad{}, l.color);
  d.points.reserve(l.points.size());
  for (auto& p : l.points) {
    Vec2 w = l.useWorldSpace ? Vec2{p.x, p.y} : o.worldAffine().apply({p.x, p.y});
    Vec2 s = v.worldToScreen(w);
    d.points.push_back({s.x, v.outputHeight() - s.y});
  }
  float width = l.width * v.pixelsPerUnit() * (l.useWorldSpace ? 1 : std::fabs(o.worldAffine().scaleX()));
  // Thin lines stay at least one output pixel wide however far the camera is zoomed out.
  d.width = std::max(1.0f, width);
}

void emitParticles(Emit& em, const View& v, const ParticleSystem& ps) {
  const std::string& file =
      engine().assets().picturePathRef(ps.picture.empty() ? std::string("engine/dot.svg") : ps.picture.picture);
  int k = 0;
  for (auto& p : ps.particles()) {
    // A particle without a lifetime counts as finished and takes the end colour, which also avoids
    // dividing by zero.
    float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
    Color col = Color::lerp(ps.color, ps.endColor, t);
    Vec2 c[4] = {{-p.size / 2, -p.size / 2}, {p.size / 2, -p.size / 2}, {p.size / 2, p.size / 2},
                 {-p.size / 2, p.size / 2}};
    Affine a = Affine::trs(p.pos, 0, {1, 1});
    // Particle positions are used as world points, without the system's own transform. The running
    // number gives each particle's command a different `sub` under the shared source.
    em.add(DrawCommand::Kind::Picture, &ps, k++, quadFrom(v, a, c), col).file = &file;
  }
}

// Covers the whole output, bars included. The iris closes from above and below: at height 1080 and
// cover 0.5 each band is 270 high. An unknown style fades by alpha.
void emitTransition(Emit& em, const View& v, const TransitionEffect& t) {
  float k = t.coverAmount();
  if (k <= 0) return;
  Color col = t.profile.color;
  float W = v.outputWidth(), H = v.outputHeight();
  if (t.profile.style == "wipe") {
    em.rect(&t, 0, screenRect(0, 0, W * k, H), col);
  } else if (t.profile.style == "iris") {
    float h = H * k / 2;
    em.rect(&t, 0, screenRect(0, 0, W, h), col);
    em.rect(&t, 1, screenRect(0, H - h, W, H), col);
  } else {
    col.a *= k;
    em.rect(&t, 0, screenRect(0, 0, W, H), col);
  }
}

}  // namespace

void Engine::buildFrame(Vec2 out, Frame& frame) {
  // Emitting reads view_, so it takes the requested size for the time of the build; the old view
  // is put back at the end unless framesSetScreen is set.
  View kept = view_;
  view_.setOutput(out.x, out.y);
  frame.width = view_.outputWidth();
  frame.height = view_.outputHeight();
  frame.commands.clear();
  Emit em{frame.commands};
  Camera* cam = Camera::main();
  LayerMask mask = cam ? cam->cullingMask : LayerMask{};
  bool cameraOn = !cam || cam->activeAndEnabled();
  // The viewport background.
  Color bg = cam ? cam->background : Color{0.56f, 0.83f, 0.96f, 1};
  // Viewport offset counted from the top, as quads need it.
  float oy = view_.outputHeight() - view_.vpY() - view_.vpH();
  em.rect(nullptr, 0, screenRect(view_.vpX(), oy, view_.vpX() + view_.vpW(), oy + view_.vpH()), bg);
  std::vector<Item> items;
  std::vector<const TransitionEffect*> transitions;
  if (cameraOn) {
    int index = 0;
    // A std::function because the lambda calls itself for the children. An inactive object returns
    // before it is counted, which leaves out its whole subtree.
    std::function<void(const Obj&, Walk)> visit = [&](const Obj& o, Walk w) {
      if (!o->activeInHierarchy()) return;
      ++index;
      if (auto* cv = o->get<Canvas>(); cv && cv->enabled()) {
        w.band = 1000 + cv->order;
        w.overlay = w.overlay || cv->overlay;
      }
      // The outermost enabled group wins; one nested inside changes nothing.
      if (auto* g = o->get<SortingGroup>(); g && g->enabled() && !w.grouped) {
        w.grouped = true;
        w.groupOrder = g->order;
      }
      if (w.overlay || mask.has(o->layer)) {
        for (auto& c : o->components()) {
          if (!c->enabled()) continue;
          int order = 0;
          bool draws = false;
          if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
            order = s->order;
            draws = s->drawsSomething();
          } else if (auto* t = dynamic_cast<Text*>(c.get())) {
            order = t->order;
            draws = !t->text.empty();
          } else if (auto* l = dynamic_cast<LineRenderer*>(c.get())) {
            order = l->order;
            draws = l->points.size() >= 2;
          } else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
            order = p->order;
            draws = !p->particles().empty();
          } else if (auto* tr = dynamic_cast<TransitionEffect*>(c.get())) {
            // Transitions skip the sort and are drawn after all items in hierarchy order. `draws`
            // stays false, so no Item is made, but the layer mask and the camera still apply.
            transitions.push_back(tr);
          }
          if (!draws) continue;
          Item it;
          it.key.band = w.band;
          it.key.order = w.grouped ? w.groupOrder : order;
          it.sub = w.grouped ? order : 0;
          it.key.depth = w.band ? 0 : o->worldZ();
          it.key.index = index;
          it.obj = o.get();
          it.comp = c.get();
          items.push_back(it);
        }
      }
      for (auto& ch : o->children()) visit(ch, w);
    };
    for (auto& r : roots_) visit(r, Walk{});
  }
  // Compares band and order, then `sub`, and only then depth and index. Two renderers with orders
  // 2 and 1 in a group of order 5 both have key order 5, and the one with 1 draws first whatever
  // their depths. The stable sort keeps component order for equal keys on one object.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.key.band != b.key.band || a.key.order != b.key.order) return a.key < b.key;
    if (a.sub != b.sub) return a.sub < b.sub;
    return a.key < b.key;
  });
  for (auto& it : items) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(it.comp)) emitSprite(em, view_, *it.obj, *s);
    else if (auto* t = dynamic_cast<const Text*>(it.comp)) emitText(em, view_, *it.obj, *t);
    else if (auto* l = dynamic_cast<const LineRenderer*>(it.comp)) emitLine(em, view_, *it.obj, *l);
    else if (auto* p = dynamic_cast<const ParticleSystem*>(it.comp)) emitParticles(em, view_, *p);
  }
  for (auto* t : transitions) emitTransition(em, view_, *t);
  // Bars outside the viewport.
  float W = view_.outputWidth(), H = view_.outputHeight();
  Color black{0, 0, 0, 1};
  // Drawn last to hide whatever sticks out of the viewport. setOutput leaves bars in one direction
  // at most, so only one of these two blocks runs.
  if (view_.vpX() > 0) {
    float x = view_.vpX();
    em.rect(nullptr, 1, screenRect(0, 0, x, H), black);
    em.rect(nullptr, 2, screenRect(W - x, 0, W, H), black);
  }
  if (view_.vpY() > 0) {
    float y = view_.vpY();
    em.rect(nullptr, 3, screenRect(0, 0, W, y), black);
    em.rect(nullptr, 4, screenRect(0, H - y, W, H), black);
    // Too narrow a window: a line below the picture asks for a wider one.
    float px = std::min(y * 0.3f, W / 24);
    // Below 12 pixels the note is left out, so it needs a bar at least 40 high and an output at
    // least 288 wide. A 600 x 1000 output has bars of 275, and the size is min(82.5, 25) = 25.
    if (!narrowScreenNote.empty() && px >= 12) {
      DrawCommand& d = em.add(DrawCommand::Kind::Text, nullptr, 5, screenRect(0, H - y, W, H - y / 2),
                              Color{0.965f, 0.933f, 0.863f, 1});
      d.style.pixelSize = px;
      d.text = &narrowScreenNote;
      d.textHash = hashText(narrowScreenNote);
    }
  }
  if (!framesSetScreen) view_ = kept;
}

FrameFaults& frameFaults() {
  static FrameFaults faults;
  return faults;
}
// Builds a new frame and draws it whole each time; unlike FramePresenter::present it remembers
// nothing between calls.
void Engine::render(RenderBackend& be) {
  auto t0 = std::chrono::steady_clock::now();
  Frame f;
  buildFrame(be.outputSize(), f);
  if (be.keepsPixels()) f.snapToPixels();  // as the window draws it
  drawFrame(f, be);
  ++stats.renders;
  stats.renderMicrosTotal +=
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

bool FramePresenter::present(Engine& e, RenderBackend& be) {
  auto t0 = std::chrono::steady_clock::now();
  // Snapping has to come before the comparison, since shown_ was snapped too and unsnapped
  // positions would count as changes.
  e.buildFrame(be.outputSize(), next_);
  bool parts = be.keepsPixels();
  if (parts) next_.snapToPixels();
  next_.markChanges(shown_);
  if (parts)
    for (auto& d : next_.commands)
      if (d.kind == DrawCommand::Kind::Text && d.reach.empty()) d.reach = be.textReach(*d.text, d.style, d.quad);
  FrameChange ch = valid_ ? compareFrames(shown_, next_) : FrameChange{};
  // Leaves shown_ and the counters as they are; next_ is simply rebuilt on the next call.
  if (ch.kind == FrameChange::None) return false;
  // Small changes on a backend that keeps its pixels: draw only those parts.
  long whole = long(next_.width) * long(next_.height);
  // Partial drawing applies only when the changed area is under half the output: at 1920 x 1080,
  // fewer than 1,036,800 pixels.
  parts = parts && !whole_ && ch.kind == FrameChange::Parts && ch.area() * 2 < whole;
  // The kept layer holds what has stayed the same below a lasting animation.
  if (layered_ && (!parts || ch.samePrefix < layered_)) {
    layered_ = 0;
    // Made for nothing: the scene changes below its animation; wait a while.
    if (presents_ < layerFrom_ + 30) layerPause_ = presents_ + 120;
  }
  // A ring of the last eight presents. A whole redraw stores 0, which blocks a new layer until
  // eight partial presents in a row have replaced it.
  recentPrefix_[presents_ % 8] = parts ? ch.samePrefix : 0;
  if (parts && !layered_ && be.keepsLayers() && presents_ >= std::max<uint64_t>(8, layerPause_)) {
    // The shortest unchanged run of the last eight: 12, 12 and 9 allow 9 commands. It includes
    // this frame's value, so the layer never takes in a command that has just changed. Fewer than
    // four are not kept.
    size_t keep = *std::min_element(std::begin(recentPrefix_), std::end(recentPrefix_));
    if (keep >= 4) {
      be.beginLayer();
      for (size_t k = 0; k < keep; ++k) drawCommand(next_.commands[k], be);
      be.endLayer();
      layered_ = keep;
      layerFrom_ = presents_;
    }
  }
  // A null parts list and a layer count of 0 ask for the whole frame.
  drawFrame(next_, be, parts ? &ch.parts : nullptr, parts ? layered_ : 0);
  // Makes the drawn frame the one to compare with next time and hands the old one's storage back
  // for reuse. The check below relies on this having happened, as it reads shown_.
  std::swap(shown_, next_);
  valid_ = true;
  ++presents_;
  if (parts) ++partial_;
  ++e.stats.renders;
  e.stats.renderMicrosTotal +=
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  if (check_) check_->compare(shown_, be);
  return true;
}

}  // namespace bank
