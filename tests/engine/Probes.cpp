/*
 * Logs the engine's hooks, lets an object be dragged, and registers the components so that scene
 * data can name them. Probe adds a line with its note for each hook it receives. Dragger keeps the
 * pointer's offset from the press and applies it on each update until release.
 */
#include "engine/Probes.h"

#include "engine/Registry.h"

namespace bank::test {

std::vector<std::string>& hookLog() {
  // Built on the first call, so it is ready for any caller regardless of the order of static
  // initialisation.
  static std::vector<std::string> log;
  return log;
}

void Probe::awake() {
  instance = this;
  hookLog().push_back("awake " + note);
}
void Probe::start() { hookLog().push_back("start " + note); }
void Probe::onEnable() { hookLog().push_back("enable " + note); }
void Probe::onDisable() { hookLog().push_back("disable " + note); }
void Probe::onDestroy() { hookLog().push_back("destroy " + note); }

void Probe::loadBeta() {
  engine().loadScene("Beta");
  afterLoadRequest = true;  // the rest of the step still runs
}

void Dragger::onPress() {
  held = true;
  Vec2 w = engine().view().screenToWorld(engine().input().pointerScreen());
  Vec3 p = gameObject()->position();
  // With the object at x = 3 and the pointer at 2.5 this keeps 0.5, so the object does not jump to
  // the pointer.
  grab = {p.x - w.x, p.y - w.y, 0};
}

void Dragger::update() {
  if (!held) return;
  Vec2 w = engine().view().screenToWorld(engine().input().pointerScreen());
  Vec3 p = gameObject()->position();
  gameObject()->setPosition({w.x + grab.x, w.y + grab.y, p.z});
}

}  // namespace bank::test

using namespace bank::test;

BANK_COMPONENT(Probe) {
  t.field("note", &Probe::note)
      .field("target", &Probe::target)
      .field("others", &Probe::others)
      .field("counter", &Probe::counter)
      .op("bump", &Probe::bump)
      .op("loadBeta", &Probe::loadBeta);
}
BANK_COMPONENT(Dragger) {}
BANK_COMPONENT(ZoneProbe) {}
