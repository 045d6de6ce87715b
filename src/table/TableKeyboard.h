// SPDX-License-Identifier: MIT
// Keyboard play on the table: the arrows move a drawn focus over the columns, their
// cards and the stock; Space and Enter tap the focus (pick up, then put down); D deals;
// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo; N asks for a new game. The focus shows
// from the first key and hides at the next touch, so it stays out of a finger's way.
#pragma once

#include <functional>

#include "engine/Backend.h"
#include "table/TableFocus.h"

namespace spider::engine {
class EventBus;
}
namespace spider::game {
class GameState;
}

namespace spider::table {

class GameTableView;
class TableFocusView;

class TableKeyboard {
 public:
  static constexpr double FRAME_MARGIN = 2;  // stage units at draw scale 1, around the framed cards

  // What the table may do with a key just now.
  struct Gate {
    bool taps = false;  // taps, deals, redo: only while the table waits for the player
    bool undo = false;  // also while a completed run waits to fly home
  };
  struct Hooks {
    // A popup, a menu or the open bar of the in-game menu covers the table.
    std::function<bool()> covered;
    // The new-game confirmation (the in-game menu's new game).
    std::function<void()> askForNewGame;
  };

  TableKeyboard(const game::GameState& state, engine::EventBus& bus, Hooks hooks);

  void attach(GameTableView& view);
  void detach();

  // A key on the play screen; false when it is none of the table's keys (or nothing may
  // answer it now) and was left alone.
  bool onKey(const engine::KeyPress& press, Gate gate);
  // After the views followed the model: the focus stays on a place that exists, drawn on top.
  void follow();
  // A touch: the focus goes out of sight until the next key.
  void hide();

  const TableFocus& focus() const { return _focus; }
  bool shown() const { return _shown; }
  TableFocusView* frameView() const { return _frame; }

 private:
  void tap();
  void draw();

  const game::GameState& _state;
  engine::EventBus& _bus;
  Hooks _hooks;
  TableFocus _focus;
  GameTableView* _view = nullptr;
  TableFocusView* _frame = nullptr;  // a child of the view while attached
  bool _shown = false;
};

}  // namespace spider::table
