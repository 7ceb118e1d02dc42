#pragma once
// The places in the game that ask for an interstitial, each with its ad
// location: the number the remote list of locations switches on and off,
// and whether the request shows the game's own loading cover. Every request
// allows 4 s of loading and waits 0.1 s; showInterstitial (ads/AdsManager.h)
// is the one call.
namespace bank {

struct AdLocation {
  int number;
  bool customLoading = false;
};

namespace adLocations {
// The menu.
inline constexpr AdLocation RateUsClosed{2};
inline constexpr AdLocation ExitPanelClosed{3};
inline constexpr AdLocation MenuPlay{4, true};
inline constexpr AdLocation MenuPlayFirstTime{24, true};
// The lobby: the token machine's start and the walk to the counter.
inline constexpr AdLocation TokenMachine{6};
inline constexpr AdLocation TokenMachineFirstTime{23};
inline constexpr AdLocation WalkToCounter{5};
inline constexpr AdLocation WalkToCounterFirstTime{22};
// Every task scene's pause, and the level-complete scene.
inline constexpr AdLocation Pause{7};
inline constexpr AdLocation LevelComplete{10};
// The task scenes.
inline constexpr AdLocation BalanceVerifying{11};
inline constexpr AdLocation BillVerifying{12};
inline constexpr AdLocation DepositProcessing{13};
inline constexpr AdLocation StatementPrinter{14};
inline constexpr AdLocation LoanManagerRoom{15};
inline constexpr AdLocation LoanFormFilled{16};
inline constexpr AdLocation DepositCashMachine{17};
inline constexpr AdLocation BillCashMachine{18};
inline constexpr AdLocation ATMSecondSignature{20};
inline constexpr AdLocation ATMFormFilled{21};
inline constexpr AdLocation LockerKeyHandedOver{19};
inline constexpr AdLocation LockerScanDone{9};
inline constexpr AdLocation LockerBriefcaseBack{8};
}  // namespace adLocations

}  // namespace bank
