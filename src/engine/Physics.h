#pragma once
// 2D colliders (box, circle, edge), trigger enter events, point queries and
// ray casts. Colliders turn and scale with their object.
#include <set>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace bank {

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = true;
  // A moving body: trigger events need one on at least one side of a pair.
  bool body = false;

  virtual bool containsPoint(Vec2 world) const = 0;
  // World-space outline as a polygon (edges: a polyline) for overlap tests.
  virtual void worldShape(std::vector<Vec2>& pts, float& radius, bool& closed) const = 0;
  Vec2 worldCenter() const;
  void awake() override;
  void onDestroy() override;
  uint64_t serial = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool containsPoint(Vec2 world) const override;
  void worldShape(std::vector<Vec2>& pts, float& radius, bool& closed) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool containsPoint(Vec2 world) const override;
  void worldShape(std::vector<Vec2>& pts, float& radius, bool& closed) const override;
};

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;  // local
  float edgeRadius = 0.05f;
  void setPoints(std::vector<Vec2> pts) { points = std::move(pts); }
  bool containsPoint(Vec2 world) const override;
  void worldShape(std::vector<Vec2>& pts, float& radius, bool& closed) const override;
};

struct RaycastHit {
  Collider2D* collider = nullptr;
  Vec2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  void add(Collider2D* c);
  void remove(Collider2D* c);
  // The topmost live collider at a world point on the mask's layers.
  Collider2D* overlapPoint(Vec2 world, LayerMask mask = {}) const;
  std::vector<Collider2D*> overlapPointAll(Vec2 world, LayerMask mask = {}) const;
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = {}) const;
  static bool overlaps(const Collider2D& a, const Collider2D& b);
  // Sends trigger enter for every pair that began to overlap.
  void step();
  size_t count() const { return colliders_.size(); }

 private:
  static bool usable(const Collider2D* c);
  std::vector<Collider2D*> colliders_;
  std::set<std::pair<uint64_t, uint64_t>> touching_;
  uint64_t nextSerial_ = 1;
};

}  // namespace bank
