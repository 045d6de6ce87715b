// SPDX-License-Identifier: MIT
// The pool of won deal numbers and its refilling.
#include "table/WinnableDealPool.h"

#include "base/Trace.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "game/GameState.h"
#include "persistence/LocalStorage.h"
#include "persistence/RecordFields.h"
#include "persistence/UserPreferences.h"
#include "table/HintController.h"

namespace spider::table {
namespace {

// Keeps won deal numbers in three lists and refills them in the background. The constructor loads
// the stored lists and listens for frames; each frame keepFilling may hand one candidate deal to
// the worker. The worker's callback posts to the main thread, where collect checks the answer by
// replaying it, adds the deal and saves. The single _candidate slot links the two halves and
// allows one solve at a time. These names are the keys of the stored form and must stay in the
// order of the Pools slots.
const char* const NAMES[] = {"easy", "normal", "hard"};

// The type with value 1 maps to slot 0. A value of 0 would wrap round to a huge index, so it must
// not be passed.
std::size_t indexOf(game::GameType type) { return static_cast<std::size_t>(type) - 1; }

game::GameType typeAt(std::size_t i) { return static_cast<game::GameType>(i + 1); }

// A deal is given up after this long: a new game never waits on it, so the pool only
// refills a little more slowly.
std::chrono::milliseconds budgetFor(game::GameType type) {
  return std::chrono::milliseconds(type == game::GameType::Hard ? 5000 : 2000);
}

}  // namespace

WinnableDealPool::WinnableDealPool(engine::Engine& engine, persistence::LocalStorage& storage,
                                   persistence::UserPreferences& prefs)
    : _engine(engine),
      _storage(storage),
      _prefs(prefs),
      _random(std::random_device{}()),
      _worker([this, alive = std::weak_ptr<int>(_alive)] {
        // The lists and the candidate are touched only on the main thread, so the worker just
        // posts. The posted call may run after the pool is gone; the weak pointer is then expired
        // and this is not used.
        _engine.postToMainThread([this, alive] {
          if (alive.lock()) collect();
        });
      }) {
  std::string text, why;
  if (persistence::storedRecordText(_storage.getDataObject(STORE_NAME), text, why)) {
    _pools = decode(text, why);
  }
  if (!why.empty()) trace("winnable deals: " + why + "; the pool starts from what could be read");
  _engine.stage().addEventListener(engine::events::ENTER_FRAME, [this](engine::Event&) { keepFilling(); }, this);
}

// _alive goes first, so that calls already posted to the main thread find it expired. The frame
// listener holds this and has to be removed as well.
WinnableDealPool::~WinnableDealPool() {
  _alive.reset();
  _worker.cancel();
  _engine.stage().removeEventListeners(this);
}

std::string WinnableDealPool::encode(const Pools& pools) {
  persistence::Value object = persistence::Value::object();
  for (std::size_t i = 0; i < pools.size(); ++i) object[NAMES[i]] = pools[i];
  return object.dump();
}

// Damage costs as little as possible: text that is not a record or not an object gives empty
// pools, while a bad entry is dropped alone. For an easy list of 5, -1 and 7, 5 and 7 are kept and
// why reports one dropped entry.
WinnableDealPool::Pools WinnableDealPool::decode(const std::string& text, std::string& why) {
  Pools pools;
  persistence::Value object;
  if (!persistence::parseRecord(text, object, why)) return pools;
  if (!object.is_object()) {
    why = "the stored pool is not an object";
    return pools;
  }
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < pools.size(); ++i) {
    const auto it = object.find(NAMES[i]);
    // A difficulty that is missing just stays empty and does not count as dropped.
    if (it == object.end()) continue;
    if (!it->is_array()) {
      ++dropped;
      continue;
    }
    for (const persistence::Value& v : *it) {
      // The integer test comes before the value is read, and the range is checked in 64 bits
      // before the cast, which would otherwise turn -1 into a large deal number.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
          v.get<std::int64_t>() > game::GameState::MAX_DEAL_NUMBER || pools[i].size() >= MAX_STORED) {
        ++dropped;
        continue;
      }
      pools[i].push_back(static_cast<std::uint32_t>(v.get<std::int64_t>()));
    }
  }
  if (dropped != 0) why = std::to_string(dropped) + " stored entries were not deal numbers and were dropped";
  return pools;
}

void WinnableDealPool::save() const {
  if (!_storage.saveObject(STORE_NAME, persistence::Value{{"data", encode(_pools)}}))
    trace("winnable deals: the pool could not be stored");
}

const std::vector<std::uint32_t>& WinnableDealPool::deals(game::GameType type) const {
  return _pools[indexOf(type)];
}

// Hands out the oldest deal, since collect appends at the back. Saving at once keeps the same
// entry from being offered again after a restart.
std::optional<std::uint32_t> WinnableDealPool::take(game::GameType type) {
  std::vector<std::uint32_t>& pool = _pools[indexOf(type)];
  if (pool.empty()) return std::nullopt;
  const std::uint32_t deal = pool.front();
  pool.erase(pool.begin());
  save();
  return deal;
}

void WinnableDealPool::keepFilling() {
  // A set candidate means the worker is busy, so nothing new starts until collect clears it.
  if (!_prefs.winnableDealsOnly || _candidate) return;
  // The emptiest difficulty first.
  std::size_t pick = 0;
  // The strict comparison leaves ties to the earlier difficulty: sizes 2, 1, 1 pick normal.
  for (std::size_t i = 1; i < _pools.size(); ++i)
    if (_pools[i].size() < _pools[pick].size()) pick = i;
  // The smallest list is full, so the others are too.
  if (_pools[pick].size() >= POOL_SIZE) return;
  // The mask can only clear bits, so the number never exceeds MAX_DEAL_NUMBER.
  Candidate c{typeAt(pick), static_cast<std::uint32_t>(_random() & game::GameState::MAX_DEAL_NUMBER)};
  game::GameState table;
  table.newGame(c.type, c.deal);
  const std::optional<game::solver::Problem> problem = game::solver::problemOf(table);
  // The candidate is not set yet, so the next frame simply tries another number.
  if (!problem) return;
  game::solver::Budget budget;
  budget.time = budgetFor(c.type);
  budget.memoryBytes = IN_GAME_SOLVER_MEMORY;
  _candidate = c;
  _worker.start(*problem, budget);
}

void WinnableDealPool::collect() {
  std::optional<game::solver::SolverWorker::Finished> finished = _worker.take();
  if (!finished || !_candidate) return;
  const Candidate c = *_candidate;
  // Cleared before the answer is judged, so a deal that is lost, given up or rejected also frees
  // the slot for the next one.
  _candidate.reset();
  if (finished->result.verdict != game::solver::Verdict::Winnable) return;
  // Only type and number were kept, so the table is dealt again from them. The moves are then
  // replayed on a separate state, and a deal enters the pool only if they win there.
  game::GameState table;
  table.newGame(c.type, c.deal);
  game::GameState scratch;
  if (!game::solver::replaysToWin(scratch, table.toRecord(), finished->result.moves)) {
    trace("winnable deals: a win for deal " + std::to_string(c.deal) + " does not replay; not kept");
    return;
  }
  std::vector<std::uint32_t>& pool = _pools[indexOf(c.type)];
  if (pool.size() < MAX_STORED) pool.push_back(c.deal);
  save();
  trace(std::string("winnable deals: ") + NAMES[indexOf(c.type)] + " deal " + std::to_string(c.deal) + " won in " +
        std::to_string(static_cast<long>(finished->result.milliseconds)) + " ms");
}

// The command asks current for the pool at each run instead of keeping a pointer to one.
void WinnableDealPool::registerCommand(engine::Automation& automation, std::function<WinnableDealPool*()> current) {
  automation.add("pool", "pool", [current](engine::CommandContext& c) -> std::string {
    if (!c.args.empty()) return "usage: pool";
    WinnableDealPool* pool = current ? current() : nullptr;
    if (!pool) return "there is no pool of winnable deals";
    c.out << encode(pool->_pools) << "\n";
    return "";
  });
}

}  // namespace spider::table
