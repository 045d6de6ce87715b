// SPDX-License-Identifier: MIT
// The play screen's automation commands.
#include "table/TableAutomation.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "game/Turn.h"
#include "persistence/SaveGameManager.h"
#include "shell/Events.h"
#include "table/GameTableView.h"

namespace spider::table {

using cards::Point;

namespace {
// Turns typed commands into play. The tap and drag commands check their words, ask for the table
// shown now, work out a stage point from where the cards lie, and send the engine touches there,
// so the ordinary touch handling makes the move. The redo command dispatches an event instead, and
// state only prints. An empty return value means the command ran; other text says why it did not.
constexpr double FRAME = 1.0 / 60.0;

// Accepts a whole decimal number below the limit and nothing else: with limit 10, "9" gives 9,
// while "10", "7x", "-1" and an empty word give no value. A number too large for the type is
// refused through ec.
std::optional<std::size_t> index(const std::string& word, std::size_t limit) {
  std::size_t v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end || v >= limit) return std::nullopt;
  return v;
}

// The card's visible strip: from its top edge down to the next card's top edge.
Point visiblePartOf(const cards::CardGroupView& column, std::size_t row) {
  const cards::CardView* card = column.getCard(row);
  const double h = card->cardHeight();
  const double top = card->y() - h / 2;
  double bottom = top + h;
  // Card positions are centres, hence the half heights. With h 100, this card at y 50 and the next
  // at y 80, the strip runs from 0 to 30 and the point lies at 15; the card's own middle, 50,
  // would hit the next card.
  if (row + 1 < column.cardCount()) bottom = std::min(bottom, column.getCard(row + 1)->y() - h / 2);
  return column.localToGlobal({card->x(), (top + bottom) / 2});
}
}  // namespace

std::optional<Point> TableAutomation::cardPoint(const GameTableView& view, std::size_t column, std::size_t row) {
  if (column >= view.columns().size()) return std::nullopt;
  const cards::CardGroupView& c = *view.columns()[column];
  // visiblePartOf reads the card unchecked, so the row must be tested first.
  if (row >= c.cardCount()) return std::nullopt;
  return visiblePartOf(c, row);
}

std::optional<Point> TableAutomation::columnPoint(const GameTableView& view, std::size_t column) {
  if (column >= view.columns().size()) return std::nullopt;
  const cards::CardGroupView& c = *view.columns()[column];
  const double width = view.layout().cardWidth();
  const double bottom = view.layout().columnMaxHeight();
  // For an empty column top stays 0, which puts the point halfway down the column.
  double top = 0;
  if (c.cardCount() > 0) {
    const cards::CardView* last = c.getCard(c.cardCount() - 1);
    top = last->y() + last->cardHeight() / 2;
  }
  if (top >= bottom) return std::nullopt;  // no free space below the cards
  return c.localToGlobal({width / 2, (top + bottom) / 2});
}

Point TableAutomation::stockPoint(const GameTableView& view) {
  // This rectangle is already in stage coordinates, unlike the cards' positions, so it needs no
  // localToGlobal.
  const engine::Rect r = view.stockPlaceRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

std::optional<Point> TableAutomation::dropPoint(const GameTableView& view, std::size_t column) {
  if (column >= view.columns().size()) return std::nullopt;
  const cards::CardGroupView& c = *view.columns()[column];
  if (c.cardCount() == 0) return c.localToGlobal({view.layout().cardWidth() / 2, view.layout().cardHeight() / 2});
  const cards::CardView* last = c.getCard(c.cardCount() - 1);
  return c.localToGlobal({last->x(), last->y()});
}

void TableAutomation::registerCommands(engine::Automation& automation, std::function<GameTableView*()> currentView,
                                       const game::GameState& gameState) {
  // The commands outlive this call and hold copies of their captures. Sharing the counter lets
  // taps and drags draw from one sequence, so successive gestures get different ids.
  auto nextId = std::make_shared<int>(FIRST_TOUCH_ID);
  auto tap = [nextId](engine::Engine& e, Point p) {
    const int id = (*nextId)++;
    e.onTouch(id, engine::TouchPhase::Began, p.x, p.y);
    e.onTouch(id, engine::TouchPhase::Ended, p.x, p.y);
  };
  // Asked anew by each command that needs the table, since the view may have changed after
  // registration.
  auto table = [currentView](std::string& error) -> GameTableView* {
    GameTableView* v = currentView ? currentView() : nullptr;
    if (!v) error = "the play screen is not shown";
    return v;
  };
  // Only a bound for parsing; cardPoint checks the row against the cards the column holds.
  constexpr std::size_t MAX_ROW = 104;

  automation.add("tapcard", "tapcard COL ROW", [=](engine::CommandContext& c) -> std::string {
    if (c.args.size() != 2) return "usage: tapcard COL ROW";
    std::string error;
    GameTableView* v = table(error);
    if (!v) return error;
    const auto col = index(c.args[0], v->columns().size());
    const auto row = index(c.args[1], MAX_ROW);
    if (!col || !row) return "usage: tapcard COL ROW (COL 0 to 9, ROW from 0 at the bottom)";
    const auto p = cardPoint(*v, *col, *row);
    if (!p) return "column " + c.args[0] + " has no card " + c.args[1];
    tap(c.engine, *p);
    return "";
  });
  automation.add("tapcolumn", "tapcolumn COL", [=](engine::CommandContext& c) -> std::string {
    if (c.args.size() != 1) return "usage: tapcolumn COL";
    std::string error;
    GameTableView* v = table(error);
    if (!v) return error;
    const auto col = index(c.args[0], v->columns().size());
    if (!col) return "usage: tapcolumn COL (0 to 9)";
    const auto p = columnPoint(*v, *col);
    if (!p) return "column " + c.args[0] + " has no free space below its cards";
    tap(c.engine, *p);
    return "";
  });
  automation.add("tapstock", "tapstock", [=](engine::CommandContext& c) -> std::string {
    if (!c.args.empty()) return "usage: tapstock";
    std::string error;
    GameTableView* v = table(error);
    if (!v) return error;
    tap(c.engine, stockPoint(*v));
    return "";
  });
  automation.add("dragcard", "dragcard COL ROW TOCOL", [=](engine::CommandContext& c) -> std::string {
    if (c.args.size() != 3) return "usage: dragcard COL ROW TOCOL";
    std::string error;
    GameTableView* v = table(error);
    if (!v) return error;
    const auto col = index(c.args[0], v->columns().size());
    const auto row = index(c.args[1], MAX_ROW);
    const auto to = index(c.args[2], v->columns().size());
    if (!col || !row || !to) return "usage: dragcard COL ROW TOCOL (columns 0 to 9)";
    const auto from = cardPoint(*v, *col, *row);
    if (!from) return "column " + c.args[0] + " has no card " + c.args[1];
    // The index check above rules out the one case where dropPoint gives nothing, so target is
    // used without a test.
    const auto target = dropPoint(*v, *to);
    const int id = (*nextId)++;
    c.engine.onTouch(id, engine::TouchPhase::Began, from->x, from->y);
    // Both ends are fixed before the first wait and the view is not read again, so the path stays
    // straight whatever moves meanwhile. From x 100 to 220, the first step lands on 110 and the
    // twelfth on 220.
    for (int i = 1; i <= DRAG_STEPS; ++i) {
      c.host.wait(FRAME);
      const double k = static_cast<double>(i) / DRAG_STEPS;
      c.engine.onTouch(id, engine::TouchPhase::Moved, from->x + (target->x - from->x) * k,
                       from->y + (target->y - from->y) * k);
    }
    c.engine.onTouch(id, engine::TouchPhase::Ended, target->x, target->y);
    return "";
  });
  // A pointer, because capturing the reference with [=] would copy the game state and redo would
  // judge an old one. The state must outlive the commands.
  const game::GameState* state = &gameState;
  automation.add("redo", "redo", [=](engine::CommandContext& c) -> std::string {
    if (!c.args.empty()) return "usage: redo";
    std::string error;
    if (!table(error)) return error;
    if (!game::canRedo(*state)) return "nothing to redo";
    c.engine.bus().dispatch(shell::GameEvent::REDO_LAST_MOVE);
    return "";
  });
  // Does not ask for the table, so it also answers while another screen is up.
  automation.add("state", "state", [state](engine::CommandContext& c) -> std::string {
    if (!c.args.empty()) return "usage: state";
    c.out << persistence::SaveGameManager::gameStateText(*state) << "\n";
    return "";
  });
}

}  // namespace spider::table
