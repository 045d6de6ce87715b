// SPDX-License-Identifier: MIT
// Puts this folder's screens into the app: holds their mediators in the container and
// gives navigation the builders of the main menu, new game, statistics and end-of-game
// screens, the four confirmations and the two menus.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/ScreenContext.h"

namespace spider::screens {

class ScreenActions;

// Call once, after the models exist. The context must outlive the container's
// instances (the wiring keeps both for the whole run).
void wireScreens(ScreenContext& context);

// The builders alone (tests use them without the container's other instances).
shell::ViewList buildMainMenu(ScreenContext& context);
shell::ViewList buildNewGame(ScreenContext& context);
shell::ViewList buildStatistics(ScreenContext& context);
shell::ViewList buildEndGame(ScreenContext& context);
std::unique_ptr<shell::BasePopupView> buildPopup(ScreenContext& context, std::int32_t type);
std::unique_ptr<shell::BaseMenuView> buildMenu(ScreenContext& context, std::int32_t type);

}  // namespace spider::screens
