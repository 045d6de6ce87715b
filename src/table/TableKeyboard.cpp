// SPDX-License-Identifier: MIT
// The table's keys and the focus they move.
#include "table/TableKeyboard.h"

#include <algorithm>
#include <memory>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Event.h"
#include "game/GameState.h"
#include "shell/Events.h"
#include "table/GameTableView.h"
#include "table/TableFocusView.h"

namespace spider::table {

TableKeyboard::TableKeyboard(const game::GameState& state, engine::EventBus& bus, Hooks hooks)
    : _state(state), _bus(bus), _hooks(std::move(hooks)), _focus(state) {}

void TableKeyboard::attach(GameTableView& view) {
  detach();
  _view = &view;
  _shown = false;
  _focus.reset();
}

void TableKeyboard::detach() {
  // The frame is the view's child and goes with it.
  _view = nullptr;
  _frame = nullptr;
  _shown = false;
}

bool TableKeyboard::onKey(const engine::KeyPress& press, Gate gate) {
  if (!_view || (_hooks.covered && _hooks.covered())) return false;
  using engine::Key;
  const bool plain = !press.ctrl;
  switch (press.key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      // The first key only shows where the focus is.
      if (_shown) {
        if (press.key == Key::Left) _focus.left();
        if (press.key == Key::Right) _focus.right();
        if (press.key == Key::Up) _focus.up();
        if (press.key == Key::Down) _focus.down();
      }
      _shown = true;
      draw();
      return true;
    case Key::Space:
    case Key::Enter:
      _shown = true;
      if (gate.taps) tap();
      draw();
      return true;
    default:
      break;
  }
  if (press.key != Key::Character) return false;
  if (plain && press.is('d')) {
    if (gate.taps && _view->onTouchStock) _view->onTouchStock();
    return true;
  }
  if (plain && press.is('n')) {
    if (gate.taps && _hooks.askForNewGame) _hooks.askForNewGame();
    return true;
  }
  const bool undo = press.ctrl && !press.shift && press.is('z');
  const bool redo = press.ctrl && (press.is('y') || (press.shift && press.is('z')));
  if (undo && gate.undo) _bus.dispatch(shell::GameEvent::UNDO_LAST_MOVE);
  if (redo && gate.taps) _bus.dispatch(shell::GameEvent::REDO_LAST_MOVE);
  return undo || redo;
}

void TableKeyboard::tap() {
  const TableFocus::Spot& s = _focus.spot();
  if (s.place == TableFocus::Place::Stock) {
    if (_view->onTouchStock) _view->onTouchStock();
    return;
  }
  cards::CardGroupView* column = _view->columns()[s.column];
  if (s.row && *s.row < column->cardCount()) {
    if (_view->onTouchCard) _view->onTouchCard(column->getCard(*s.row));
  } else if (_view->onTouchColumn) {
    _view->onTouchColumn(s.column);
  }
}

void TableKeyboard::follow() {
  if (!_view) return;
  _focus.follow();
  if (_shown) draw();
}

void TableKeyboard::hide() {
  _shown = false;
  if (_frame && _view && _view->childIndex(_frame) >= 0) _frame->setVisible(false);
}

void TableKeyboard::draw() {
  if (!_view) return;
  // The view's children are made anew when it is laid out again for a new size.
  if (!_frame || _view->childIndex(_frame) < 0) _frame = _view->add(std::make_unique<TableFocusView>(_view->layout().cardScale()));
  _frame->setVisible(_shown);
  _view->setChildIndex(_frame, _view->numChildren() - 1);
  if (!_shown) return;

  const TableLayout& layout = _view->layout();
  const double margin = FRAME_MARGIN * layout.cardScale();
  engine::Rect r;
  const TableFocus::Spot& s = _focus.spot();
  const cards::CardGroupView* column = s.place == TableFocus::Place::Column ? _view->columns()[s.column] : nullptr;
  if (!column) {
    const engine::Rect stock = _view->stockPlaceRect();
    const cards::Point topLeft = _view->globalToLocal({stock.x, stock.y});
    r = {topLeft.x, topLeft.y, stock.width, stock.height};
  } else if (!s.row || *s.row >= column->cardCount()) {
    r = {layout.columnX(s.column), layout.columnsTop(), layout.cardWidth(), layout.cardHeight()};
  } else {
    // From the framed card's top edge to the bottom of the column's top card: the run a
    // tap there would pick up, where its cards are headed.
    auto at = [&](std::size_t row) {
      const cards::CardView* card = column->getCard(row);
      const cards::Point p = card->restingPosition();
      return _view->globalToLocal(card->parent()->localToGlobal(p));
    };
    const cards::Point first = at(*s.row), last = at(column->cardCount() - 1);
    const double w = layout.cardWidth(), h = layout.cardHeight();
    r = {first.x - w / 2, first.y - h / 2, w, std::max(h, last.y - first.y + h)};
  }
  // Whole on the stage: the stock's place reaches its bottom edge.
  r = {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
  r.height = std::min(r.height, layout.stageHeight() - _frame->thickness() - r.y);
  _frame->frame(r);
}

}  // namespace spider::table
