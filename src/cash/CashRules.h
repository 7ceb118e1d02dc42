#pragma once
// The data rules of the two cash scenes: an amount the cash machine must
// reach is a plain whole number, and the notes beside the machine can make
// it up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataCheck.h"

namespace bank {

// The value of a plain whole number ("625"); -1 for any other text ("0625",
// " 625", "6,25", "0", or one past the machine's 32-bit total).
int plainAmount(const std::string& text);

// Whether the notes that the trays under `machine` offer make up `amount`:
// counting, of the denominations a counting zone there takes; handing back,
// of any, when there is a remaining-cash zone. A tray refills its notes, so
// each denomination is there as often as needed.
bool notesMakeUp(const SceneObject& machine, int amount, bool handingBack);

// Entry 0 of `list` is the amount to count on `machine`: it is there, plain
// and countable.
void checkCountedAmount(DataCheck& d, std::string_view field, const std::vector<std::string>& list,
                        const SceneObject* machine);

}  // namespace bank
