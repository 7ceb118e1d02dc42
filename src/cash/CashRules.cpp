/*
 * Checks scene data so that the amount asked for can really be counted on the cash machine.
 * checkCountedAmount first has plainAmount read the text, then has notesMakeUp gather the notes
 * under the machine and test whether repeated notes can reach that value exactly.
 */
#include "cash/CashRules.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <set>

#include "cash/CashTray.h"
#include "cash/MoneyCounting.h"

namespace bank {

int plainAmount(const std::string& text) {
  if (text.empty() || text[0] < '1' || text[0] > '9') return -1;
  int v = 0;
  // The parse stops at the first character that is no digit, so "12a" yields 12 with the end short
  // of the text and is refused. A number too large for int comes back as an error.
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  return err == std::errc() && end == text.data() + text.size() ? v : -1;
}

bool notesMakeUp(const SceneObject& machine, int amount, bool handingBack) {
  std::set<int> offered, taken;
  bool handBackZone = false;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (auto* tray = o.get<CashTray>())
      for (auto& n : tray->notes)
        if (n && MoneyCounting::valueOf(n->tag) > 0) offered.insert(MoneyCounting::valueOf(n->tag));
    if (auto* zone = o.get<MoneyCounting>()) {
      if (zone->isremaining) handBackZone = true;
      else if (MoneyCounting::valueOf(zone->TargetedNum) > 0) taken.insert(MoneyCounting::valueOf(zone->TargetedNum));
    }
    for (auto& c : o.children()) walk(*c);
  };
  walk(machine);
  std::vector<int> notes;
  for (int v : offered)
    if (handingBack ? handBackZone : taken.count(v) > 0) notes.push_back(v);
  if (notes.empty()) return false;
  // The smallest sum of notes in each remainder class of the smallest note:
  // an amount is made up when that smallest sum of its class is not above it.
  const int m = notes.front();
  // With notes of 20 and 50, m is 20 and the smallest sum leaving 10 is 50. So 70 passes, as 50
  // plus one 20, while 30 fails because 50 is above it. Remainders that no sum reaches keep the
  // maximum and fail for every amount.
  std::vector<long long> least(size_t(m), std::numeric_limits<long long>::max());
  least[0] = 0;
  std::set<std::pair<long long, int>> open{{0, 0}};
  while (!open.empty()) {
    auto [sum, r] = *open.begin();
    open.erase(open.begin());
    for (int v : notes) {
      long long next = sum + v;
      int nr = int(next % m);
      if (next < least[size_t(nr)]) {
        // The old pair must go before least changes, because it is found by its old sum. For a
        // remainder not reached before there is no pair, and the erase does nothing.
        open.erase({least[size_t(nr)], nr});
        least[size_t(nr)] = next;
        open.insert({next, nr});
      }
    }
  }
  return least[size_t(amount % m)] <= amount;
}

void checkCountedAmount(DataCheck& d, std::string_view field, const std::vector<std::string>& list,
                        const SceneObject* machine) {
  // Stops here on an empty list, since entry 0 is read next.
  if (!d.atLeast(field, list, 1, "the machine counts entry 0")) return;
  int amount = plainAmount(list[0]);
  if (amount < 0) {
    d.fail(field, 0, "\"" + list[0] + "\" must be a plain whole number above 0, digits only: the machine's total is "
                     "compared with it as text");
    return;
  }
  if (machine && !notesMakeUp(*machine, amount, false))
    d.fail(field, 0, list[0] + " cannot be made up from the notes that '" + machine->path() + "' offers and counts");
}

}  // namespace bank
