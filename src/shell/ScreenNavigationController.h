// SPDX-License-Identifier: MIT
// Replaces screens with a horizontal slide, shows one popup and one menu at a time over a
// dimming overlay, tells the ad placement when the banner may show, and stops and
// restarts the app around the background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "native/AdPlacement.h"
#include "native/AnalyticsServices.h"
#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"
#include "shell/Events.h"
#include "shell/SoundPlayer.h"

namespace spider::shell {

class ScreenNavigationController {
 public:
  static constexpr double TRANSITION_TIME = 0.3;
  static constexpr double OVERLAY_SHOWN_ALPHA = 0.7;
  static constexpr double RESTART_DELAY = 0.05;

  // The rest is set by name; a hook left empty is left out.
  struct Services {
    Services(engine::Engine& engine, engine::Container& root, native::AdPlacement& ads,
             native::SessionAnalyticsService& sessions)
        : engine(engine), root(root), ads(ads), sessions(sessions) {}
    engine::Engine& engine;
    engine::Container& root;
    native::AdPlacement& ads;
    native::SessionAnalyticsService& sessions;
    // The key a session of the second analytics service starts with.
    std::string sessionKey;
    // The sound controller (looked up when needed: it is made after this controller).
    std::function<SoundPlayer*()> sound;
    // The stored sound preference, read when the app comes back; on when empty.
    std::function<bool()> isSoundEnabled;
    // Lets the device sleep (false) or keeps it awake (true).
    std::function<void(bool)> keepAwake;
  };

  explicit ScreenNavigationController(Services services);
  ~ScreenNavigationController();
  ScreenNavigationController(const ScreenNavigationController&) = delete;
  ScreenNavigationController& operator=(const ScreenNavigationController&) = delete;

  // Bus handlers.
  void onNavigate(ScreenNavigationEvent& event);
  void onOpenPopup(PopupEvent& event);
  void onClosePopup(PopupEvent& event);
  void onCloseAllPopups();
  void onOpenMenu(MenuEvent& event);
  void onCloseMenu();

  void navigateToView(ViewList views, bool animated = true, bool fromRight = true);
  // False when refused (a popup open or still sliding out).
  bool openPopup(std::unique_ptr<BasePopupView> view);
  void closePopup(BasePopupView* view);
  void closeAllPopups();
  // False when refused (this menu or one of its class is open).
  bool openMenu(std::unique_ptr<BaseMenuView> view);
  void closeMenu();

  // The shown screen, popup and menu built again for a new stage size, put in place of
  // the old ones at once: no slides, the ads left as they are, nothing reported as newly
  // shown. An empty list or a null popup or menu keeps what is shown.
  void replaceForLayout(ViewList views, std::unique_ptr<BasePopupView> popup, std::unique_ptr<BaseMenuView> menu);

  // Application lifecycle.
  void onDeactivate();
  void onActivate();

  bool isThereAPopupOnScreen() const { return !_popups.empty(); }
  bool isThereAMenuOnScreen() const { return _menu != nullptr; }
  bool isAnimatingPopup() const { return _isAnimatingPopup; }
  const std::vector<engine::DisplayObject*>& currentViews() const { return _currentViews; }
  BasePopupView* currentPopup() const { return _popups.empty() ? nullptr : _popups.back(); }
  BaseMenuView* currentMenu() const { return _menu; }

 private:
  void killAllPopups();
  void slideOut(engine::DisplayObject* view, bool fromRight);
  void slideIn(engine::DisplayObject* view, bool fromRight);
  void slideUp(engine::DisplayObject& overlay, engine::DisplayObject& container);
  void slideDownAndDispose(engine::DisplayObject* view, engine::DisplayObject& overlay,
                           engine::DisplayObject& container);
  void dispose(engine::DisplayObject* view);
  void showBannerIfScreenWantsIt();
  double stageWidth() const { return _s.engine.stage().stageWidth(); }
  double stageHeight() const { return _s.engine.stage().stageHeight(); }

  Services _s;
  std::vector<engine::DisplayObject*> _currentViews;
  std::vector<BasePopupView*> _popups;
  BaseMenuView* _menu = nullptr;
  bool _isAnimatingPopup = false;
  bool _musicWasPlaying = false;
  engine::AnimationId _restart = 0;
};

}  // namespace spider::shell
