// The game's entry point. SDL.h turns main into SDL_main where a platform
// starts the app itself (Android's activity, iOS's app delegate).
#include <SDL.h>

#include <cstdio>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char* argv[]) {
  bank::Options o;
  std::string error;
  if (!bank::parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "bank-game: %s\n%s", error.c_str(), bank::usageText());
    return 2;
  }
  if (o.help) {
    std::printf("%s", bank::usageText());
    return 0;
  }
  return bank::runGame(o);
}
