// SPDX-License-Identifier: MIT
// What the screens, menus and popups of this folder need from the rest of the app: the
// shell's part, the models and stores, the sound, the ads, the native services and the
// sharing and promotion controllers. One per run, filled by the wiring; tests fill it
// with their fixtures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/Card.h"
#include "native/AdPlacement.h"
#include "shell/Notice.h"
#include "shell/ShellContext.h"
#include "shell/SoundPlayer.h"

namespace spider::game {
class GameState;
}
namespace spider::persistence {
class StatisticsManager;
class UserPreferences;
class SaveGameManager;
}  // namespace spider::persistence
namespace spider::social {
class Crosspromotion;
class InviteFriendsController;
class MoreGamesController;
}  // namespace spider::social

namespace spider::screens {

// Calls into subsystems that arrive later (the ad controller). An empty function is a
// traced no-op.
struct ScreenHooks {
  // The full-screen ad of a placement ("match_start", "match_end").
  std::function<void(const std::string& placement)> showFullscreenBanner;
  // The banner's place: offsets from the corner named by align ("bottomLeft").
  std::function<void(double x, double y, const std::string& align)> setAdPosition;
  // A deal number the solver has won at this difficulty, for "winnable deals only".
  // Fallback (or none ready): an unproved deal, and a notice that says so.
  std::function<std::optional<std::uint32_t>(game::GameType type)> winnableDeal;
};

struct ScreenContext : shell::ShellContext {
  ScreenContext(const shell::ShellContext& shell, game::GameState& gameState, persistence::StatisticsManager& statistics,
                persistence::UserPreferences& preferences, persistence::SaveGameManager& saveGame,
                shell::SoundPlayer& sound, native::AdPlacement& ads)
      : shell::ShellContext(shell),
        gameState(gameState),
        statistics(statistics),
        preferences(preferences),
        saveGame(saveGame),
        sound(sound),
        ads(ads) {}

  game::GameState& gameState;
  persistence::StatisticsManager& statistics;
  persistence::UserPreferences& preferences;
  persistence::SaveGameManager& saveGame;
  shell::SoundPlayer& sound;
  native::AdPlacement& ads;
  // Any of these may be null: the screens then go on without the service.
  // Sharing, promotion and more games (src/social).
  social::InviteFriendsController* invite = nullptr;
  social::MoreGamesController* moreGames = nullptr;
  social::Crosspromotion* promotion = nullptr;
  // The line to the player over the stage; null: said in the log only.
  shell::Notice* notice = nullptr;
  ScreenHooks hooks;
  // Screen density, for the banner's offset on phones.
  double dpi = 160;
  bool isPhone = true;
};

}  // namespace spider::screens
