#pragma once
// SIGTERM and SIGINT (the system or a terminal asking the game to end): the
// handler only notes the signal; the main loops look at it every step, save
// and end cleanly.
namespace bank {

void catchQuitSignals();
int quitSignal();  // the signal received, 0 while none
const char* quitSignalName();  // "SIGTERM", "SIGINT" or ""

}  // namespace bank
