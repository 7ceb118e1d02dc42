/*
 * Plays the cash locker and the cash machine with finger gestures, taking the numbers from the
 * texts the scene shows. For the locker, dialCombination reads a number, has turnDialTo bring its
 * mark under the pointer, and presses the button after the third. For the machine, countInto and
 * handBack share one routine that splits an amount into notes and differ only in where the notes
 * go. Each step returns false as soon as a wait or gesture fails, which ends the play.
 */
#include "app/play/CashPlay.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "engine/Physics.h"

namespace bank::cashplay {

namespace {

constexpr const char* kDial = "CashLocker/Combination/Counter";
constexpr float kPi = 3.14159265f;

Vec2 worldOf(SceneObject* o) {
  Vec3 p = o->position();
  return {p.x, p.y};
}

struct Note {
  int value;
  const char* label;
};
// Must stay in falling order, since pay works down the list, and must end with 1 so that every
// positive amount comes out exactly.
const std::vector<Note> kNotes = {{500, "500"}, {100, "100"}, {20, "20"}, {10, "10"}, {5, "5"}, {1, "1"}};

// Drags the top note of a bundle to `target`, waiting for the bundle to
// offer it first.
bool dragNote(PlaySteps& p, Driver& d, const Note& n, const std::string& target) {
  std::string note = std::string("CashMachine/View/Tray/Note") + n.label;
  if (!p.waitFor([&] { return d.visible(note); }, 2, "a " + std::string(n.label) + " on the tray")) return false;
  if (!d.drag(note, target)) return p.fail("cannot drag " + note);
  return true;
}

// Takes the largest note that still fits: 765 becomes 500, 100, 100, 20, 20, 20 and 5. An amount
// of 0 or less drags nothing and succeeds.
bool pay(PlaySteps& p, Driver& d, int amount, bool handingBack) {
  for (const Note& n : kNotes)
    while (amount >= n.value) {
      std::string target = handingBack ? "CashMachine/View/Remaining" : std::string("CashMachine/View/Body/Slot") + n.label;
      if (!dragNote(p, d, n, target)) return false;
      amount -= n.value;
    }
  return true;
}

}  // namespace

int amountIn(const std::string& text) {
  int value = -1;
  for (size_t k = 0; k < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) {
      ++k;
      continue;
    }
    // Each new run of digits starts over, so the last one wins: "2 of 30" gives 30. A text without
    // digits keeps the -1, which the plays reject along with 0.
    value = 0;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) value = value * 10 + (text[k++] - '0');
  }
  return value;
}

bool turnDialTo(PlaySteps& p, Driver& d, const std::string& number) {
  SceneObject* dial = d.find(kDial);
  SceneObject* mark = d.find(std::string(kDial) + "/N" + number);
  SceneObject* pointer = d.find("CashLocker/Combination/Pointer");
  if (!dial || !mark || !pointer) return p.fail("no dial mark " + number);
  Vec2 c = worldOf(dial), m = worldOf(mark), top = worldOf(pointer);
  // The turn from the mark's angle to the pointer's, which can pass half a circle. A pointer at 90
  // degrees and a mark at -170 give 260, which the loops below bring to -100.
  float need = std::atan2(top.y - c.y, top.x - c.x) - std::atan2(m.y - c.y, m.x - c.x);
  while (need > kPi) need -= 2 * kPi;
  while (need < -kPi) need += 2 * kPi;
  // Grip halfway out, on the side away from the pointer, and turn in small
  // steps so that every mark passes under the pointer.
  const float r = 2.0f;
  const float from = std::atan2(c.y - top.y, c.x - top.x);
  auto at = [&](float a) { return d.engine().view().worldToScreen({c.x + r * std::cos(a), c.y + r * std::sin(a)}); };
  // At most about 3 degrees a step, so a turn of 100 degrees takes 34. Even a mark already in
  // place gets two moves.
  int steps = std::max(2, int(std::ceil(std::fabs(need) / (3 * kPi / 180))));
  d.fingerDownAt(at(from));
  d.step();
  for (int k = 1; k <= steps; ++k) {
    d.fingerMoveTo(at(from + need * float(k) / float(steps)));
    d.step();
  }
  d.release();
  return true;
}

bool dialCombination(PlaySteps& p, Driver& d) {
  for (int k = 0; k < 3; ++k) {
    std::string number = d.text("CashLocker/Combination/D" + std::to_string(k) + "/Text");
    // The marks are looked up afresh for each number, because the turn before has moved them.
    if (!turnDialTo(p, d, number)) return false;
    d.advance(0.2);
  }
  SceneObject* btn = d.find("CashLocker/Combination/LockerBtn");
  // The button takes presses only with its collider on, so the tap waits for that.
  if (!p.waitFor([&] { return btn->get<Collider2D>()->enabled(); }, 2, "the locker button lighting up")) return false;
  return d.tap("CashLocker/Combination/LockerBtn") || p.fail("cannot press the locker button");
}

bool countInto(PlaySteps& p, Driver& d, int amount) { return pay(p, d, amount, false); }

bool handBack(PlaySteps& p, Driver& d, int amount) { return pay(p, d, amount, true); }

}  // namespace bank::cashplay
