/*
 * Makes one option exclusive: the others go off first, so its own mark ends up on.
 */
#include "forms/FormTick.h"

namespace bank {

void FormTick::Tick() {
  for (auto& o : others)
    if (o) o->setActive(false);
  if (mark) mark->setActive(true);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(FormTick) {
  t.field("mark", &FormTick::mark).field("others", &FormTick::others).op("Tick", &FormTick::Tick);
}
