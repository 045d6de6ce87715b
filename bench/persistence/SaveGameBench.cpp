// SPDX-License-Identifier: MIT
// SaveGame/N saves a game with N undo records; CommitBlob/N commits a blob of the same
// size to the same store. Their ratio is the share serialisation adds to a save.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "TestDir.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/SaveGameManager.h"

namespace spider::persistence {
namespace {

constexpr int MAX_PLAY_STEPS = 50000;

// A played game with exactly n undo records, made once per n.
game::GameState& gameWith(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<game::GameState>> games;
  auto& slot = games[n];
  if (!slot) {
    static const bool quiet = (setTraceSink([](std::string_view) {}), true);
    (void)quiet;
    slot = std::make_unique<game::GameState>();
    slot->setRandomSeed(n + 1);
    slot->newGame(game::GameState::TYPE_NORMAL);
    std::mt19937 rng(static_cast<std::mt19937::result_type>(n));
    for (int step = 0; step < MAX_PLAY_STEPS && slot->undoHistory().size() < n; ++step) {
      testing::randomStep(*slot, rng);
    }
    while (slot->undoHistory().size() > n) slot->removeLastUndoData();
  }
  return *slot;
}

void SaveGame(benchmark::State& state) {
  game::GameState& game = gameWith(static_cast<std::size_t>(state.range(0)));
  testing::TestDir dir;
  StoreDatabase database(dir.path());
  LocalStorage storage(database);
  SaveGameManager manager(storage);
  std::uint32_t seconds = 0;
  for (auto _ : state) {
    game.setTime(++seconds);  // a new record each time, as the clock makes it
    manager.saveGameState(game);
  }
  state.counters["undo_records"] = static_cast<double>(game.undoHistory().size());
  state.counters["record_bytes"] = static_cast<double>(SaveGameManager::gameStateText(game).size());
}

void CommitBlob(benchmark::State& state) {
  const std::size_t size = SaveGameManager::gameStateText(gameWith(static_cast<std::size_t>(state.range(0)))).size();
  testing::TestDir dir;
  StoreDatabase database(dir.path());
  LocalStorage storage(database);
  std::vector<std::uint8_t> blob(size, 'x');
  std::size_t i = 0;
  for (auto _ : state) {
    ++blob[i++ % size];  // a new value each time, as every save is
    storage.saveEntry(SaveGameManager::STORE_NAME, SaveGameManager::DATA_KEY, Value::binary(blob));
  }
  state.counters["record_bytes"] = static_cast<double>(size);
}

BENCHMARK(SaveGame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CommitBlob)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider::persistence
