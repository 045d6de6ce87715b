// SPDX-License-Identifier: MIT
// What the screens, menus and popups of this folder need from the rest of the app: the
// shell's part, the models and stores, the sound, the ads, the native services and the
// settings. One per run, filled by the wiring; tests fill it with their fixtures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/Card.h"
#include "native/AdPlacement.h"
#include "native/DeviceServices.h"
#include "native/SharingService.h"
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

namespace spider::screens {

// Calls into subsystems that arrive later (the ad controller, the invitation popup).
// An empty function is a traced no-op, or the fallback named beside it.
struct ScreenHooks {
  // The full-screen ad of a placement ("match_start", "match_end").
  std::function<void(const std::string& placement)> showFullscreenBanner;
  // The banner's place: offsets from the corner named by align ("bottomLeft").
  std::function<void(double x, double y, const std::string& align)> setAdPosition;
  // The invitation popup. Fallback: the generic share of the invitation text.
  std::function<void()> showInvitePopup;
  // The maker's other games. Fallback: the store search for the publisher.
  std::function<void()> showMoreGames;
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
  native::ShareService* share = nullptr;
  native::UrlOpener* urls = nullptr;
  ScreenHooks hooks;
  // The brand's web site for invite links, and the store's publisher name (settings;
  // empty when not configured).
  std::string shareSite;
  std::string storePublisher;
  // Screen density, for the banner's offset on phones.
  double dpi = 160;
  bool isPhone = true;
};

}  // namespace spider::screens
