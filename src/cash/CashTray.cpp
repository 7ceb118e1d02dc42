/*
 * Records where each note lies at the start and puts a note back there, active and glowing, once
 * it has stayed inactive for refillDelay seconds.
 */
#include "cash/CashTray.h"

#include "engine/Effects.h"

namespace bank {

void CashTray::start() {
  homes_.clear();
  // An empty slot gets a Home too, so index k means the same note in both lists.
  for (auto& n : notes) homes_.push_back(n ? Home{n->position(), n->euler()} : Home{});
}

void CashTray::update() {
  const double dt = engine().deltaTime();
  for (size_t k = 0; k < notes.size() && k < homes_.size(); ++k) {
    SceneObject* n = notes[k].get();
    if (!n || n->activeSelf()) {
      homes_[k].hiddenFor = 0;
      continue;
    }
    homes_[k].hiddenFor += dt;
    // With the default 0.35 and frames of 0.1 s, the note comes back on the fourth hidden frame.
    if (homes_[k].hiddenFor < refillDelay) continue;
    n->setPosition(homes_[k].position);
    n->setEuler(homes_[k].euler);
    n->setActive(true);
    // A fresh note: it glows as one to drag, whatever the taken one's glow was.
    if (auto* ol = n->get<Outline>()) ol->setEnabled(true);
    homes_[k].hiddenFor = 0;
  }
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(CashTray) {
  t.field("notes", &CashTray::notes).field("refillDelay", &CashTray::refillDelay, Range(0, 60));
}
