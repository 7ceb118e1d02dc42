#pragma once
// The cash locker and the cash machine on their own: their prefabs built
// into a quiet scene that has the services, where the test stands in for
// the scene that shows them.
#include <string>

#include "app/PlaySteps.h"
#include "app/play/CashPlay.h"
#include "support/Play.h"

namespace bank::test {

class CashPieces : public PlayTest {
 protected:
  Driver& startWith(const std::string& prefab, const std::string& view) {
    DriverOptions o;
    o.scene = "EngineDemo";
    Driver& d = start(o);
    std::string error;
    const json* data = d.engine().assets().prefab(prefab, &error);
    EXPECT_TRUE(data) << error;
    d.engine().instantiate(Prefab{prefab, data}, nullptr, {0, 0, 0});
    d.step();
    d.find(view)->setActive(true);
    d.step();
    return d;
  }
  PlaySteps play() { return PlaySteps(*game); }
};

}  // namespace bank::test
