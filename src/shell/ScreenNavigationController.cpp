// SPDX-License-Identifier: MIT
// Screen, popup and menu navigation and the application lifecycle.
#include "shell/ScreenNavigationController.h"

#include <algorithm>
#include <typeinfo>

#include "base/Trace.h"

namespace spider::shell {

// Keeps track of what is shown on the root: the current screen views, at most one popup and one
// menu. The root owns the views; _currentViews, _popups and _menu only borrow pointers. Closing or
// sliding away drops the pointer first and disposes the view when its slide ends, so a leaving
// view is still a child of the root but no longer counts as shown. Opening and closing also switch
// the ads. The app's deactivate and activate events stop the engine, music and session and bring
// them back after a delay.
ScreenNavigationController::ScreenNavigationController(Services services) : _s(std::move(services)) {
  _s.engine.app().addEventListener(engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); }, this);
  _s.engine.app().addEventListener(engine::events::ACTIVATE, [this](engine::Event&) { onActivate(); }, this);
}

// The pending restart captures this, so it must not outlive the controller.
ScreenNavigationController::~ScreenNavigationController() {
  _s.engine.app().removeEventListeners(this);
  _s.engine.timers().remove(_restart);
}

void ScreenNavigationController::onNavigate(ScreenNavigationEvent& event) {
  navigateToView(event.takeViews(), event.animated(), event.fromRight());
}

void ScreenNavigationController::onOpenPopup(PopupEvent& event) {
  std::unique_ptr<BasePopupView> view = event.takeView();
  if (!view) {
    trace("navigation: open_popup without a popup view ignored");
    return;
  }
  openPopup(std::move(view));
}

void ScreenNavigationController::onClosePopup(PopupEvent& event) { closePopup(event.view()); }
void ScreenNavigationController::onCloseAllPopups() { closeAllPopups(); }

void ScreenNavigationController::onOpenMenu(MenuEvent& event) {
  std::unique_ptr<BaseMenuView> view = event.takeView();
  if (!view) {
    // An already-open menu named again is refused like any repeat.
    if (!event.view()) trace("navigation: open_menu without a menu view ignored");
    return;
  }
  openMenu(std::move(view));
}

void ScreenNavigationController::onCloseMenu() { closeMenu(); }

// The pointer is dead after this call. Callers that cut a view short remove its tweens first,
// since those would go on writing to it.
void ScreenNavigationController::dispose(engine::DisplayObject* view) {
  // removeChild hands the view back only while it is still ours; dropping it disposes it.
  std::unique_ptr<engine::DisplayObject> gone = _s.root.removeChild(view);
}

// Popups vanish at once, while an open menu still slides down. An empty list is allowed: it clears
// the screen and still sends the shown event, with no names. Null entries are skipped.
void ScreenNavigationController::navigateToView(ViewList views, bool animated, bool fromRight) {
  killAllPopups();
  if (_menu) closeMenu();
  // Must follow closeMenu, which turns the remove views on when no popup is open; here they have
  // to end up off.
  _s.ads.setRemoveViewsVisibility(false);
  _s.ads.setAdVisibility(true);

  for (engine::DisplayObject* old : _currentViews) {
    if (animated) {
      slideOut(old, fromRight);
    } else {
      _s.engine.juggler().removeTweens(old);
      dispose(old);
    }
  }
  // The outgoing views now belong to their slides alone, so a further navigation does not touch
  // them again.
  _currentViews.clear();

  for (auto& view : views) {
    if (!view) continue;
    if (view->name().empty()) view->setName(view->className());
    engine::DisplayObject* added = _s.root.addChild(std::move(view));
    if (!added) continue;
    if (animated) {
      slideIn(added, fromRight);
    } else {
      added->setX(0);
    }
    _currentViews.push_back(added);
  }
  std::string names;
  std::vector<std::string> shown;
  for (auto* v : _currentViews) {
    names += (names.empty() ? "" : ", ") + v->className();
    shown.push_back(v->className());
  }
  trace("navigation: to " + (names.empty() ? std::string("no view") : names) + (animated ? "" : " without a slide"));
  ScreensShownEvent event(std::move(shown));
  _s.engine.bus().dispatchEvent(event);
}

// Old and new views move the same way: from the right on a stage 1000 wide, the old one goes from
// 0 to -1000 while the new one goes from 1000 to 0.
void ScreenNavigationController::slideOut(engine::DisplayObject* view, bool fromRight) {
  view->setTouchable(false);
  // A slideIn still running would pull the view back towards 0 and make it touchable again at its
  // end.
  _s.engine.juggler().removeTweens(view);
  _s.engine.juggler()
      .tween(view, TRANSITION_TIME)
      ->animate(engine::Property::X, fromRight ? -stageWidth() : stageWidth())
      .onComplete([this, view] {
        dispose(view);
        _isAnimatingPopup = false;
      });
}

// The view takes no touches until it has arrived. The end callback holds the bare pointer, so
// disposing the view earlier requires removing its tweens.
void ScreenNavigationController::slideIn(engine::DisplayObject* view, bool fromRight) {
  view->setTouchable(false);
  view->setX(fromRight ? stageWidth() : -stageWidth());
  _s.engine.juggler().removeTweens(view);
  _s.engine.juggler()
      .tween(view, TRANSITION_TIME)
      ->animate(engine::Property::X, 0)
      .onComplete([view] { view->setTouchable(true); });
}

// The container's y on entry is taken as its resting place, so it must be laid out already and not
// be in the middle of a slide.
void ScreenNavigationController::slideUp(engine::DisplayObject& overlay, engine::DisplayObject& container) {
  double laidOutY = container.y();
  container.setY(stageHeight());
  overlay.setAlpha(0);
  _s.engine.juggler().tween(&overlay, TRANSITION_TIME)->animate(engine::Property::Alpha, OVERLAY_SHOWN_ALPHA);
  _s.engine.juggler().tween(&container, TRANSITION_TIME)->animate(engine::Property::Y, laidOutY);
}

// Starts from wherever a slideUp has got to, so closing early does not jump. Disposal hangs on the
// container's tween; until that ends the view, overlay included, stays on the root.
void ScreenNavigationController::slideDownAndDispose(engine::DisplayObject* view, engine::DisplayObject& overlay,
                                                     engine::DisplayObject& container) {
  _s.engine.juggler().removeTweens(&overlay);
  _s.engine.juggler().removeTweens(&container);
  _s.engine.juggler().tween(&overlay, TRANSITION_TIME)->animate(engine::Property::Alpha, 0);
  _s.engine.juggler()
      .tween(&container, TRANSITION_TIME)
      ->animate(engine::Property::Y, stageHeight())
      .onComplete([this, view] {
        dispose(view);
        _isAnimatingPopup = false;
      });
}

// Needs a non-null view. A refused one is destroyed on return, as this function owns it.
bool ScreenNavigationController::openPopup(std::unique_ptr<BasePopupView> view) {
  if (!_popups.empty() || _isAnimatingPopup) {
    trace("navigation: popup " + view->className() + " refused: " +
          (_popups.empty() ? "the last popup is still sliding out" : "a popup is open"));
    return false;
  }
  // The end of slideUp does not clear this. closePopup empties _popups at once, so during the
  // slide down this flag is what refuses the next popup.
  _isAnimatingPopup = true;
  if (view->name().empty()) view->setName(view->className());
  BasePopupView* popup = static_cast<BasePopupView*>(_s.root.addChild(std::move(view)));
  if (!popup) return false;
  _popups.push_back(popup);
  slideUp(*popup->overlay(), *popup->popupContainer());
  _s.ads.setRemoveViewsVisibility(false);
  _s.ads.setAdVisibility(false);
  trace("navigation: popup " + popup->className() + " opened");
  return true;
}

// The pointer is looked up before it is used, so null or a popup closed earlier is ignored.
// Erasing it before the slide makes a second close of the same popup a no-op.
void ScreenNavigationController::closePopup(BasePopupView* view) {
  auto it = std::find(_popups.begin(), _popups.end(), view);
  if (!view || it == _popups.end()) {
    trace("navigation: close_popup for a popup that is not open ignored");
    return;
  }
  _popups.erase(it);
  view->setTouchable(false);
  slideDownAndDispose(view, *view->overlay(), *view->popupContainer());
  trace("navigation: popup " + view->className() + " closed");
  showBannerIfScreenWantsIt();
}

void ScreenNavigationController::closeAllPopups() {
  std::vector<BasePopupView*> open = _popups;
  _popups.clear();
  for (BasePopupView* view : open) {
    view->setTouchable(false);
    slideDownAndDispose(view, *view->overlay(), *view->popupContainer());
  }
  showBannerIfScreenWantsIt();
}

// An open menu keeps the ads hidden until it closes. When no current view wants the banner the ads
// stay as they are; nothing is hidden here.
void ScreenNavigationController::showBannerIfScreenWantsIt() {
  if (_menu) return;
  bool wanted = std::any_of(_currentViews.begin(), _currentViews.end(), [](engine::DisplayObject* v) {
    auto* view = dynamic_cast<BaseView*>(v);
    return view && view->shouldShowAdBanner();
  });
  if (!wanted) return;
  _s.ads.setRemoveViewsVisibility(true);
  _s.ads.setAdVisibility(true);
}

// Covers open popups only: one already closed is no longer in the list and finishes its slide. The
// flag is cleared all the same, so a new popup may open straight away.
void ScreenNavigationController::killAllPopups() {
  for (BasePopupView* view : _popups) {
    _s.engine.juggler().removeTweens(view->overlay());
    _s.engine.juggler().removeTweens(view->popupContainer());
    dispose(view);
  }
  if (!_popups.empty()) trace("navigation: popups removed at once");
  _popups.clear();
  _isAnimatingPopup = false;
}

// Needs a non-null view. Unlike a popup, a menu of another class replaces the open one, without a
// slide; one of the same class is refused and destroyed.
bool ScreenNavigationController::openMenu(std::unique_ptr<BaseMenuView> view) {
  if (_menu && (_menu == view.get() || typeid(*_menu) == typeid(*view))) {
    trace("navigation: menu " + view->className() + " is open already");
    return false;
  }
  if (_menu) {
    trace("navigation: menu " + _menu->className() + " replaced at once");
    _s.engine.juggler().removeTweens(_menu->overlay());
    _s.engine.juggler().removeTweens(_menu->menuContainer());
    dispose(_menu);
    _menu = nullptr;
  }
  if (view->name().empty()) view->setName(view->className());
  _menu = static_cast<BaseMenuView*>(_s.root.addChild(std::move(view)));
  if (!_menu) return false;
  slideUp(*_menu->overlay(), *_menu->menuContainer());
  _s.ads.setRemoveViewsVisibility(false);
  _s.ads.setAdVisibility(false);
  trace("navigation: menu " + _menu->className() + " opened");
  return true;
}

void ScreenNavigationController::closeMenu() {
  if (!_menu) return;
  BaseMenuView* menu = _menu;
  // Cleared before the slide, so that a new menu can open while this one is still leaving.
  _menu = nullptr;
  menu->setTouchable(false);
  slideDownAndDispose(menu, *menu->overlay(), *menu->menuContainer());
  trace("navigation: menu " + menu->className() + " closed");
  // With a popup still open the ads stay hidden; closing that popup decides about them.
  if (_popups.empty()) {
    _s.ads.setRemoveViewsVisibility(true);
    _s.ads.setAdVisibility(true);
  }
}

// Swaps views in place with no slide, ad change or shown event. An empty list or null pointer
// leaves that part as it is, and a menu or popup is swapped only if one is open now.
void ScreenNavigationController::replaceForLayout(ViewList views, std::unique_ptr<BasePopupView> popup,
                                                  std::unique_ptr<BaseMenuView> menu) {
  if (!views.empty()) {
    // The new views go where the old ones were: under a popup or menu that stays.
    int at = _currentViews.empty() ? 0 : std::max(0, _s.root.childIndex(_currentViews.front()));
    // The insert position was read before this loop, because the old front view has no index once
    // removed.
    for (engine::DisplayObject* old : _currentViews) {
      _s.engine.juggler().removeTweens(old);
      dispose(old);
    }
    _currentViews.clear();
    for (auto& view : views) {
      if (!view) continue;
      if (view->name().empty()) view->setName(view->className());
      if (engine::DisplayObject* added = _s.root.addChildAt(std::move(view), at)) {
        _currentViews.push_back(added);
        // Keeps the views in list order: two views inserted from index 2 land at 2 and 3.
        ++at;
      }
    }
  }
  if (menu && _menu) {
    _s.engine.juggler().removeTweens(_menu->overlay());
    _s.engine.juggler().removeTweens(_menu->menuContainer());
    dispose(_menu);
    if (menu->name().empty()) menu->setName(menu->className());
    _menu = static_cast<BaseMenuView*>(_s.root.addChild(std::move(menu)));
    // Nothing slides up here, so the overlay is set straight to the alpha the slide would have
    // ended on.
    if (_menu) _menu->overlay()->setAlpha(OVERLAY_SHOWN_ALPHA);
  }
  if (popup && !_popups.empty()) {
    const bool animating = _isAnimatingPopup;
    killAllPopups();
    // killAllPopups clears the flag, but to the player the popup never closed, so its state
    // carries over to the new one.
    _isAnimatingPopup = animating;
    if (popup->name().empty()) popup->setName(popup->className());
    auto* added = static_cast<BasePopupView*>(_s.root.addChild(std::move(popup)));
    if (added) {
      added->overlay()->setAlpha(OVERLAY_SHOWN_ALPHA);
      _popups.push_back(added);
    }
  }
}

void ScreenNavigationController::onDeactivate() {
  trace("APP STOP");
  // A restart still pending from a quick activate must not wake a stopped app.
  _s.engine.timers().remove(_restart);
  _restart = 0;
  if (_s.keepAwake) _s.keepAwake(false);
  if (SoundPlayer* sound = _s.sound ? _s.sound() : nullptr) {
    // Keeps an earlier true: if the app stops again before the delayed restart, the music is
    // already silent and would otherwise be forgotten.
    _musicWasPlaying = _musicWasPlaying || sound->isMusicPlaying();
    sound->stopMusic();
  }
  _s.root.setVisible(false);
  _s.engine.stage().setTouchable(false);
  _s.engine.stop();
  _s.sessions.endSession();
}

void ScreenNavigationController::onActivate() {
  trace("APP RESUME");
  if (_s.keepAwake) _s.keepAwake(true);
  // Two activations in a row must lead to one restart, counted from the later one.
  _s.engine.timers().remove(_restart);
  // Runs on timers(), not the juggler, because the engine stands still until this callback starts
  // it.
  _restart = _s.engine.timers().delayedCall(RESTART_DELAY, [this] {
    _restart = 0;
    _s.engine.start();
    _s.root.setVisible(true);
    _s.engine.stage().setTouchable(true);
    _s.sessions.startSession(_s.sessionKey);
    // Only the music that the background interrupted comes back.
    bool soundOn = _s.isSoundEnabled ? _s.isSoundEnabled() : true;
    SoundPlayer* sound = _s.sound ? _s.sound() : nullptr;
    if (sound && soundOn && _musicWasPlaying) sound->startMusic();
    // Cleared even when sound is off, so a later return does not start music that was not playing.
    _musicWasPlaying = false;
  });
}

}  // namespace spider::shell
