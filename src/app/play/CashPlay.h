#pragma once
// The play steps of the cash locker and the cash machine, which the bill
// payment and the cash deposit both have: turning the dial to the numbers
// shown above it, and counting notes into the machine or handing them back.
#include <string>

#include "app/PlaySteps.h"

namespace bank::cashplay {

// Turns the dial with a finger, the short way round, until the mark
// `number` stands under the pointer. The finger grips the dial halfway out.
bool turnDialTo(PlaySteps& p, Driver& d, const std::string& number);
// Reads the three numbers above the dial, turns to each in turn and presses
// the locker button once it lights up.
bool dialCombination(PlaySteps& p, Driver& d);
// Drags notes from the tray, largest first, into the slots of their
// denomination until `amount` is counted (or, handing back, into the
// change tray at the customer's side).
bool countInto(PlaySteps& p, Driver& d, int amount);
bool handBack(PlaySteps& p, Driver& d, int amount);
// The amount a text of the scene shows, its last number ("Bill amount: 765").
int amountIn(const std::string& text);

}  // namespace bank::cashplay
