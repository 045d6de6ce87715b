// SPDX-License-Identifier: MIT
// Owning payloads of the popup and menu events (the view classes are complete here).
#include "shell/Events.h"

#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"

namespace spider::shell {

// Popup and menu events carry a view they either own or merely point at. The plain pointer is read
// from the owning one after the move, which relies on _owned being declared before _view.
// takeView() passes ownership on, and view() still points at the same object.
PopupEvent::PopupEvent(std::string type, std::unique_ptr<BasePopupView> view, bool bubbles)
    : BusEvent(std::move(type), bubbles), _owned(std::move(view)), _view(_owned.get()) {}

PopupEvent::PopupEvent(std::string type, BasePopupView* view, bool bubbles)
    : BusEvent(std::move(type), bubbles), _view(view) {}

// Defined here because destroying the owned view needs its complete class.
PopupEvent::~PopupEvent() = default;

std::unique_ptr<BasePopupView> PopupEvent::takeView() { return std::move(_owned); }

MenuEvent::MenuEvent(std::string type, std::unique_ptr<BaseMenuView> view, bool bubbles)
    : BusEvent(std::move(type), bubbles), _owned(std::move(view)), _view(_owned.get()) {}

MenuEvent::MenuEvent(std::string type, bool bubbles) : BusEvent(std::move(type), bubbles) {}

MenuEvent::~MenuEvent() = default;

std::unique_ptr<BaseMenuView> MenuEvent::takeView() { return std::move(_owned); }

}  // namespace spider::shell
