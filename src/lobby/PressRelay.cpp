#include "lobby/PressRelay.h"

#include "engine/DataCheck.h"

using namespace bank;

static void checkPress(const PressRelay& m, DataCheck& d) {
  if (m.method.wires.empty()) d.fail("method", "a press on it must call something: it does nothing else");
}

// Scene files name it by its old name.
const TypeAliasRegistration oldName("OnMouseD", "PressRelay");

BANK_COMPONENT(PressRelay) { t.check(&checkPress).field("method", &PressRelay::method); }
