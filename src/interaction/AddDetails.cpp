/*
 * Keeps one table of branches, shared by every zone and indexed by a tag's place in kTags;
 * DropTagBranch fills it and onTriggerEnter runs from it.
 */
#include "interaction/AddDetails.h"

#include "interaction/PressDragHandler.h"
#include "platform/Log.h"

namespace bank {

namespace {
// Built on first use, so a branch registered during static initialisation finds the table ready
// whatever the order of the source files.
std::array<DropTagBranch::Fn, AddDetails::kTags.size()>& branches() {
  static std::array<DropTagBranch::Fn, AddDetails::kTags.size()> b;
  return b;
}
}  // namespace

int AddDetails::tagIndex(const std::string& tag) {
  // Whole strings are compared: "Monitor-1" gives 6, never the 0 of "Monitor".
  for (size_t k = 0; k < kTags.size(); ++k)
    if (tag == kTags[k]) return int(k);
  return -1;
}

DropTagBranch::DropTagBranch(const char* tag, Fn branch) {
  int k = AddDetails::tagIndex(tag);
  if (k < 0) {
    logError(std::string("no drop tag ") + tag);
    return;
  }
  // A second branch for the same tag replaces the first.
  branches()[size_t(k)] = std::move(branch);
}

void AddDetails::playEffect() {
  if (collisionParticle) collisionParticle->play();
}

void AddDetails::playEffectAt(SceneObject* target) {
  if (!collisionParticle || !target) return;
  collisionParticle->moveTo(target->position());
  collisionParticle->play();
}

void AddDetails::hideMarker() {
  if (auto* s = gameObject()->get<SpriteRenderer>()) s->setEnabled(false);
}

void AddDetails::onTriggerEnter(SceneObject& other) {
  int k = tagIndex(other.tag);
  if (k < 0) return;
  // A listed tag without a registered branch holds an empty function and is skipped.
  if (auto& fn = branches()[size_t(k)]) {
    Obj keep = other.shared_from_this();  // the branch may hide or destroy the item
    fn(*this, other);
    if (auto* held = other.get<PressDragHandler>(); held && held->pressed) held->takenByZone();
  }
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(AddDetails) {
  t.field("storegameObject", &AddDetails::storegameObject, Optional)
      .field("collisionParticle", &AddDetails::collisionParticle, Optional);
}
