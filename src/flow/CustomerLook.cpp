#include "flow/CustomerLook.h"

#include "engine/DataCheck.h"
#include "engine/Switches.h"

namespace bank {

void CustomerLook::dress() {
  person_ = cast->personHere();
  if (person_.empty()) return;  // nobody of the cast comes here: the figure keeps its own look
  for (const LookPart& p : parts)
    setSprite(p.target ? p.target.get() : gameObject(), Sprite{cast->folder + "/" + person_ + "/" + p.picture});
}

// Every person of the cast has every part this figure shows.
void CustomerLook::checkData(const CustomerLook& l, DataCheck& d) {
  if (!l.cast) return;  // a path that names no cast is reported where it is named
  const Assets& assets = engine().assets();
  for (const SceneCast& c : l.cast->visitors)
    for (const std::string& who : c.people)
      for (size_t k = 0; k < l.parts.size(); ++k) {
        std::string file = l.cast->folder + "/" + who + "/" + l.parts[k].picture;
        if (!assets.pictureExists(file)) d.fail("parts", k, "needs the picture " + file + " (" + who + ")");
      }
}

BANK_COMPONENT(CustomerLook) {
  t.field("cast", &CustomerLook::cast).field("parts", &CustomerLook::parts, Required).check(&CustomerLook::checkData);
}

}  // namespace bank
