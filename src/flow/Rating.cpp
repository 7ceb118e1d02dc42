/*
 * Keeps the star row in step with the player's choice. Opening and closing leave the row to the
 * animator, while a choice switches it off, redraws the stars from empty and brings up the two
 * buttons. Submitting closes the panel before it calls the ad service.
 */
#include "flow/Rating.h"

#include "ads/AdsManager.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"

namespace bank {

namespace {

// The rate panel reaches the sound service as the one of its kind running.
void buttonSound() {
  if (auto* s = engine().findComponent<SoundManager>()) s->ButtonSoundClip();
}

}  // namespace

void Rating::OpenRateus() {
  // The first two stars are skipped here because CloseRateUs has filled them for the next opening.
  for (size_t k = 2; k < Stars.size(); ++k) Stars[k]->sprite = Empty;
  if (StarAnimator) StarAnimator->setEnabled(true);
  rateUs->setActive(true);
}

void Rating::StarSelected(int i) {
  if (auto* t = rateUsButton->get<Tweens>())
    for (auto& d : t->tweens) t->restart(d.id);
  if (StarAnimator) StarAnimator->setEnabled(false);
  // Emptying the row first lets a lower choice shrink it: with five stars, 4 and then 1 leaves
  // only stars 0 and 1 filled. A negative index fills none and activates no button.
  DisableAllStars();
  for (int k = 0; k <= i && k < int(Stars.size()); ++k) {
    Stars[size_t(k)]->sprite = filled;
    rateUsButton->setActive(true);
    CloseButton->setActive(true);
  }
}

void Rating::DisableAllStars() {
  for (auto& s : Stars) s->sprite = Empty;
  showAll(starGlows, false);
}

void Rating::RateUs() {
  buttonSound();
  CloseRateUs();
  if (auto* a = ads()) {
    a->RateUs();
    // CloseRateUs leaves the ads alone, so the swap back to the banner is made here.
    a->HideMREC();
    a->ShowBanner();
  }
}

void Rating::CloseRateUs() {
  buttonSound();
  rateUs->setActive(false);
  if (StarAnimator) StarAnimator->setEnabled(true);
  for (size_t k = 0; k < 2 && k < Stars.size(); ++k) Stars[k]->sprite = filled;
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Rating) {
  t.field("rateUs", &Rating::rateUs)
      .field("Stars", &Rating::Stars)
      .field("starGlows", &Rating::starGlows)
      .field("filled", &Rating::filled)
      .field("Empty", &Rating::Empty)
      .field("StarAnimator", &Rating::StarAnimator)
      .field("rateUsButton", &Rating::rateUsButton)
      .field("CloseButton", &Rating::CloseButton)
      .op("OpenRateus", &Rating::OpenRateus)
      .op("StarSelected", &Rating::StarSelected)
      .op("RateUs", &Rating::RateUs)
      .op("CloseRateUs", &Rating::CloseRateUs)
      .op("DisableAllStars", &Rating::DisableAllStars);
}
