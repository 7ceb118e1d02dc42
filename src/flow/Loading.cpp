/*
 * Hides the hints, then shows one randomly picked hint at a time in an endless sequence.
 */
#include "flow/Loading.h"

namespace bank {

void Loading::start() {
  for (auto& t : LoadingTxt) t->setActive(false);
  if (Versiontext) Versiontext->setText("V " + engine().device().appVersion);
  startSequence(hintCycle());
}

Task Loading::hintCycle() {
  const int n = int(LoadingTxt.size());
  if (n == 0) co_return;
  if (n == 1) {
    // Nothing to cycle through: the one hint stays.
    LoadingTxt[0]->setActive(true);
    co_return;
  }
  for (;;) {
    LoadingTxt[size_t(currentTextIndex)]->setActive(false);
    // k starts equal to the last index so the loop draws at least once; with three hints and 1
    // showing, it ends on 0 or 2. A single hint would keep it here for good, hence the return
    // above.
    int k = previousNumber;
    while (k == previousNumber) k = engine().random().range(0, n);
    previousNumber = currentTextIndex = k;
    LoadingTxt[size_t(k)]->setActive(true);
    co_await wait(5);
  }
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Loading) {
  t.field("LoadingTxt", &Loading::LoadingTxt).field("Versiontext", &Loading::Versiontext);
}
