/*
 * Leads the statement from the printer view to the goodbye by showing and hiding objects of the
 * scene. The printer view opens when the details close; a press on the printer's button starts
 * OpenForm, and the form then leads to the signature pad and back. CloseSignaturePanel starts
 * CloseForm, which makes the stamp ready. ActiveUserStatement and goodbye finish the hand-back,
 * called from the interaction layer. The steps share the visibility of the form, the counter UI
 * and the caption, so each relies on what the one before it left on screen.
 */
#include "counter/StatementManager.h"

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "flow/DrawingSurface.h"
#include "flow/SoundManager.h"

namespace bank {

void StatementManager::prepareScene() {
  CounterPaper::prepareScene();
  // drawAfter has set randomDate by range(0, 4), and checkData asks for four dates to match. The
  // same entry goes to the paper and to the detail canvas, so both show one date.
  write(date, dateCanvas, entry(Date, randomDate));
}

// ---- the printer ----

// The printer view waits for the player, not for the ad.
Task StatementManager::detailsClosed() {
  // Nothing is awaited here: the printer view is open when the task ends. The co_return is what
  // makes this function a coroutine.
  CloseCounterUI();
  co_return;
}

// OpenForm undoes the character, the background and the printer objects set here. The counter UI
// stays hidden longer, until OpenSignaturePanel.
void StatementManager::CloseCounterUI() {
  showAll(counterUI, false);
  show(character, false);
  setSprite(background, printerBg);
  show(printerBtn, true);
  if (playParticle) playParticle->play();
  show(printerAnim, true);
  if (auto* snd = sound()) snd->PlayItemOpenSound();
  show(tutorial.printer, true);
}

void StatementManager::PrintSlip() {
  if (auto* a = printerSlip->get<Animator>()) a->setBool("PrintSlip", true);
  printCaption->text = printingCaption;
  // The button's own tweens are paused, so it stands still while the slip prints.
  if (auto* t = printButton->get<Tweens>())
    for (auto& d : t->tweens) t->pause(d.id);
  if (auto* snd = sound()) snd->PrinterSound();
  // Pressed once: the button takes no second press.
  if (auto* b = printButton->get<Button>()) b->setEnabled(false);
  if (auto* im = printButton->get<Image>()) im->sprite = pressBtn;
  // The wait in OpenForm counts from the press, not from the end of the slip's animation. A longer
  // print clip needs a longer wait there.
  startSequence(OpenForm());
}

// Reachable by name through the op table; it starts the same sequence as PrintSlip, including its
// wait.
void StatementManager::OpenFormPanel() { startSequence(OpenForm()); }

Task StatementManager::OpenForm() {
  // The printer view stays up for these 3 seconds; the lines below then swap it for the form in
  // one step.
  co_await wait(3);
  show(character, true);
  show(formPanel, true);
  show(tutorial.sign, true);
  showAll(counterUI, false);
  setSprite(background, defaultBg);
  show(printerAnim, false);
  show(printerBtn, false);
}

// ---- signing ----

void StatementManager::OpenSignaturePanel() {
  // The form makes room for the pad and comes back in CloseSignaturePanel. The counter UI returns
  // here and is still there for the stamp.
  if (auto* a = ads()) a->HideBanner();
  show(formPanel, false);
  showAll(signatureUI, true);
  showAll(counterUI, true);
}

// The form comes back with the signed line in place of the button and its hint. The drawn texture
// is used only if the line's renderer has no picture of its own and a client drawing exists;
// otherwise the line appears as the scene set it up.
void StatementManager::CloseSignaturePanel() {
  showAll(signatureUI, false);
  show(formPanel, true);
  show(signButton, false);
  show(signHere, false);
  show(signedLine, true);
  // The signed line shows what the customer drew on the pad.
  if (auto* r = signedLine->get<SpriteRenderer>(); r && r->sprite.empty() && DrawingSurface::last(DrawFamily::Client))
    r->texture = DrawingSurface::last(DrawFamily::Client)->drawable_texture;
  startSequence(CloseForm());
}

// ---- the stamp and the hand-back ----

Task StatementManager::CloseForm() {
  // The signed form stays in view for 3 seconds before the stamp takes over.
  co_await wait(3);
  show(formPanel, false);
  readyStamp();
  co_await wait(0.2);
  // The text is set before its object is shown, so an earlier caption does not appear first.
  verifyingText->text = stampText;
  show(verifyingText->gameObject(), true);
  startSequence(PlayStampInstruction());
}

// Changes the caption's text but does not show it: CloseForm has already made the object visible.
void StatementManager::ActiveUserStatement() {
  readyHandBack();
  verifyingText->text = handBackText;
}

void StatementManager::goodbye() {
  show(verifyingText->gameObject(), false);
  show(tutorial.handBack, false);
  show(thankDisplay, true);
}

// The dates a customer is drawn from, typed on the keypad; the printer and
// the signature pad's buttons lead on.
void StatementManager::checkData(const StatementManager& m, DataCheck& d) {
  // The check of the list's length guards the loop: with three dates the fourth index would read
  // past the end. Entries after the fourth are not checked, as the draw does not reach them.
  CounterPaper::checkData(m, d);
  if (d.atLeast("Date", m.Date, 4, "the date is drawn from entries 0 to 3"))
    for (size_t k = 0; k < 4; ++k) checkTypable(d, "Date", k, m.Date[k], "the player types it");
  d.calls("printButton", m.printButton.get(), "PrintSlip", "the printer prints the statement to sign");
  d.calls("signButton", m.signButton.get(), "OpenSignaturePanel", "the customer signs the statement");
  d.includes("signatureUI", m.signatureUI, m.signatureDone.get(), "the signature pad shows its done button");
  d.calls("signatureDone", m.signatureDone.get(), "CloseSignaturePanel", "the signed statement goes to the stamp");
}

}  // namespace bank

using namespace bank;

// The op names are the ones the scene's buttons call. PrintSlip, OpenSignaturePanel and
// CloseSignaturePanel also stand as strings in checkData, so a renamed op has to change in both
// places.
BANK_COMPONENT(StatementManager) {
  CounterPaper::describe(t);
  t.check(&StatementManager::checkData)
      .field("Date", &StatementManager::Date)
      .field("date", &StatementManager::date)
      .field("dateCanvas", &StatementManager::dateCanvas)
      .field("character", &StatementManager::character)
      .field("counterUI", &StatementManager::counterUI)
      .field("background", &StatementManager::background)
      .field("defaultBg", &StatementManager::defaultBg)
      .field("printerBg", &StatementManager::printerBg)
      .field("printerAnim", &StatementManager::printerAnim)
      .field("printerSlip", &StatementManager::printerSlip)
      .field("printerBtn", &StatementManager::printerBtn)
      .field("printButton", &StatementManager::printButton)
      .field("printCaption", &StatementManager::printCaption)
      .field("pressBtn", &StatementManager::pressBtn)
      .field("playParticle", &StatementManager::playParticle)
      .field("formPanel", &StatementManager::formPanel)
      .field("signButton", &StatementManager::signButton)
      .field("signHere", &StatementManager::signHere)
      .field("signedLine", &StatementManager::signedLine)
      .field("signatureUI", &StatementManager::signatureUI)
      .field("signatureDone", &StatementManager::signatureDone)
      .field("tutorial", &StatementManager::tutorial)
      .field("printingCaption", &StatementManager::printingCaption, Required)
      .field("stampText", &StatementManager::stampText, Required)
      .field("handBackText", &StatementManager::handBackText, Required)
      .op("CloseCounterUI", &StatementManager::CloseCounterUI)
      .op("PrintSlip", &StatementManager::PrintSlip)
      .op("OpenFormPanel", &StatementManager::OpenFormPanel)
      .op("OpenSignaturePanel", &StatementManager::OpenSignaturePanel)
      .op("CloseSignaturePanel", &StatementManager::CloseSignaturePanel)
      .op("ActiveUserStatement", &StatementManager::ActiveUserStatement);
}
