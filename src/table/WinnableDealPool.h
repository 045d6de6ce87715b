// SPDX-License-Identifier: MIT
// Deal numbers the solver has won, a few per difficulty, kept in a store of their own so
// that a new game of "winnable deals only" starts at once. While the preference is on and
// a difficulty has fewer than POOL_SIZE, the pool deals candidates, solves them on its
// worker thread and keeps those whose win replays through the rules.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/solver/SolverWorker.h"

namespace spider::engine {
class Automation;
class Engine;
}  // namespace spider::engine
namespace spider::persistence {
class LocalStorage;
class UserPreferences;
}  // namespace spider::persistence

namespace spider::table {

class WinnableDealPool {
 public:
  static constexpr const char* STORE_NAME = "com.tarvenko.spider.winnabledeals";
  static constexpr std::size_t POOL_SIZE = 3;
  static constexpr std::size_t MAX_STORED = 16;  // per difficulty, read from the store

  // Deal numbers by difficulty: easy, normal, hard.
  using Pools = std::array<std::vector<std::uint32_t>, 3>;

  WinnableDealPool(engine::Engine& engine, persistence::LocalStorage& storage, persistence::UserPreferences& prefs);
  ~WinnableDealPool();
  WinnableDealPool(const WinnableDealPool&) = delete;
  WinnableDealPool& operator=(const WinnableDealPool&) = delete;

  // A won deal number of this difficulty, taken out of the pool (and the store), or none
  // when the pool has none yet.
  std::optional<std::uint32_t> take(game::GameType type);
  const std::vector<std::uint32_t>& deals(game::GameType type) const;
  bool isSolving() const { return _candidate.has_value(); }
  // Starts the next candidate when one is wanted (each frame; cheap when nothing is).
  void keepFilling();
  // Takes the worker's answer (the main thread's queue calls it).
  void collect();

  // The stored form, and its reading: entries that are not deal numbers, and those past
  // MAX_STORED, are dropped.
  static std::string encode(const Pools& pools);
  static Pools decode(const std::string& text, std::string& why);

  // The automation's `pool`: {"easy": [...], "normal": [...], "hard": [...]}. `current`
  // answers the pool (null when there is none).
  static void registerCommand(engine::Automation& automation, std::function<WinnableDealPool*()> current);

 private:
  struct Candidate {
    game::GameType type = game::GameType::Easy;
    std::uint32_t deal = 0;
  };
  void save() const;

  engine::Engine& _engine;
  persistence::LocalStorage& _storage;
  persistence::UserPreferences& _prefs;
  Pools _pools;
  std::optional<Candidate> _candidate;
  std::mt19937 _random;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // before the worker, which captures it
  game::solver::SolverWorker _worker;
};

}  // namespace spider::table
