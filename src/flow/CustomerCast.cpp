/*
 * Stores only a place number for the customer and looks the person up when asked, so scenes that
 * read the same store agree on who it is. personHere tries the running scene first, then the scene
 * at the stored cycle position; both lookups go through personFor, which turns the place into a
 * person.
 */
#include "flow/CustomerCast.h"

#include <set>

#include "engine/DataCheck.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"

namespace bank {

int CustomerCast::place() {
  int p = prefs().getInt(keys::Customer, -1);
  if (p >= 0 && p < kPlaces) return p;
  p = engine().random().range(0, kPlaces);
  prefs().setInt(keys::Customer, p);
  return p;
}

void CustomerCast::nextCustomer() { prefs().setInt(keys::Customer, engine().random().range(0, kPlaces)); }

std::string CustomerCast::personFor(const std::string& scene) const {
  // The place wraps round a shorter list: place 3 among three people picks index 0.
  for (const SceneCast& c : visitors)
    if (c.scene == scene && !c.people.empty()) return c.people[size_t(place()) % c.people.size()];
  return {};
}

std::string CustomerCast::personHere() const {
  std::string who = personFor(engine().sceneName());
  if (!who.empty()) return who;
  const char* road = TaskCycle::sceneOf(prefs().getInt(keys::CurrentScene));
  return road ? personFor(road) : std::string();
}

void CustomerCast::checkData(const CustomerCast& c, DataCheck& d) {
  std::set<std::string> seen;
  for (size_t k = 0; k < c.visitors.size(); ++k) {
    // personFor stops at the first entry with people, so a later one for the same scene would go
    // unused.
    if (!seen.insert(c.visitors[k].scene).second) d.fail("visitors", k, "names a scene that an earlier entry names");
    if (c.visitors[k].people.empty()) d.fail("visitors", k, "needs at least one person");
  }
}

BANK_COMPONENT(CustomerCast) {
  t.field("folder", &CustomerCast::folder, Required)
      .field("visitors", &CustomerCast::visitors, Required)
      .check(&CustomerCast::checkData);
}

}  // namespace bank
