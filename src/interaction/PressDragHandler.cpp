/*
 * Keeps a table of press and release callbacks, one list per role flag, and runs the lists of the
 * flags a handler has on. A press notes the pointer's offset and may save the pose, update moves
 * the held object by that offset, and the release can restore the pose and the highlight before
 * its own callbacks run. Branch objects add their callbacks when constructed and take them out
 * when destroyed, so the table can change while a list is running.
 */
#include "interaction/PressDragHandler.h"

#include <vector>

#include "engine/DataCheck.h"
#include "flow/SoundManager.h"
#include "platform/Log.h"

namespace bank {

namespace {
struct Entry {
  uint64_t id;
  SpriteRoleBranch::Fn press, release;
};
struct Branches {
  // Must be as long as kFlags and the handler's flags array, since one index serves all three.
  std::array<std::vector<Entry>, 37> byFlag;
  uint64_t nextId = 1;
};
Branches& branches() {
  // Built on first use, because static branch objects in other source files may register before
  // this file's statics exist. It is complete before the first branch's constructor ends, so it
  // also outlives them.
  static Branches b;
  return b;
}
}  // namespace

int PressDragHandler::flagIndex(const std::string& name) {
  for (size_t k = 0; k < kFlags.size(); ++k)
    if (name == kFlags[k]) return int(k);
  return -1;
}

bool PressDragHandler::flag(const std::string& name) const {
  int k = flagIndex(name);
  // An unknown name gives -1 and reads as off.
  return k >= 0 && flags[size_t(k)];
}

SpriteRoleBranch::SpriteRoleBranch(const char* flag, Fn onPress, Fn onRelease) {
  flag_ = PressDragHandler::flagIndex(flag);
  if (flag_ < 0) {
    logError(std::string("no role flag ") + flag);
    return;
  }
  id_ = branches().nextId++;
  branches().byFlag[size_t(flag_)].push_back({id_, std::move(onPress), std::move(onRelease)});
}

SpriteRoleBranch::~SpriteRoleBranch() {
  if (flag_ < 0) return;
  // Matched by id, because two std::function objects cannot be compared.
  std::erase_if(branches().byFlag[size_t(flag_)], [&](const Entry& e) { return e.id == id_; });
}

namespace {
// Copies: a branch may load a scene or otherwise change what is registered.
void runBranches(size_t k, PressDragHandler& h, bool press) {
  auto list = branches().byFlag[k];
  for (auto& e : list) {
    // An earlier branch may have destroyed the handler; the remaining ones are then dropped.
    if (!h.alive()) return;
    auto& fn = press ? e.press : e.release;
    if (fn) fn(h);
  }
}
}  // namespace

bool checkRole(DataCheck& d, std::string_view field, const SceneObject* object, const char* flag, std::string_view why) {
  // A missing object passes; only one that is there is tested for the role.
  if (!object) return true;
  auto* h = object->get<PressDragHandler>();
  if (h && h->flag(flag)) return true;
  d.fail(field, "'" + object->path() + "' needs a PressDragHandler with " + flag + " on (" + std::string(why) + ")");
  return false;
}

Vec3 PressDragHandler::pointerWorld() {
  Vec2 w = engine().view().screenToWorld(engine().input().pointerScreen());
  return {w.x, w.y, 0};
}

void PressDragHandler::playClick() {
  if (playOnClick) playOnClick->play();
}

void PressDragHandler::playClickAt(SceneObject* target) {
  if (!playOnClick || !target) return;
  playOnClick->moveTo(target->position());
  playOnClick->play();
}

void PressDragHandler::start() { Instance = this; }

void PressDragHandler::onPress() {
  if (engine().input().pointerHeld()) pressed = true;
  Vec3 p = pointerWorld();
  Vec3 o = gameObject()->position();
  // Keeps the object from jumping to the pointer: object x 5 and pointer x 3 give 2, so a pointer
  // at 4 puts the object at 6. The pointer's z is 0, so the object keeps its depth.
  touchP = {o.x - p.x, o.y - p.y, o.z - p.z};
  static const int objectDrop = flagIndex("isObjectDrop");
  static const int tickSound = flagIndex("isTickSound");
  Obj self = object();  // a branch may hide or destroy the object
  for (size_t k = 0; k < kFlags.size(); ++k) {
    if (!alive()) return;
    // Read at its turn, so a branch can still switch a later flag on or off.
    if (flags[k]) {
      if (int(k) == objectDrop) {
        selectedObject = gameObject()->position();
        selectedObject_ = gameObject()->euler();
        hasSavedPose = true;
      } else if (int(k) == tickSound) {
        if (auto* snd = sound()) snd->PlaySafeCombinationSound();
      } else {
        runBranches(k, *this, true);
      }
    }
    // Happens whether or not isObjectDrop is on; the index only sets the moment, after the
    // branches of earlier flags.
    if (int(k) == objectDrop)
      if (auto* ol = gameObject()->get<Outline>()) {  // no glow while held
        relight_ = ol->enabled();
        ol->setEnabled(false);
      }
  }
}

// Hidden or switched off while held, the object lets go: it gets no release
// and must not follow the pointer when it comes back.
void PressDragHandler::onDisable() { pressed = false; }

void PressDragHandler::update() {
  if (!pressed) return;
  Vec3 p = pointerWorld();
  gameObject()->setPosition({p.x + touchP.x, p.y + touchP.y, p.z + touchP.z});
}

void PressDragHandler::onRelease() {
  pressed = false;
  // A snap-back before any press has saved a pose leaves the object be.
  if (GetObjectPosition && hasSavedPose) {
    // Put back before the release branches, so they find the object in its saved pose.
    gameObject()->setPosition(selectedObject);
    gameObject()->setEuler(selectedObject_);
  }
  if (auto* ol = gameObject()->get<Outline>(); ol && relight_) ol->setEnabled(true);
  relight_ = false;
  Obj self = object();
  auto run = [&](const char* name) {
    int k = flagIndex(name);
    // Pass only names from kFlags, as -1 is not tested here. A release callback runs only for the
    // flags given to this lambda.
    if (alive() && flags[size_t(k)]) runBranches(size_t(k), *this, false);
  };
  run("isLockerBtn");
  if (alive() && (flag("isBill") || flag("isMoney") || flag("isCash") || flag("isFormDrop") ||
                  flag("isGlueTube_PastePicture"))) {
    if (auto* snd = sound()) snd->PlayDropSound();
    if (flag("isGlueTube_PastePicture"))
      if (auto* ol = gameObject()->get<Outline>()) ol->setEnabled(false);
  }
  run("isItem");
  if (auto* snd = sound(); snd && alive() && flag("isTickSound")) snd->PlaySafeCombinationSound();
}

}  // namespace bank

using namespace bank;

namespace {
void describe(TypeBuilder<PressDragHandler>& t) {
  t.field("GetObjectPosition", &PressDragHandler::GetObjectPosition)
      .field("playOnClick", &PressDragHandler::playOnClick, Optional)
      .field("triggerCollider", &PressDragHandler::triggerCollider, Optional)
      .field("StartP", &PressDragHandler::StartP);
}
}  // namespace

// Scene files name it by its old name.
const TypeAliasRegistration oldName("spriteClickManager", "PressDragHandler");

BANK_COMPONENT(PressDragHandler) {
  describe(t);
  t.switchable();  // the locker room switches its token machine and slip on
  // Each role flag is a boolean field of its own name.
  for (size_t k = 0; k < PressDragHandler::kFlags.size(); ++k)
    t.field<bool>(PressDragHandler::kFlags[k], [k](PressDragHandler& c) -> bool& { return c.flags[k]; });
}
