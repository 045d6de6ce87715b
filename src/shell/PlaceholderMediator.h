// SPDX-License-Identifier: MIT
// The mediator of a placeholder view class: maps the view's buttons when a view of its
// class arrives on the stage, drops them when it leaves, and answers the back key for
// screens. The real mediators replace these one by one.
#pragma once

#include <string>
#include <type_traits>

#include "base/Trace.h"
#include "engine/Touch.h"
#include "shell/BaseMediator.h"
#include "shell/PlaceholderViews.h"
#include "shell/SingletonContainer.h"

namespace spider::shell {

template <class View>
class PlaceholderMediator : public BaseMediator {
 public:
  PlaceholderMediator(SingletonContainer& container, engine::Stage& stage, SoundPlayer* sound, std::string name)
      : BaseMediator(container.bus(), sound), _container(container), _stage(stage), _name(std::move(name)) {
    container.onViewAdded<View>(this, [this](View& view) { onViewAdded(view); });
    container.onViewRemoved<View>(this, [this](View& view) { onViewRemoved(view); });
  }
  ~PlaceholderMediator() override { _container.forget(this); }

  int viewsShown() const { return _shown; }

 private:
  void onViewAdded(View& view) {
    ++_shown;
    trace(_name + ": view added");
    const auto& buttons = view.buttons();
    const auto& actions = view.actions();
    for (std::size_t i = 0; i < buttons.size() && i < actions.size(); ++i) mapButton(buttons[i], actions[i].run, &view);
    if constexpr (std::is_base_of_v<PlaceholderScreen, View>) {
      if (view.back) {
        auto back = view.back;
        mapListener(
            &_stage, engine::events::KEY_DOWN,
            [back](engine::Event& e) {
              if (static_cast<engine::KeyboardEvent&>(e).key() == engine::Key::Back) back();
            },
            &view);
      }
    }
  }
  void onViewRemoved(View& view) {
    trace(_name + ": view removed");
    unmapAll(&view);
  }

  SingletonContainer& _container;
  engine::Stage& _stage;
  std::string _name;
  int _shown = 0;
};

}  // namespace spider::shell
