#!/usr/bin/env bash
# Kills the headless autoplay with SIGKILL N times at random moments of its
# days and checks after each kill that the progress file parses and holds
# every customer served, that the logs hold whole records only and that the
# next run plays on from the stored customer. Prints the figure at the end.
# Usage: tools/kill_test.sh [N]   (default 1000; BANK_KILL_SEED=S repeats the moments of a run)
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-1000}"
cmake --preset default -G Ninja >/dev/null
cmake --build --preset default -j 8 --target bank_tests_cli >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
BANK_KILLS="$n" build/tests/bank_tests_cli --gtest_brief=1 \
  --gtest_filter='KillTest.AKillAtAnyMomentKeepsEveryCustomerServedAndTheNextRunPlaysOn'
