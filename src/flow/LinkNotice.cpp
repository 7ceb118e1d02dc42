/*
 * Routes the device's failed links to the running scene's panel, which a tagged sequence shows and
 * hides.
 */
#include "flow/LinkNotice.h"

namespace bank {

void LinkNotice::awake() {
  instance = this;
  engine().device().cannotOpen = [](const std::string& url) {
    if (instance) instance->tell(url);
  };
}

void LinkNotice::tell(const std::string& url) {
  address->text = url;
  // Without this the earlier wait would hide the newer notice early: with 6 seconds, one told at
  // second 4 would last 2.
  stopSequences(kShow);
  startSequence(show(), kShow);
}

Task LinkNotice::show() {
  panel->setActive(true);
  co_await waitReal(seconds);
  panel->setActive(false);
}

BANK_COMPONENT(LinkNotice) {
  t.field("panel", &LinkNotice::panel).field("address", &LinkNotice::address).field("seconds", &LinkNotice::seconds,
                                                                                    Range(1, 60));
}

}  // namespace bank
