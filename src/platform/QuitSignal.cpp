#include "platform/QuitSignal.h"

#include <csignal>

namespace bank {

namespace {
volatile std::sig_atomic_t g_signal = 0;

void noteQuitSignal(int s) { g_signal = s; }
}  // namespace

void catchQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = noteQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;  // a write or a wait under way goes on
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int quitSignal() { return g_signal; }

const char* quitSignalName() {
  switch (g_signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "";
  }
}

}  // namespace bank
