// SPDX-License-Identifier: MIT
// Hints and the winnable mark: the solver on its worker, answers taken on the main thread.
#include "table/HintController.h"

#include "base/Trace.h"
#include "cards/CardView.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Touch.h"
#include "game/GameState.h"
#include "game/solver/VisibleHint.h"
#include "persistence/UserPreferences.h"
#include "shell/SingletonContainer.h"
#include "table/GameTableView.h"

namespace spider::table {

using game::solver::CompactState;
using game::solver::Verdict;

// The services are moved into _s first, so _view takes its engine from there and not from the
// parameter. The container may be null; onViewAdded and onViewRemoved then have to be called
// directly. The SHOW_HINT listener stays for the controller's whole life, since askForHint returns
// at once while no play screen is shown.
HintController::HintController(HintServices services, shell::SingletonContainer* container)
    : _s(std::move(services)), _container(container), _view(_s.engine), _worker([this, alive = std::weak_ptr<int>(_alive)] {
        // The worker's thread: hand the answer to the main thread, which takes it if this
        // controller still exists then.
        _s.engine.postToMainThread([this, alive] {
          // The posted call can still be queued when the controller is destroyed, so members are
          // touched only after the weak pointer has proved it alive.
          if (alive.lock()) collect();
        });
      }) {
  if (_container) {
    _container->onViewAdded<GameTableView>(this, [this](GameTableView& v) { onViewAdded(v); });
    _container->onViewRemoved<GameTableView>(this, [this](GameTableView& v) { onViewRemoved(v); });
  }
  _s.engine.bus().addEventListener(SHOW_HINT, [this](engine::Event&) { askForHint(); }, this);
}

HintController::~HintController() {
  // Expires the weak pointer held by calls already posted, so an answer still in the queue is
  // ignored.
  _alive.reset();
  _worker.cancel();
  if (_pendingTimer) _s.engine.juggler().remove(_pendingTimer);
  if (_table) _s.engine.stage().removeEventListeners(this);
  if (_container) _container->forget(this);
  _s.engine.bus().removeEventListeners(this);
}

std::string HintController::text(const std::string& key) const {
  const std::string t = _s.text ? _s.text(key) : std::string();
  return t.empty() ? key : t;
}

std::string HintController::automationWords(const game::Move& move) {
  switch (move.kind) {
    case game::MoveKind::MoveRun:
      return "dragcard " + std::to_string(move.column) + " " + std::to_string(move.row) + " " +
             std::to_string(move.toColumn);
    case game::MoveKind::Deal:
      return "tapstock";
    case game::MoveKind::Undo:
    case game::MoveKind::Redo:
      break;
  }
  return "";
}

void HintController::registerCommand(engine::Automation& automation, std::function<HintController*()> current) {
  automation.add("hint", "hint", [current](engine::CommandContext& c) -> std::string {
    if (!c.args.empty()) return "usage: hint";
    // The controller is looked up at each call, so the command holds no pointer that could outlive
    // it.
    HintController* hints = current ? current() : nullptr;
    if (!hints || !hints->_table) return "the play screen is not shown";
    const Hint hint = hints->hintNow();
    const char* source = hint.source == Source::Solver ? "solver" : hint.source == Source::Cards ? "cards" : "none";
    // Read after hintNow, which may have just collected the verdict for this table.
    const Mark mark = hints->mark();
    const char* markText = mark == Mark::Winnable      ? "winnable"
                           : mark == Mark::NotWinnable ? "no longer winnable"
                                                       : "not yet known";
    c.out << "{\"hint\": " << (hint.move ? "\"" + automationWords(*hint.move) + "\"" : std::string("null"))
          << ", \"source\": \"" << source << "\", \"mark\": \"" << markText << "\"}\n";
    return "";
  });
}

// --- the play screen ----------------------------------------------------------------------

void HintController::onViewAdded(GameTableView& view) {
  // Without this, a second view would add the stage listeners twice and leave _view holding
  // objects of the first.
  if (_table) onViewRemoved(*_table);
  _table = &view;
  _seen.reset();
  // A new game (or another one restored) starts without hints asked for.
  if (_s.gameState.hintsUsed() == 0) _hintsAsked = false;
  engine::Stage& stage = _s.engine.stage();
  stage.addEventListener(engine::events::ENTER_FRAME, [this](engine::Event&) { checkTable(); }, this);
  // H asks for a hint, as the menu's button does.
  stage.addEventListener(engine::events::KEY_DOWN, [this](engine::Event& e) {
    const engine::KeyPress& press = static_cast<engine::KeyboardEvent&>(e).press();
    if (press.is(HINT_KEY) && !press.ctrl && !(_s.tableCovered && _s.tableCovered())) askForHint();
  }, this);
  checkTable();
}

void HintController::onViewRemoved(GameTableView& view) {
  // A removal reported for a view that has already been replaced must not tear down the current
  // one.
  if (&view != _table) return;
  _s.engine.stage().removeEventListeners(this);
  if (_pendingTimer) _s.engine.juggler().remove(_pendingTimer);
  _pendingTimer = 0;
  _pending = false;
  _worker.cancel();
  // Lets the same table be searched again when the play screen returns. _win and _answered are
  // kept, so a table already answered needs no new search.
  _searching.reset();
  // The order matters: clear unlights the cards and removes the glow, while forgetView only drops
  // the pointers and would leave the cards lit.
  _view.clear();
  _view.forgetView();
  _table = nullptr;
}

std::optional<CompactState> HintController::tableNow() const {
  game::solver::Stock stock;
  return CompactState::from(_s.gameState, stock);
}

bool HintController::wantsAnswers() const { return _s.preferences.showWinnable || _hintsAsked; }

void HintController::checkTable() {
  if (!_table) return;
  const std::optional<CompactState> now = tableNow();
  // Two empty states count as unchanged. The first test also guards the dereference of _seen: the
  // states are compared only when both exist.
  const bool changed = now.has_value() != _seen.has_value() || (now && !(*now == *_seen));
  if (changed) {
    _seen = now;
    _view.clear();
  }
  // This runs each frame, so a search starts only for a table that is not on the known win, not
  // the last one answered and not the one being searched. An Unknown verdict also counts as
  // answered and is not retried here.
  if (now && wantsAnswers() && !knownMove(*now) && !(_answered && *_answered == *now) &&
      !(_searching && *_searching == *now)) {
    startSearch(*game::solver::problemOf(_s.gameState));
  }
  updateMark();
}

void HintController::startSearch(const game::solver::Problem& problem) {
  _searching = problem.start;
  _worker.start(problem, _s.budget);
}

// --- answers --------------------------------------------------------------------------------

void HintController::collect() {
  std::optional<game::solver::SolverWorker::Finished> finished = _worker.take();
  if (!finished) return;
  // A newer search may have begun since this result was finished; its entry must stay, or
  // checkTable would start it again.
  if (_searching && *_searching == finished->problem.start) _searching.reset();
  const std::optional<CompactState> now = tableNow();
  if (!now || !(*now == finished->problem.start)) {
    trace("hint: the solver's answer is for a table that has changed since; dropped");
    return;
  }
  accept(std::move(*finished));
}

void HintController::accept(game::solver::SolverWorker::Finished finished) {
  game::solver::Result& r = finished.result;
  // Set whatever the verdict, so that a win rejected below does not send the same table back to
  // the solver every frame.
  _answered = finished.problem.start;
  _verdict = r.verdict;
  if (r.verdict == Verdict::Winnable) {
    // Every win is played through the rules before a hint relies on it.
    game::GameState scratch;
    // collect has just matched the current table to the problem's start, so the game's own record
    // is the right position to replay from.
    if (!game::solver::replaysToWin(scratch, _s.gameState.toRecord(), r.moves)) {
      trace("hint: the solver's win does not replay; not used");
      _verdict = Verdict::Unknown;
    } else {
      _win.clear();
      CompactState at = finished.problem.start;
      game::solver::Stock stock = finished.problem.stock;
      std::vector<game::solver::CompactMove> legal;
      for (const game::Move& m : r.moves) {
        // Each move is stored with the table it is played from, so a win of 40 moves gives 40
        // steps, and the table after the last move is not among them. The move is then looked up
        // among the legal ones, because apply needs the compact form.
        _win.push_back({at, m});
        at.moves({}, legal);
        for (const auto& c : legal) {
          if (c.toMove() == m) {
            at.apply(c, stock);
            break;
          }
        }
      }
    }
  }
  trace("hint: solver says " + game::solver::toString(_verdict) + " after " + std::to_string(r.states) +
        " positions");
  updateMark();
  // Comes after _win and _verdict are set, since the pending hint is chosen from them.
  if (_pending) showPending();
}

std::optional<game::Move> HintController::knownMove(const CompactState& table) const {
  // Searching by table and not by a running index keeps the win usable after an undo, or after the
  // player leaves its path and comes back to it.
  for (const Step& step : _win) {
    if (step.before == table) return step.move;
  }
  return std::nullopt;
}

HintController::Mark HintController::mark() const {
  if (!_seen) return Mark::Unknown;
  // Checked before the last verdict: as the player follows the win, _answered still names the
  // table where the search began, yet each table on the path is winnable.
  if (knownMove(*_seen)) return Mark::Winnable;
  if (_answered && *_answered == *_seen && _verdict == Verdict::NotWinnable) return Mark::NotWinnable;
  return Mark::Unknown;
}

void HintController::updateMark() {
  if (!_table) return;
  if (!_s.preferences.showWinnable) {
    // An empty text takes the mark away; as checkTable calls this each frame, switching the
    // preference off shows at the next one.
    _view.setMark(*_table, "", 0);
    return;
  }
  switch (mark()) {
    case Mark::Winnable:
      _view.setMark(*_table, text("winnable_mark_yes"), HintView::MARK_WINNABLE);
      break;
    case Mark::NotWinnable:
      _view.setMark(*_table, text("winnable_mark_no"), HintView::MARK_LOST);
      break;
    case Mark::Unknown:
      _view.setMark(*_table, text("winnable_mark_unknown"), HintView::MARK_UNKNOWN);
      break;
  }
}

// --- hints ------------------------------------------------------------------------------------

HintController::Hint HintController::currentHint() {
  const std::optional<CompactState> now = tableNow();
  if (now) {
    if (std::optional<game::Move> m = knownMove(*now)) return {Source::Solver, m};
  }
  std::optional<game::Move> m = game::solver::visibleHint(_s.gameState);
  return m ? Hint{Source::Cards, m} : Hint{};
}

void HintController::askForHint() {
  if (!_table || _s.gameState.isGameFinished()) return;
  _s.gameState.setHintsUsed(_s.gameState.hintsUsed() + 1);
  _hintsAsked = true;
  const std::optional<CompactState> now = tableNow();
  // Waiting pays only if an answer can still come. With a verdict of NotWinnable or Unknown for
  // this table, the hint from the cards is shown at once.
  if (now && !knownMove(*now) && !(_answered && *_answered == *now)) {
    // Give the solver a moment: its answer is usually there long before the player looks.
    if (!(_searching && *_searching == *now)) startSearch(*game::solver::problemOf(_s.gameState));
    _pending = true;
    // Asking again while waiting restarts the 0.5 seconds and still shows one hint, though both
    // requests are counted.
    if (_pendingTimer) _s.engine.juggler().remove(_pendingTimer);
    _pendingTimer = _s.engine.juggler().delayedCall(WAIT_FOR_SOLVER, [this] {
      _pendingTimer = 0;
      showPending();
    });
    return;
  }
  show(currentHint());
}

void HintController::showPending() {
  if (!_pending) return;
  _pending = false;
  if (_pendingTimer) _s.engine.juggler().remove(_pendingTimer);
  _pendingTimer = 0;
  show(currentHint());
}

HintController::Hint HintController::hintNow() {
  if (!_table) return {};
  // Once the last run is home there is nothing left to hint at, and nothing to count.
  if (!_s.gameState.isGameFinished()) _s.gameState.setHintsUsed(_s.gameState.hintsUsed() + 1);
  _hintsAsked = true;
  const std::optional<CompactState> now = tableNow();
  if (now && !knownMove(*now) && !(_answered && *_answered == *now)) {
    if (!(_searching && *_searching == *now)) startSearch(*game::solver::problemOf(_s.gameState));
    // Blocks the caller for at most the search budget plus one second, 6 seconds with the default
    // budget. collect is then called directly; the call posted by the worker later finds nothing
    // to take and returns.
    _worker.waitUntilIdle(_s.budget.time + std::chrono::seconds(1));
    collect();
  }
  // A timer left by askForHint may still fire; it finds this false and shows nothing.
  _pending = false;
  const Hint hint = currentHint();
  show(hint);
  return hint;
}

void HintController::show(const Hint& hint) {
  if (!_table) return;
  updateMark();
  if (!hint.move) {
    _view.clear();
    if (_s.notice) _s.notice(text("hint_no_moves"));
    return;
  }
  const game::Move& m = *hint.move;
  if (m.kind == game::MoveKind::Deal) {
    _view.showStock(*_table);
    return;
  }
  // The run reaches from the move's row to the end of the column: with 8 cards and row 5, it is
  // cards 5, 6 and 7. The indexes fit only the table the hint was made for, so a hint must be
  // shown before the table changes.
  const auto& cards = _s.gameState.columns()[m.column]->cards();
  std::vector<game::Card*> run(cards.begin() + static_cast<std::ptrdiff_t>(m.row), cards.end());
  _view.showRun(*_table, _table->cardViews().getCardViewsOfModels(run), m.toColumn);
}

}  // namespace spider::table
