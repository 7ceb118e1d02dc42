/*
 * Checks that a press on the object has something to call, and registers its method list.
 */
#include "lobby/OnMouseD.h"

#include "platform/DataCheck.h"

using namespace bank;

static void checkPress(const OnMouseD& m, DataCheck& d) {
  if (m.method.wires.empty()) d.fail("method", "a press on it must call something: it does nothing else");
}

BANK_COMPONENT(OnMouseD) { t.check(&checkPress).field("method", &OnMouseD::method); }
