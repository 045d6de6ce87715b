// SPDX-License-Identifier: MIT
// The bus event catalogue: every cross-screen message has a string type and a small
// event class carrying its payload.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Event.h"

namespace spider::shell {

class BasePopupView;
class BaseMenuView;

// Every bus event: a type, a bubbling flag (default false) and optional data.
class BusEvent : public engine::Event {
 public:
  explicit BusEvent(std::string type, bool bubbles = false, std::any data = {})
      : engine::Event(std::move(type), bubbles), _data(std::move(data)) {}
  const std::any& data() const { return _data; }

 private:
  std::any _data;
};

using ViewList = std::vector<std::unique_ptr<engine::DisplayObject>>;

class ScreenNavigationEvent : public BusEvent {
 public:
  static constexpr const char* NAVIGATE_TO_SCREENS = "navigate_to_screens";
  // Declared for completeness; nothing sends them. A saved game is resumed by the main
  // menu's play button, which restores it before asking for the game screens.
  static constexpr const char* NAVIGATE_TO_GAME_FROM_LOADING = "to_game_from_loading";
  static constexpr const char* TO_BACKGROUND = "to_background";
  static constexpr const char* FROM_BACKGROUND = "from_background";

  ScreenNavigationEvent(std::string type, ViewList views = {}, bool animated = true, bool fromRight = true,
                        bool bubbles = false)
      : BusEvent(std::move(type), bubbles), _views(std::move(views)), _animated(animated), _fromRight(fromRight) {}

  const ViewList& views() const { return _views; }
  // Hands the views to whoever shows them; the event keeps none.
  ViewList takeViews() { return std::move(_views); }
  bool animated() const { return _animated; }
  bool fromRight() const { return _fromRight; }

 private:
  ViewList _views;
  bool _animated;
  bool _fromRight;
};

// Sent by navigation once a new screen's views are on the stage: their class names in
// order, the screen's own view first.
class ScreensShownEvent : public BusEvent {
 public:
  static constexpr const char* SCREENS_SHOWN = "screens_shown";

  explicit ScreensShownEvent(std::vector<std::string> views) : BusEvent(SCREENS_SHOWN), _views(std::move(views)) {}
  const std::vector<std::string>& views() const { return _views; }

 private:
  std::vector<std::string> _views;
};

// OPEN_POPUP hands over a new popup view; CLOSE_POPUP names one that is open.
class PopupEvent : public BusEvent {
 public:
  static constexpr const char* OPEN_POPUP = "open_popup";
  static constexpr const char* CLOSE_POPUP = "close_popup";
  static constexpr const char* CLOSE_ALL = "close_all_popups";

  PopupEvent(std::string type, std::unique_ptr<BasePopupView> view, bool bubbles = false);
  PopupEvent(std::string type, BasePopupView* view = nullptr, bool bubbles = false);
  ~PopupEvent() override;

  BasePopupView* view() const { return _view; }
  // The popup view when the event owns it (OPEN_POPUP); null afterwards or otherwise.
  std::unique_ptr<BasePopupView> takeView();

 private:
  std::unique_ptr<BasePopupView> _owned;
  BasePopupView* _view;
};

class MenuEvent : public BusEvent {
 public:
  static constexpr const char* OPEN_MENU = "open_menu";
  static constexpr const char* CLOSE_MENU = "close_menu";

  MenuEvent(std::string type, std::unique_ptr<BaseMenuView> view, bool bubbles = false);
  explicit MenuEvent(std::string type, bool bubbles = false);
  ~MenuEvent() override;

  BaseMenuView* view() const { return _view; }
  std::unique_ptr<BaseMenuView> takeView();

 private:
  std::unique_ptr<BaseMenuView> _owned;
  BaseMenuView* _view = nullptr;
};

class GameEvent : public BusEvent {
 public:
  static constexpr const char* UNDO_LAST_MOVE = "game_undo_last_move";
  // Plays the newest undone move or deal again (the in-game menu, the keyboard, `redo`).
  static constexpr const char* REDO_LAST_MOVE = "game_redo_last_move";
  // The next new game's deal number was chosen (the deal number popup).
  static constexpr const char* DEAL_NUMBER_CHOSEN = "game_deal_number_chosen";
  static constexpr const char* CHANGE_SPEED = "game_change_speed";
  static constexpr const char* CHANGE_DECK_BACKGROUND = "game_change_deck_background";
  static constexpr const char* CHANGE_TABLE_BACKGROUND = "game_change_table_background";
  static constexpr const char* STATS_CLEARED = "game_stats_cleared";
  // The new game screen started a game of the difficulty chosen there; data() holds its
  // game type as a std::int32_t (1 easy, 2 normal, 3 hard).
  static constexpr const char* DIFFICULTY_CHOSEN = "game_difficulty_chosen";
  // Declared for completeness; nothing sends or handles them.
  static constexpr const char* CHANGE_NUM_CARDS = "game_change_num_cards";
  static constexpr const char* MENU_INTERACTION_END = "menu_interaction_end";

  using BusEvent::BusEvent;
};

// Sent once a resized stage has settled and the draw scale follows it: the views that lay
// themselves out (the play screen) do it then.
struct LayoutEvent {
  static constexpr const char* LAYOUT_CHANGED = "layout_changed";
};

class DragEvent : public BusEvent {
 public:
  static constexpr const char* DRAG_MOVEMENT_BEGIN = "drag_movement_begin";
  static constexpr const char* DRAG_MOVEMENT_COMPLETE = "drag_movement_complete";
  using BusEvent::BusEvent;
};

class CrosspromotionEvent : public BusEvent {
 public:
  static constexpr const char* SHOWED = "promo_showed";
  static constexpr const char* CLOSED = "promo_closed";
  static constexpr const char* CLICKED = "promo_clicked";
  using BusEvent::BusEvent;
};

}  // namespace spider::shell
