/*
 * Plays the game's effects and voice lines on one shared audio source. The helpers replace, line
 * and randomOf put a new clip on it, so a sound started through them cuts off the one before,
 * while LockerSuccessClip plays over the current clip. Looping, mute and volume belong to the
 * source and outlast a change of clip, so looping turned on for one sound has to be turned off
 * again by a later call. With no source the playing calls do nothing.
 */
#include "flow/SoundManager.h"

#include "game/GameKeys.h"

namespace bank {

void SoundManager::awake() {
  // A rejected copy leaves here without looking up a source; the copy already in instance goes on
  // playing.
  if (!keepFirstCopy(instance, this)) return;
  // A source wired in the scene wins, and the one on this object is the fallback. If neither
  // exists audiosource stays empty, which is why the methods below test it.
  if (!audiosource) audiosource = Ref<AudioSource>(gameObject()->get<AudioSource>());
}

void SoundManager::start() {
  instance = this;
  // The root is kept rather than this object alone, so whatever shares its hierarchy outlives
  // scene loads as well. A sound begun in one scene can run on into the next.
  engine().keepAcrossLoads(gameObject()->root());
}

void SoundManager::onDestroy() {
  // The reference may belong to another copy, and a duplicate being destroyed must leave the
  // surviving player reachable.
  if (instance.get() == this) instance.reset();
}

// The clip has to be set before play, which starts whatever clip the source holds. Loop, mute and
// volume are not touched, so the new clip takes over the settings that earlier calls left on the
// source.
void SoundManager::replace(const Clip& c) {
  if (!audiosource) return;
  audiosource->setClip(c);
  audiosource->play();
}

// Plays a chosen entry of a list. The index is checked before the cast to size_t, since -1 would
// turn into a huge index. With three clips 0 to 2 play, and 3 leaves the current sound running.
void SoundManager::line(const std::vector<Clip>& list, int i) {
  if (i < 0 || i >= int(list.size())) return;  // callers pass indices of the lists; others are ignored
  replace(list[size_t(i)]);
}

void SoundManager::randomOf(const std::vector<Clip>& list) {
  if (list.empty()) return;
  // The upper bound is left out of the draw: three clips give 0, 1 or 2. Past draws are not
  // remembered, so the same clip can come twice in a row.
  replace(list[size_t(engine().random().range(0, int(list.size())))]);
}

// DoorOpened is read at the moment of the call: false makes the bell repeat, true makes it ring
// once and also clears a loop left by an earlier ring. Setting the flag later does not by itself
// end a bell that is already looping.
void SoundManager::DoorBellRing() {
  replace(DoorBell);
  // The bell rings on until the lobby door is opened.
  if (audiosource) audiosource->setLoop(!DoorOpened);
}

void SoundManager::LockerSuccessClip() {
  // A one-shot mixes with the clip on the source instead of replacing it, so a sound under way is
  // still heard.
  if (audiosource) audiosource->playOneShot(lockerSuccessClip);
}

// Ends whatever the shared source is playing; the current clip is not checked.
void SoundManager::StopSafeCombinationSound() {
  if (!audiosource) return;
  audiosource->stop();
  // Cleared so that the next clip put on by replace plays once instead of repeating.
  audiosource->setLoop(false);
}

// Mute leaves the clip and the volume alone. Sounds asked for while muted still start, unheard,
// and one still running when SoundOn is called becomes audible part-way.
void SoundManager::SoundOff() {
  if (audiosource) audiosource->setMute(true);
}

void SoundManager::SoundOn() {
  if (audiosource) audiosource->setMute(false);
}

void SoundManager::SoundSlider(float soundvol) {
  // The value is stored even when there is no source to apply it to. Moving the slider while muted
  // changes the volume that is heard after SoundOn.
  prefs().setFloat(keys::SoundVolume, soundvol);
  if (audiosource) audiosource->setVolume(soundvol);
}

}  // namespace bank

using namespace bank;

// Ties string names to members. Outside data refers to the strings, so renaming a member means
// changing the pointer and leaving its string as it is.
BANK_COMPONENT(SoundManager) {
  // Optional because awake falls back to the object's own source when this is not wired.
  t.field("audiosource", &SoundManager::audiosource, Optional)
      .field("DoorOpened", &SoundManager::DoorOpened)
      .field("ButtonSound", &SoundManager::ButtonSound)
      .field("UIButtonSound", &SoundManager::UIButtonSound)
      .field("EnterBtnSound", &SoundManager::EnterBtnSound)
      .field("welcomeSound", &SoundManager::welcomeSound)
      .field("DragSound", &SoundManager::DragSound)
      .field("DropSound", &SoundManager::DropSound)
      .field("colliderSound", &SoundManager::colliderSound)
      .field("ItemOpenSound", &SoundManager::ItemOpenSound)
      .field("RightSound", &SoundManager::RightSound)
      .field("wrong", &SoundManager::wrong)
      .field("keypad", &SoundManager::keypad)
      .field("Achievement", &SoundManager::Achievement)
      .field("levelcomplete", &SoundManager::levelcomplete)
      .field("failed", &SoundManager::failed)
      .field("DoorBell", &SoundManager::DoorBell)
      .field("SlidingDoor", &SoundManager::SlidingDoor)
      .field("BeSeatedSound", &SoundManager::BeSeatedSound)
      .field("TimerInstructionSound", &SoundManager::TimerInstructionSound)
      .field("TaponMachine", &SoundManager::TaponMachine)
      .field("PressPinkBtnSound", &SoundManager::PressPinkBtnSound)
      .field("ChooseServiceSound", &SoundManager::ChooseServiceSound)
      .field("CollectTokenSound", &SoundManager::CollectTokenSound)
      .field("ReceiptOut", &SoundManager::ReceiptOut)
      .field("WaitingInstruction", &SoundManager::WaitingInstruction)
      .field("Counter_1", &SoundManager::Counter_1)
      .field("Counter_2", &SoundManager::Counter_2)
      .field("Counter_3", &SoundManager::Counter_3)
      .field("gotoLockerRoom", &SoundManager::gotoLockerRoom)
      .field("gotoManagerRoom", &SoundManager::gotoManagerRoom)
      .field("EnterCilentDetailSound", &SoundManager::EnterCilentDetailSound)
      .field("CilentThankyouSound", &SoundManager::CilentThankyouSound)
      .field("StampingInstructionSound", &SoundManager::StampingInstructionSound)
      .field("StampingSound", &SoundManager::StampingSound)
      .field("VerificationSound", &SoundManager::VerificationSound)
      .field("Printer", &SoundManager::Printer)
      .field("PrinterBtn", &SoundManager::PrinterBtn)
      .field("FlashSound", &SoundManager::FlashSound)
      .field("GlueSound", &SoundManager::GlueSound)
      .field("CilentAtmFormRequest", &SoundManager::CilentAtmFormRequest)
      .field("LockerOpening", &SoundManager::LockerOpening)
      .field("SafeCombination", &SoundManager::SafeCombination)
      .field("Briefcase", &SoundManager::Briefcase)
      .field("KeyRotation", &SoundManager::KeyRotation)
      .field("Scanning", &SoundManager::Scanning)
      .field("LiftDoorSound", &SoundManager::LiftDoorSound)
      .field("LiftBellSound", &SoundManager::LiftBellSound)
      .field("LiftFloorSound", &SoundManager::LiftFloorSound)
      .field("BankCloseSound", &SoundManager::BankCloseSound)
      .field("DoneSound", &SoundManager::DoneSound)
      .field("ColorBtn", &SoundManager::ColorBtn)
      .field("Phone", &SoundManager::Phone)
      .field("slide", &SoundManager::slide)
      .field("characterout", &SoundManager::characterout)
      .field("gameclip", &SoundManager::gameclip)
      .field("StopWatch", &SoundManager::StopWatch)
      .field("lockerSuccessClip", &SoundManager::lockerSuccessClip)
      .field("FootSteps", &SoundManager::FootSteps)
      .field("WalkingFootSteps", &SoundManager::WalkingFootSteps)
      .field("Cilent", &SoundManager::Cilent)
      .field("Manager", &SoundManager::Manager)
      .field("Guard", &SoundManager::Guard)
      .field("Visitor", &SoundManager::Visitor)
      .op("ButtonSoundClip", &SoundManager::ButtonSoundClip)
      .op("PlayUIButtonSound", &SoundManager::PlayUIButtonSound)
      .op("PlayEnterBtnSound", &SoundManager::PlayEnterBtnSound)
      .op("PlayWelcomeSound", &SoundManager::PlayWelcomeSound)
      .op("PlayDragSound", &SoundManager::PlayDragSound)
      .op("PlayDropSound", &SoundManager::PlayDropSound)
      .op("colliderSoundClip", &SoundManager::colliderSoundClip)
      .op("PlayItemOpenSound", &SoundManager::PlayItemOpenSound)
      .op("RightAnsSoundClip", &SoundManager::RightAnsSoundClip)
      .op("wrongAnsSoundClip", &SoundManager::wrongAnsSoundClip)
      .op("keyboardSoundClip", &SoundManager::keyboardSoundClip)
      .op("AchievementClip", &SoundManager::AchievementClip)
      .op("levelcompleteSoundClip", &SoundManager::levelcompleteSoundClip)
      .op("levelfailedSoundClip", &SoundManager::levelfailedSoundClip)
      .op("DoorBellRing", &SoundManager::DoorBellRing)
      .op("SlidingDoorSound", &SoundManager::SlidingDoorSound)
      .op("PlayBeSeatedSound", &SoundManager::PlayBeSeatedSound)
      .op("PlayTimerInstructionSound", &SoundManager::PlayTimerInstructionSound)
      .op("PlayTapMachineSound", &SoundManager::PlayTapMachineSound)
      .op("PlayPressPinkBtnSound", &SoundManager::PlayPressPinkBtnSound)
      .op("PlayChooseServiceSound", &SoundManager::PlayChooseServiceSound)
      .op("PlayCollectTokenSound", &SoundManager::PlayCollectTokenSound)
      .op("ReceiptOutSound", &SoundManager::ReceiptOutSound)
      .op("WaitingInsSound", &SoundManager::WaitingInsSound)
      .op("PlayCounter_1", &SoundManager::PlayCounter_1)
      .op("PlayCounter_2", &SoundManager::PlayCounter_2)
      .op("PlayCounter_3", &SoundManager::PlayCounter_3)
      .op("PlayGotoLockerRoomSound", &SoundManager::PlayGotoLockerRoomSound)
      .op("PlayGotoManagerRoomSound", &SoundManager::PlayGotoManagerRoomSound)
      .op("PlayEnterDetailSound", &SoundManager::PlayEnterDetailSound)
      .op("CilentThankSound", &SoundManager::CilentThankSound)
      .op("PlayStampingInstruction", &SoundManager::PlayStampingInstruction)
      .op("PlayStampSound", &SoundManager::PlayStampSound)
      .op("PlayVerificationSound", &SoundManager::PlayVerificationSound)
      .op("PrinterSound", &SoundManager::PrinterSound)
      .op("PlayPrinterBtnSound", &SoundManager::PlayPrinterBtnSound)
      .op("PlayFlashSound", &SoundManager::PlayFlashSound)
      .op("PlayGlueSound", &SoundManager::PlayGlueSound)
      .op("CilentAskingForAtmForm", &SoundManager::CilentAskingForAtmForm)
      .op("CilentAskingForLoanForm", &SoundManager::CilentAskingForLoanForm)
      .op("ManagerResponses", &SoundManager::ManagerResponses)
      .op("GuardResponses", &SoundManager::GuardResponses)
      .op("VisitorAskingForLockerroom", &SoundManager::VisitorAskingForLockerroom)
      .op("PlayLockerOpeningSound", &SoundManager::PlayLockerOpeningSound)
      .op("PlaySafeCombinationSound", &SoundManager::PlaySafeCombinationSound)
      .op("StopSafeCombinationSound", &SoundManager::StopSafeCombinationSound)
      .op("LockerSuccessClip", &SoundManager::LockerSuccessClip)
      .op("PlayBreifcaseTSound", &SoundManager::PlayBreifcaseTSound)
      .op("PlayKeyrotationSound", &SoundManager::PlayKeyrotationSound)
      .op("PlayScanningSound", &SoundManager::PlayScanningSound)
      .op("PlayLiftDoorSound", &SoundManager::PlayLiftDoorSound)
      .op("PlayLiftBellSound", &SoundManager::PlayLiftBellSound)
      .op("PlayLiftFloorSound", &SoundManager::PlayLiftFloorSound)
      .op("BankCloseSoundClip", &SoundManager::BankCloseSoundClip)
      .op("PlayDoneSound", &SoundManager::PlayDoneSound)
      .op("PlayColorBtn", &SoundManager::PlayColorBtn)
      .op("PhoneRing", &SoundManager::PhoneRing)
      .op("slideSoundClip", &SoundManager::slideSoundClip)
      .op("characterSoundClip", &SoundManager::characterSoundClip)
      .op("maingameSoundClip", &SoundManager::maingameSoundClip)
      .op("StopWatchClip", &SoundManager::StopWatchClip)
      .op("FootStepClip", &SoundManager::FootStepClip)
      .op("WalkingFootStepClip", &SoundManager::WalkingFootStepClip)
      .op("SoundOff", &SoundManager::SoundOff)
      .op("SoundOn", &SoundManager::SoundOn)
      .op("SoundSlider", &SoundManager::SoundSlider);
}
