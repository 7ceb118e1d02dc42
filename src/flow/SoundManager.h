/*
 * Turns calls for named effects into clips on one shared audio source. The play operations with
 * bodies here are thin: each hands a public clip slot to replace, a voice list and an index to
 * line, or a whole footstep list to randomOf. Callers reach the service through sound() and test
 * the pointer first, because it is null while no service is alive. Since the effects share a
 * source, the order of calls matters: when two follow closely, the later one is what the player
 * goes on hearing.
 */
#pragma once
// The one sound service: a named play operation per effect, all on one audio
// source, so at most one of its effects sounds at a time.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class SoundManager : public Component {
 public:
  // Being static inline, this is one variable for the whole program however many files include the
  // header. Go through sound() rather than keeping a raw pointer, as the service may have gone by
  // the next use.
  static inline ClassRef<SoundManager> instance;
  // The effects share this source, so a change made to it directly reaches whichever effect is
  // sounding, whoever started it.
  Ref<AudioSource> audiosource;
  bool DoorOpened = false;

  // Clip slots.
  Clip ButtonSound;
  Clip UIButtonSound;
  Clip EnterBtnSound;
  Clip welcomeSound;
  Clip DragSound;
  Clip DropSound;
  Clip colliderSound;
  Clip ItemOpenSound;
  Clip RightSound;
  Clip wrong;
  Clip keypad;
  Clip Achievement;
  Clip levelcomplete;
  Clip failed;
  Clip DoorBell;
  Clip SlidingDoor;
  Clip BeSeatedSound;
  Clip TimerInstructionSound;
  Clip TaponMachine;
  Clip PressPinkBtnSound;
  Clip ChooseServiceSound;
  Clip CollectTokenSound;
  Clip ReceiptOut;
  Clip WaitingInstruction;
  Clip Counter_1;
  Clip Counter_2;
  Clip Counter_3;
  Clip gotoLockerRoom;
  Clip gotoManagerRoom;
  Clip EnterCilentDetailSound;
  Clip CilentThankyouSound;
  Clip StampingInstructionSound;
  Clip StampingSound;
  Clip VerificationSound;
  Clip Printer;
  Clip PrinterBtn;
  Clip FlashSound;
  Clip GlueSound;
  Clip CilentAtmFormRequest;
  Clip LockerOpening;
  Clip SafeCombination;
  Clip Briefcase;
  Clip KeyRotation;
  Clip Scanning;
  Clip LiftDoorSound;
  Clip LiftBellSound;
  Clip LiftFloorSound;
  Clip BankCloseSound;
  Clip DoneSound;
  Clip ColorBtn;
  Clip Phone;
  Clip slide;
  Clip characterout;
  Clip gameclip;
  Clip StopWatch;
  Clip lockerSuccessClip;
  // The four voice lists are addressed by the caller's number, so their order is part of the
  // contract with callers that pass fixed indices. The two footstep lists go whole to randomOf and
  // get no index.
  std::vector<Clip> FootSteps, WalkingFootSteps, Cilent, Manager, Guard, Visitor;

  // Play operations.
  void ButtonSoundClip() { replace(ButtonSound); }
  void PlayUIButtonSound() { replace(UIButtonSound); }
  void PlayEnterBtnSound() { replace(EnterBtnSound); }
  void PlayWelcomeSound() { replace(welcomeSound); }
  void PlayDragSound() { replace(DragSound); }
  void PlayDropSound() { replace(DropSound); }
  void colliderSoundClip() { replace(colliderSound); }
  void PlayItemOpenSound() { replace(ItemOpenSound); }
  void RightAnsSoundClip() { replace(RightSound); }
  void wrongAnsSoundClip() { replace(wrong); }
  void keyboardSoundClip() { replace(keypad); }
  void AchievementClip() { replace(Achievement); }
  void levelcompleteSoundClip() { replace(levelcomplete); }
  void levelfailedSoundClip() { replace(failed); }
  void DoorBellRing();
  void SlidingDoorSound() { replace(SlidingDoor); }
  void PlayBeSeatedSound() { replace(BeSeatedSound); }
  void PlayTimerInstructionSound() { replace(TimerInstructionSound); }
  void PlayTapMachineSound() { replace(TaponMachine); }
  void PlayPressPinkBtnSound() { replace(PressPinkBtnSound); }
  void PlayChooseServiceSound() { replace(ChooseServiceSound); }
  void PlayCollectTokenSound() { replace(CollectTokenSound); }
  void ReceiptOutSound() { replace(ReceiptOut); }
  void WaitingInsSound() { replace(WaitingInstruction); }
  void PlayCounter_1() { replace(Counter_1); }
  void PlayCounter_2() { replace(Counter_2); }
  void PlayCounter_3() { replace(Counter_3); }
  void PlayGotoLockerRoomSound() { replace(gotoLockerRoom); }
  void PlayGotoManagerRoomSound() { replace(gotoManagerRoom); }
  void PlayEnterDetailSound() { replace(EnterCilentDetailSound); }
  void CilentThankSound() { replace(CilentThankyouSound); }
  void PlayStampingInstruction() { replace(StampingInstructionSound); }
  void PlayStampSound() { replace(StampingSound); }
  void PlayVerificationSound() { replace(VerificationSound); }
  void PrinterSound() { replace(Printer); }
  void PlayPrinterBtnSound() { replace(PrinterBtn); }
  void PlayFlashSound() { replace(FlashSound); }
  void PlayGlueSound() { replace(GlueSound); }
  void CilentAskingForAtmForm() { replace(CilentAtmFormRequest); }
  // This wrapper picks the list and passes i on unchanged, without a range check of its own. The
  // number counts within Cilent alone: 1 here and 1 in GuardResponses refer to different lists.
  void CilentAskingForLoanForm(int i) { line(Cilent, i); }
  void ManagerResponses(int i) { line(Manager, i); }
  void GuardResponses(int i) { line(Guard, i); }
  void VisitorAskingForLockerroom(int i) { line(Visitor, i); }
  void PlayLockerOpeningSound() { replace(LockerOpening); }
  void PlaySafeCombinationSound() { replace(SafeCombination); }
  void StopSafeCombinationSound();
  void LockerSuccessClip();
  void PlayBreifcaseTSound() { replace(Briefcase); }
  void PlayKeyrotationSound() { replace(KeyRotation); }
  void PlayScanningSound() { replace(Scanning); }
  void PlayLiftDoorSound() { replace(LiftDoorSound); }
  void PlayLiftBellSound() { replace(LiftBellSound); }
  void PlayLiftFloorSound() { replace(LiftFloorSound); }
  void BankCloseSoundClip() { replace(BankCloseSound); }
  void PlayDoneSound() { replace(DoneSound); }
  void PlayColorBtn() { replace(ColorBtn); }
  void PhoneRing() { replace(Phone); }
  void slideSoundClip() { replace(slide); }
  void characterSoundClip() { replace(characterout); }
  void maingameSoundClip() { replace(gameclip); }
  void StopWatchClip() { replace(StopWatch); }
  // Takes no index, so a caller can't ask for a particular step; the walking variant below differs
  // just in the list it hands over.
  void FootStepClip() { randomOf(FootSteps); }
  void WalkingFootStepClip() { randomOf(WalkingFootSteps); }

  // Control.
  void SoundOff();
  // applySoundOption calls this for stored option 0 and SoundOff for 1, pairing it with
  // resumeMusic so that effects and music change together.
  void SoundOn();
  void SoundSlider(float soundvol);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void replace(const Clip& c);
  void line(const std::vector<Clip>& list, int i);
  void randomOf(const std::vector<Clip>& list);
};

// The sound service while it is alive, else null.
inline SoundManager* sound() { return SoundManager::instance.live(); }

}  // namespace bank
