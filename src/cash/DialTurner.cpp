#include "cash/DialTurner.h"

#include <cmath>

#include "flow/SoundManager.h"

namespace bank {

namespace {
constexpr float kDeg = 57.29578f;

void tick() {
  if (auto* snd = sound()) snd->PlaySafeCombinationSound();
}
}  // namespace

void DialTurner::start() {
  myCam = Camera::main();
  col = gameObject()->get<Collider2D>();
}

void DialTurner::grip(Vec2 pointer) {
  screenPos = engine().view().worldToScreen({gameObject()->position().x, gameObject()->position().y});
  angleOffset = gameObject()->euler().z - std::atan2(pointer.y - screenPos.y, pointer.x - screenPos.x) * kDeg;
  gripped_ = true;
}

void DialTurner::update() {
  Input& in = engine().input();
  Vec2 pointer = in.pointerScreen();
  Vec2 world = engine().view().screenToWorld(pointer);
  auto overDial = [&] { return col && engine().physics().overlapPoint(world) == col; };
  if (in.pointerDown()) {
    if (Tutorial) Tutorial->setActive(false);
    bool onDial = overDial();
    tick();
    gripped_ = false;
    if (onDial) grip(pointer);
  }
  if (!in.pointerHeld()) return;
  if (!overDial()) {
    tick();
    return;
  }
  // A press that began beside the dial takes its grip when it reaches the
  // dial; an old grip would make the dial jump.
  if (!gripped_) grip(pointer);
  float a = std::atan2(pointer.y - screenPos.y, pointer.x - screenPos.x);
  gameObject()->setEuler({0, 0, a * kDeg + angleOffset});
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("RotateObj", "DialTurner");

BANK_COMPONENT(DialTurner) {
  t.field("Tutorial", &DialTurner::Tutorial, Optional).field("angleOffset", &DialTurner::angleOffset);
}
