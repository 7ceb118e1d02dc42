/*
 * Keeps the list of colliders and answers point queries, ray casts and trigger enters from it. The
 * list holds raw pointers, added in awake() and taken off in onDestroy(). Point queries and rays
 * ask containsPoint(), while pair tests turn both colliders into world-space outlines with a
 * radius and measure between those. step() compares the pairs that overlap now with those of the
 * step before and calls the handlers for the new ones.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace bank {

namespace {

// Squared distance from p to the segment: t is the projection of p, clamped to the ends. A
// zero-length segment leaves t at 0, which avoids the division and measures to a. With a (0,0), b
// (4,0) and p (6,1), t goes from 1.5 to 1 and the result is 4 + 1 = 5.
float segPointDist2(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float L = ab.dot(ab);
  float t = L > 0 ? std::clamp((p - a).dot(ab) / L, 0.0f, 1.0f) : 0;
  Vec2 q = a + ab * t;
  Vec2 d = p - q;
  return d.dot(d);
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// True only for a proper crossing, where each segment has its ends strictly on both sides of the
// other. Touching ends and collinear overlaps give false; segSegDist2() gets 0 for them from its
// end point distances.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
  float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

float segSegDist2(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (segmentsCross(a, b, c, d)) return 0;
  return std::min({segPointDist2(a, b, c), segPointDist2(a, b, d), segPointDist2(c, d, a), segPointDist2(c, d, b)});
}

// Even-odd test: `in` flips at each side that a ray from p towards +x crosses. The division is
// reached only when the two y values differ, so its divisor is not zero.
bool insidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if (((poly[i].y > p.y) != (poly[j].y > p.y)) &&
        (p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x))
      in = !in;
  }
  return in;
}

// Segments of a shape; a single point is a zero-length segment.
template <class Fn>
void forSegments(const std::vector<Vec2>& pts, bool closed, Fn fn) {
  if (pts.size() == 1) {
    fn(pts[0], pts[0]);
    return;
  }
  for (size_t k = 0; k + 1 < pts.size(); ++k) fn(pts[k], pts[k + 1]);
  // The side from last to first point; with two points it would only repeat their one segment.
  if (closed && pts.size() > 2) fn(pts.back(), pts.front());
}

}  // namespace

// ---- colliders ----

Vec2 Collider2D::worldCenter() const { return gameObject()->worldAffine().apply(offset); }
void Collider2D::awake() { engine().physics().add(this); }
void Collider2D::onDestroy() { engine().physics().remove(this); }

// Takes the point into the object's local space, so `size` stays in local units: a box 1 wide on
// an object scaled by 2 reaches 1 world unit to each side.
bool BoxCollider2D::containsPoint(Vec2 world) const {
  Vec2 l = gameObject()->worldAffine().inverse().apply(world) - offset;
  return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2;
}

void BoxCollider2D::worldShape(std::vector<Vec2>& pts, float& r, bool& closed) const {
  const Affine& w = gameObject()->worldAffine();
  float hx = size.x / 2, hy = size.y / 2;
  pts = {w.apply(offset + Vec2{-hx, -hy}), w.apply(offset + Vec2{hx, -hy}), w.apply(offset + Vec2{hx, hy}),
         w.apply(offset + Vec2{-hx, hy})};
  r = 0;
  closed = true;
}

bool CircleCollider2D::containsPoint(Vec2 world) const {
  std::vector<Vec2> p;
  float r;
  bool c;
  worldShape(p, r, c);
  Vec2 d = world - p[0];
  return d.dot(d) <= r * r;
}

void CircleCollider2D::worldShape(std::vector<Vec2>& pts, float& r, bool& closed) const {
  const Affine& w = gameObject()->worldAffine();
  pts = {w.apply(offset)};
  // The outline stays round under uneven scale, with the larger factor: radius 0.5 with factors 2
  // and 3 gives 1.5.
  r = radius * std::max(std::fabs(w.scaleX()), std::fabs(w.scaleY()));
  closed = false;
}

bool EdgeCollider2D::containsPoint(Vec2 world) const {
  std::vector<Vec2> p;
  float r;
  bool c;
  worldShape(p, r, c);
  if (p.empty()) return false;
  bool hit = false;
  forSegments(p, false, [&](Vec2 a, Vec2 b) { hit |= segPointDist2(a, b, world) <= r * r; });
  return hit;
}

void EdgeCollider2D::worldShape(std::vector<Vec2>& pts, float& r, bool& closed) const {
  const Affine& w = gameObject()->worldAffine();
  pts.clear();
  for (auto& p : points) pts.push_back(w.apply(p + offset));
  r = edgeRadius;
  closed = false;
}

// ---- world ----

void Physics::add(Collider2D* c) {
  // Adding twice is ignored, so a collider keeps its first serial and is not reported twice.
  if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
  c->serial = nextSerial_++;
  colliders_.push_back(c);
}

void Physics::remove(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  // Pairs are keyed by serial, which add() does not reuse, so a new collider at an old address is
  // not taken for the one removed.
  for (auto it = touching_.begin(); it != touching_.end();)
    it = (it->first == c->serial || it->second == c->serial) ? touching_.erase(it) : std::next(it);
}

bool Physics::usable(const Collider2D* c) { return c->alive() && c->activeAndEnabled(); }

namespace {
struct Shape {
  std::vector<Vec2> pts;
  float r = 0;
  bool closed = false;
  Vec2 lo, hi;
  void make(const Collider2D& c) {
    c.worldShape(pts, r, closed);
    lo = hi = pts.empty() ? Vec2{} : pts[0];
    for (auto& p : pts) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Grown by the radius, or the early reject in shapesOverlap() would drop shapes that touch
    // only with their rounded rim.
    lo = lo - Vec2{r, r};
    hi = hi + Vec2{r, r};
  }
};

bool shapesOverlap(const Shape& a, const Shape& b) {
  if (a.pts.empty() || b.pts.empty()) return false;
  if (a.hi.x < b.lo.x || b.hi.x < a.lo.x || a.hi.y < b.lo.y || b.hi.y < a.lo.y) return false;
  // Containment needs its own test: a small box deep inside a large one has no side near the outer
  // sides, so the distances below would miss it.
  if (a.closed && a.pts.size() > 2)
    for (auto& p : b.pts)
      if (insidePolygon(a.pts, p)) return true;
  if (b.closed && b.pts.size() > 2)
    for (auto& p : a.pts)
      if (insidePolygon(b.pts, p)) return true;
  // The limit is squared to match segSegDist2(). Circles of radius 0.5 and 1 overlap up to 1.5
  // apart, so lim is 2.25.
  float lim = (a.r + b.r) * (a.r + b.r);
  bool hit = false;
  forSegments(a.pts, a.closed, [&](Vec2 a1, Vec2 a2) {
    if (hit) return;
    forSegments(b.pts, b.closed, [&](Vec2 b1, Vec2 b2) {
      if (!hit && segSegDist2(a1, a2, b1, b2) <= lim) hit = true;
    });
  });
  return hit;
}
}  // namespace

bool Physics::overlaps(const Collider2D& a, const Collider2D& b) {
  Shape sa, sb;
  sa.make(a);
  sb.make(b);
  return shapesOverlap(sa, sb);
}

std::vector<Collider2D*> Physics::overlapPointAll(Vec2 world, LayerMask mask) const {
  std::vector<Collider2D*> out;
  for (auto* c : colliders_)
    if (usable(c) && mask.has(c->gameObject()->layer) && c->containsPoint(world)) out.push_back(c);
  return out;
}

Collider2D* Physics::overlapPoint(Vec2 world, LayerMask mask) const {
  auto hits = overlapPointAll(world, mask);
  if (hits.empty()) return nullptr;
  Collider2D* best = hits[0];
  DrawKey bestKey = stackKeyOf(*best->gameObject());
  for (size_t k = 1; k < hits.size(); ++k) {
    DrawKey key = stackKeyOf(*hits[k]->gameObject());
    // Strictly less: on equal keys the collider registered earlier stays.
    if (bestKey < key) {
      best = hits[k];
      bestKey = key;
    }
  }
  return best;
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 dir, float distance, LayerMask mask) const {
  RaycastHit best;
  float len = dir.length();
  if (len <= 0) return best;
  dir = dir * (1 / len);
  // March along the ray; fine enough for game-sized shapes.
  const float stepLen = 0.02f;
  // Rounded up, with the last sample cut to `distance`: 0.05 gives 3 steps, at 0, 0.02, 0.04 and
  // 0.05. The origin is tested too, so a ray that starts inside a collider hits at distance 0.
  int steps = int(std::ceil(distance / stepLen));
  for (int k = 0; k <= steps; ++k) {
    float d = std::min(distance, k * stepLen);
    Vec2 p = origin + dir * d;
    // When several colliders hold the same sample, the one registered first wins, not the topmost.
    for (auto* c : colliders_) {
      if (!usable(c) || !mask.has(c->gameObject()->layer)) continue;
      if (c->containsPoint(p)) {
        best.collider = c;
        best.point = p;
        best.distance = d;
        return best;
      }
    }
  }
  return best;
}

void Physics::step() {
  std::vector<Collider2D*> live;
  for (auto* c : colliders_)
    if (usable(c)) live.push_back(c);
  // Shapes once per step; only pairs with a body and a trigger are tested.
  static thread_local std::vector<Shape> shapes;
  shapes.resize(live.size());
  // `shapes` outlives the step to reuse its memory, so these flags tell which outlines belong to
  // this step.
  std::vector<char> made(live.size(), 0);
  auto shapeOf = [&](size_t k) -> const Shape& {
    if (!made[k]) {
      shapes[k].make(*live[k]);
      made[k] = 1;
    }
    return shapes[k];
  };
  // A pair that parts, or has a collider switched off, is absent here and so enters anew when it
  // comes back.
  std::set<std::pair<uint64_t, uint64_t>> now;
  std::vector<std::pair<Collider2D*, Collider2D*>> enters;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D *a = live[i], *b = live[j];
      if (!(a->isTrigger || b->isTrigger) || !(a->body || b->body)) continue;
      if (a->gameObject() == b->gameObject()) continue;
      if (!shapesOverlap(shapeOf(i), shapeOf(j))) continue;
      auto key = std::minmax(a->serial, b->serial);
      now.insert(key);
      if (!touching_.count(key)) enters.push_back({a, b});
    }
  // Stored before the handlers run, so a remove() during one of them clears its pairs from the
  // current set.
  touching_ = std::move(now);
  // Handlers may switch things off or destroy them: keep the objects alive
  // and test again before each call.
  for (auto& [a, b] : enters) {
    Obj oa = a->object(), ob = b->object();
    for (int side = 0; side < 2; ++side) {
      SceneObject& self = side == 0 ? *oa : *ob;
      SceneObject& other = side == 0 ? *ob : *oa;
      if (!self.alive() || !other.alive()) break;
      // A copy of the list, since a handler may change the object's components during the loop.
      auto comps = self.components();
      for (auto& c : comps)
        if (c->activeAndEnabled()) c->onTriggerEnter(other);
    }
  }
}

}  // namespace bank
