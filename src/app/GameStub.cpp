// SPDX-License-Identifier: MIT
// Stands in for the game until the shell provides runGame.
#include <cstdio>

#include "app/GameEntry.h"

namespace spider::app {

int runGame(const AppOptions&, AppContext& context) {
  std::fprintf(stderr, "spider: the game comes with the shell work; try --demo\n");
  if (context.automation) return context.run();
  return 1;
}

}  // namespace spider::app
