/*
 * Lets scene data fill the method event that a press invokes.
 */
#include "lobby/OnMouseD.h"

using namespace bank;

BANK_COMPONENT(OnMouseD) { t.field("method", &OnMouseD::method); }
