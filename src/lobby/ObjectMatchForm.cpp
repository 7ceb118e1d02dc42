/*
 * Makes the counter number matchId settable from scene data as a component field.
 */
#include "lobby/ObjectMatchForm.h"

using namespace bank;

BANK_COMPONENT(ObjectMatchForm) { t.field("matchId", &ObjectMatchForm::matchId); }
