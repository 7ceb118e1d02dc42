#pragma once
// Progress-store keys and scene names, spelled once.
namespace bank {

namespace keys {
// Game flow (integers, default 0).
inline constexpr const char* CurrentScene = "CurrentScene";
inline constexpr const char* GeneratedToken = "GeneratedToken";
inline constexpr const char* Scenetwo = "Scenetwo";
// The customer on the road, their place (0..3) in their task's cast; absent
// until the first is drawn.
inline constexpr const char* Customer = "Customer";
// Options and first-run flags.
inline constexpr const char* Sound = "Sound";
inline constexpr const char* PrivacyPopUP = "PrivacyPopUP";
inline constexpr const char* AppOpenIn = "AppOpenIn";
inline constexpr const char* FirstTimeinMEnu = "FirstTimeinMEnu";
inline constexpr const char* FirstTimead_2 = "FirstTimead_2";
inline constexpr const char* FirsTimeAd_1 = "FirsTimeAd_1";
inline constexpr const char* SoundVolume = "SoundVolume";  // float
inline constexpr const char* Svolume = "Svolume";          // float
// The ad service's (read only by the game).
inline constexpr const char* LastTime = "LastTime";                          // text
inline constexpr const char* firstTimeUser = "firstTimeUser";                // integer
inline constexpr const char* RequestAppOpenAd_ART = "RequestAppOpenAd_ART";  // integer
// What a first-run flag stores once its action has happened.
inline constexpr int kDone = 12;
}  // namespace keys

namespace scenes {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* MainGame = "MainGame";
inline constexpr const char* TokenGenerationScene = "TokenGenerationScene";
inline constexpr const char* CustomerService = "CustomerService";
inline constexpr const char* MainCounter = "MainCounter";
inline constexpr const char* LockerRoom = "LockerRoom";
inline constexpr const char* AccountStatement = "AccountStatement";
inline constexpr const char* LoanApplication = "LoanApplication";
inline constexpr const char* BillPayment = "BillPayment";
inline constexpr const char* CashDeposite = "CashDeposite";
inline constexpr const char* ATMApplication = "ATMApplication";
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* BankClose = "BankClose";
}  // namespace scenes

}  // namespace bank
