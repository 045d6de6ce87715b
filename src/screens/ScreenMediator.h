// SPDX-License-Identifier: MIT
// The base of this folder's mediators: told by the container when a view of its class
// arrives on or leaves the stage, it maps the view's buttons and the back key for as
// long as the view is shown.
#pragma once

#include <functional>
#include <string>

#include "base/Trace.h"
#include "engine/Touch.h"
#include "screens/ScreenActions.h"
#include "shell/BaseMediator.h"

namespace spider::screens {

template <class View>
class ScreenMediator : public shell::BaseMediator {
 public:
  ScreenMediator(ScreenContext& context, ScreenActions& actions)
      : shell::BaseMediator(context.engine.bus(), &context.sound), _c(context), _actions(actions) {
    context.container.onViewAdded<View>(this, [this](View& view) {
      _view = &view;
      onViewAdded(view);
    });
    context.container.onViewRemoved<View>(this, [this](View& view) {
      onViewRemoved(view);
      unmapAll(&view);
      if (_view == &view) _view = nullptr;
    });
  }
  ~ScreenMediator() override { _c.container.forget(this); }

  // The view being shown, or null.
  View* view() const { return _view; }

 protected:
  virtual void onViewAdded(View& view) = 0;
  virtual void onViewRemoved(View&) {}

  // A press without the click sound (the few buttons that play none).
  void mapSilent(engine::EventDispatcher* button, std::function<void()> handler, const View& view) {
    mapListener(
        button, engine::events::TRIGGERED, [handler = std::move(handler)](engine::Event&) { handler(); }, &view);
  }
  // The device's back key while the view is shown. The key is consumed. While the view
  // slides in or out (untouchable) the key is swallowed: the screen it leaves or the one
  // it enters answers it once the slide is over, never both.
  void watchBackKey(View& view, std::function<void()> handler) {
    View* target = &view;
    mapListener(
        &_c.engine.stage(), engine::events::KEY_DOWN,
        [target, handler = std::move(handler)](engine::Event& e) {
          if (static_cast<engine::KeyboardEvent&>(e).key() != engine::Key::Back) return;
          e.stopImmediatePropagation();
          if (!target->touchable()) return;
          handler();
        },
        &view);
  }
  // Desktop keys while the view is shown, takes touches and no popup covers it; the
  // handler answers the keys that are the view's.
  void watchKeys(View& view, std::function<void(const engine::KeyPress&)> handler) {
    View* target = &view;
    mapListener(
        &_c.engine.stage(), engine::events::KEY_DOWN,
        [this, target, handler = std::move(handler)](engine::Event& e) {
          const engine::KeyPress& press = static_cast<engine::KeyboardEvent&>(e).press();
          if (press.key == engine::Key::Back || !target->touchable() || _actions.popupOnScreen()) return;
          handler(press);
        },
        &view);
  }
  // Listens to a bus event type while the view is shown.
  void mapBusEvent(const std::string& type, std::function<void()> handler, const View& view) {
    mapListener(&_c.engine.bus(), type, [handler = std::move(handler)](engine::Event&) { handler(); }, &view);
  }

  ScreenContext& _c;
  ScreenActions& _actions;

 private:
  View* _view = nullptr;
};

}  // namespace spider::screens
