// SPDX-License-Identifier: MIT
// Hints and the "winnable from here?" mark. The solver runs on its worker thread over a
// copy of the table whenever the play screen needs an answer (the mark is on, or the
// player has asked for hints in this game); its answer comes back through the main
// thread's queue and is dropped when the table has changed since. A hint is the next move
// of the known win; else the best move on the face-up cards; else the deal; else an
// honest "no moves left".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Turn.h"
#include "game/solver/SolverWorker.h"
#include "table/HintView.h"

namespace spider::engine {
class Automation;
class Engine;
class Event;
}  // namespace spider::engine
namespace spider::game {
class GameState;
}
namespace spider::persistence {
class UserPreferences;
}
namespace spider::shell {
class SingletonContainer;
}

namespace spider::table {

class GameTableView;

// The memory one search in the running game may hold.
constexpr std::size_t IN_GAME_SOLVER_MEMORY = std::size_t{16} << 20;

struct HintServices {
  HintServices(engine::Engine& e, game::GameState& g, persistence::UserPreferences& p)
      : engine(e), gameState(g), preferences(p) {}
  engine::Engine& engine;
  game::GameState& gameState;
  persistence::UserPreferences& preferences;
  // Localised text by key; the key itself when empty.
  std::function<std::string(const std::string& key)> text;
  // Shows a short message to the player.
  std::function<void(const std::string& text)> notice;
  // Whether a popup or menu covers the table (the H key then does nothing).
  std::function<bool()> tableCovered;
  // Each search's budget: a phone's share of memory (the search finds the same wins with
  // a third of the default; see the README).
  game::solver::Budget budget = [] {
    game::solver::Budget b;
    b.time = std::chrono::milliseconds(5000);
    b.memoryBytes = IN_GAME_SOLVER_MEMORY;
    return b;
  }();
};

class HintController {
 public:
  // Sent on the bus by the in-game menu's hint button.
  static constexpr const char* SHOW_HINT = "game_show_hint";
  // How long a hint asked for while the solver works waits for it before it settles for
  // the face-up cards' move.
  static constexpr double WAIT_FOR_SOLVER = 0.5;
  static constexpr char HINT_KEY = 'h';

  enum class Source { Solver, Cards, None };
  struct Hint {
    Source source = Source::None;
    std::optional<game::Move> move;  // none: no moves left
  };
  enum class Mark { Unknown, Winnable, NotWinnable };

  HintController(HintServices services, shell::SingletonContainer* container);
  ~HintController();
  HintController(const HintController&) = delete;
  HintController& operator=(const HintController&) = delete;

  void onViewAdded(GameTableView& view);
  void onViewRemoved(GameTableView& view);

  // The player asks (menu button, key): counts the hint and shows it, at once when the
  // answer is known, else when the solver answers or WAIT_FOR_SOLVER has passed.
  void askForHint();
  // The automation's hint: waits (up to the budget) for the solver's answer for this
  // table, then counts and shows the hint and returns it.
  Hint hintNow();
  // What a hint would say now, without counting or showing it.
  Hint currentHint();

  Mark mark() const;
  // Takes a result the worker left, if any (the main thread's queue calls it).
  void collect();
  // Looks at the table: a change drops the shown hint and, when an answer is wanted,
  // starts a search (each frame while the play screen is shown).
  void checkTable();

  bool isSearching() const { return _worker.busy(); }
  const HintView& hintView() const { return _view; }
  // "dragcard 3 5 7", "tapstock" or empty: a move in the automation's words.
  static std::string automationWords(const game::Move& move);
  // The automation's `hint`: shows the hint and prints {"hint": "dragcard 3 5 7" | "tapstock"
  // | null, "source": "solver" | "cards" | "none", "mark": "winnable" | "no longer winnable" |
  // "not yet known"}. `current` answers the controller (null when there is none).
  static void registerCommand(engine::Automation& automation, std::function<HintController*()> current);

 private:
  struct Step {
    game::solver::CompactState before;
    game::Move move;
  };
  std::optional<game::solver::CompactState> tableNow() const;
  // The next move of the known win from this table, if the table lies on it.
  std::optional<game::Move> knownMove(const game::solver::CompactState& table) const;
  bool wantsAnswers() const;
  void startSearch(const game::solver::Problem& problem);
  void accept(game::solver::SolverWorker::Finished finished);
  void show(const Hint& hint);
  void showPending();
  void updateMark();
  std::string text(const std::string& key) const;

  HintServices _s;
  shell::SingletonContainer* _container;
  GameTableView* _table = nullptr;
  HintView _view;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // before the worker, which captures it
  game::solver::SolverWorker _worker;
  std::optional<game::solver::CompactState> _seen;      // the table last looked at
  std::optional<game::solver::CompactState> _searching;  // the table the worker has
  std::optional<game::solver::CompactState> _answered;   // the table of the last answer
  game::solver::Verdict _verdict = game::solver::Verdict::Unknown;
  std::vector<Step> _win;  // the known win, step by step
  bool _hintsAsked = false;
  bool _pending = false;
  engine::AnimationId _pendingTimer = 0;
};

}  // namespace spider::table
