// SPDX-License-Identifier: MIT
// The mediators of the four confirmations: each plays the warning sound when its popup
// arrives and answers its two buttons.
#pragma once

#include "screens/ConfirmationPopups.h"
#include "screens/ScreenMediator.h"

namespace spider::screens {

template <class View>
class PopupMediator : public ScreenMediator<View> {
 public:
  static constexpr const char* WARNING_SOUND = "Warning";
  using ScreenMediator<View>::ScreenMediator;

 protected:
  void warn() {
    // A popup built again for a new window size is not opened again.
    if (this->_c.sound.isSoundEnabled() && !this->_c.views.isRelayingOut()) this->_c.engine.audio().play(WARNING_SOUND);
  }
  // Enter on a keyboard presses the button (the answer a question's Enter stands for).
  void enterPresses(View& view, engine::Button* button) {
    View* target = &view;
    this->mapListener(
        &this->_c.engine.stage(), engine::events::KEY_DOWN,
        [target, button](engine::Event& e) {
          if (static_cast<engine::KeyboardEvent&>(e).key() != engine::Key::Enter || !target->touchable()) return;
          button->dispatchEventWith(engine::events::TRIGGERED);
        },
        &view);
  }
};

class PopupLoadOrNewGameMediator : public PopupMediator<PopupLoadOrNewGameView> {
 public:
  using PopupMediator::PopupMediator;

 private:
  void onViewAdded(PopupLoadOrNewGameView& view) override;
};

class PopupClearStatisticsMediator : public PopupMediator<PopupClearStatisticsView> {
 public:
  using PopupMediator::PopupMediator;

 private:
  void onViewAdded(PopupClearStatisticsView& view) override;
};

class PopupNewGameMediator : public PopupMediator<PopupNewGameView> {
 public:
  using PopupMediator::PopupMediator;

 private:
  void onViewAdded(PopupNewGameView& view) override;
};

class PopupQuitGameMediator : public PopupMediator<PopupQuitGameView> {
 public:
  using PopupMediator::PopupMediator;

 private:
  void onViewAdded(PopupQuitGameView& view) override;
};

}  // namespace spider::screens
