// SPDX-License-Identifier: MIT
// Settling a resize and building the shown views again.
#include "shell/ResizeRelayout.h"

#include <cmath>
#include <string>

#include "base/Trace.h"
#include "shell/Events.h"

namespace spider::shell {

ResizeRelayout::ResizeRelayout(engine::Engine& engine, ViewContext& views, ScreenNavigationController& navigation,
                               const SpiderScreens& screens, const PopupManager& popups, const MenuManager& menus)
    : _engine(engine),
      _views(views),
      _navigation(navigation),
      _screens(screens),
      _popups(popups),
      _menus(menus),
      _laidOutWidth(engine.stage().stageWidth()),
      _laidOutHeight(engine.stage().stageHeight()) {
  _engine.stage().addEventListener(
      engine::events::RESIZE,
      [this](engine::Event&) {
        // The screens' clock: a stage resized while the app is stopped is laid out on return.
        _engine.juggler().remove(_timer);
        _timer = _engine.juggler().delayedCall(SETTLE_TIME, [this] {
          _timer = 0;
          relayoutNow();
        });
      },
      this);
}

ResizeRelayout::~ResizeRelayout() {
  _engine.stage().removeEventListeners(this);
  _engine.juggler().remove(_timer);
}

void ResizeRelayout::relayoutNow() {
  _engine.juggler().remove(_timer);
  _timer = 0;
  const double w = _engine.stage().stageWidth(), h = _engine.stage().stageHeight();
  // Back at the size it was laid out for: nothing to build.
  if (w == _laidOutWidth && h == _laidOutHeight) return;
  _laidOutWidth = w;
  _laidOutHeight = h;
  _views.followStage();
  trace("layout: the interface laid out again for " +
        std::to_string(std::lround(_views.currentStageWidth())) + "x" +
        std::to_string(std::lround(_views.currentStageHeight())));
  _views.setRelayingOut(true);
  // Built before the old ones go, so that each takes over its predecessor's state.
  std::unique_ptr<BasePopupView> popup = rebuiltPopup();
  std::unique_ptr<BaseMenuView> menu = rebuiltMenu();
  ViewList screen = rebuiltScreen();
  _navigation.replaceForLayout(std::move(screen), std::move(popup), std::move(menu));
  _engine.bus().dispatch(LayoutEvent::LAYOUT_CHANGED);
  _views.setRelayingOut(false);
}

ViewList ResizeRelayout::rebuiltScreen() {
  const std::vector<engine::DisplayObject*>& shown = _navigation.currentViews();
  auto* first = shown.empty() ? nullptr : dynamic_cast<BaseView*>(shown.front());
  if (!first || first->builderKey() < 0) return {};
  const auto screen = static_cast<SpiderScreens::Screen>(first->builderKey());
  // The play screen keeps its views: it lays its game out again on LAYOUT_CHANGED, with
  // its clock, music and moves in flight untouched.
  if (screen == SpiderScreens::Screen::Game) return {};
  ViewList views = _screens.build(screen);
  for (std::size_t i = 0; i < views.size() && i < shown.size(); ++i) {
    auto* now = dynamic_cast<BaseView*>(views[i].get());
    auto* before = dynamic_cast<BaseView*>(shown[i]);
    if (now && before) now->keepStateOf(*before);
  }
  return views;
}

namespace {
// The popup or menu built again by its builder, with its state; none when it has none.
template <class View, class Build>
std::unique_ptr<View> rebuiltOverlay(View* before, Build build) {
  if (!before) return nullptr;
  if (before->builderKey() < 0) {
    trace("layout: " + before->className() + " has no builder and keeps its layout");
    return nullptr;
  }
  std::unique_ptr<View> view = build(before->builderKey());
  if (view) view->keepStateOf(*before);
  return view;
}
}  // namespace

std::unique_ptr<BasePopupView> ResizeRelayout::rebuiltPopup() {
  return rebuiltOverlay(_navigation.currentPopup(), [this](int key) { return _popups.createPopupView(key); });
}

std::unique_ptr<BaseMenuView> ResizeRelayout::rebuiltMenu() {
  return rebuiltOverlay(_navigation.currentMenu(), [this](int key) { return _menus.createMenuView(key); });
}

}  // namespace spider::shell
