// SPDX-License-Identifier: MIT
// What the screens, menus and popups of this folder need from the rest of the app: the
// engine and navigation, the models and stores, the sound, the ads, the native services
// and the texts. One per run, filled by the wiring; tests fill it with their fixtures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "native/AdPlacement.h"
#include "native/AnalyticsServices.h"
#include "native/DeviceServices.h"
#include "native/SharingService.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SingletonContainer.h"
#include "shell/SoundPlayer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::game {
class GameState;
}
namespace spider::persistence {
class StatisticsManager;
class UserPreferences;
class SaveGameManager;
}  // namespace spider::persistence

namespace spider::screens {

// A text of the bundle by key, with "{0}"... filled; never empty ("!-key-!" when missing).
using TextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)>;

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
};

struct ScreenContext {
  engine::Engine& engine;
  shell::SingletonContainer& container;
  shell::ViewContext& views;
  shell::SpiderScreens& screens;
  shell::PopupManager& popups;
  shell::MenuManager& menus;
  shell::ScreenNavigationController& navigation;
  game::GameState& gameState;
  persistence::StatisticsManager& statistics;
  persistence::UserPreferences& preferences;
  persistence::SaveGameManager& saveGame;
  shell::SoundPlayer& sound;
  native::AdPlacement& ads;
  // Any of these may be null: the screens then go on without the service.
  native::AnalyticsService* analytics = nullptr;
  native::ShareService* share = nullptr;
  native::UrlOpener* urls = nullptr;
  TextLookup text;
  ScreenHooks hooks;
  // The brand's web site for invite links, and the store's publisher name (settings;
  // empty when not configured).
  std::string shareSite;
  std::string storePublisher;
  // Screen density, for the banner's offset on phones.
  double dpi = 160;
  bool isPhone = true;

  std::string getString(const std::string& key, const std::vector<std::string>& parameters = {}) const;
};

}  // namespace spider::screens
