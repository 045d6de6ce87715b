// SPDX-License-Identifier: MIT
// SaveGame/N saves a game with N undo records; CommitBlob/N commits a blob of the same
// size to the same store. Their ratio is the share serialisation adds to a save.
// StoreBytesPerMove/N plays a move and takes it back on such a game, saving after each:
// its bytes_per_save counter is what the process wrote to the store (file and log,
// checkpoints included) per save, which must not grow with N.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "TestDir.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "game/Turn.h"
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

// Bytes this process has passed to write calls so far.
std::uint64_t writtenBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

void StoreBytesPerMove(benchmark::State& state) {
  game::GameState& game = gameWith(static_cast<std::size_t>(state.range(0)));
  testing::TestDir dir;
  StoreDatabase database(dir.path());
  LocalStorage storage(database);
  SaveGameManager manager(storage);
  manager.saveGameState(game);
  const std::vector<game::Move> moves = game::legalMoves(game);
  if (moves.empty()) {
    state.SkipWithError("the game has no move to play");
    return;
  }
  const game::Move move = moves.front();
  const std::uint64_t start = writtenBytes();
  std::uint64_t saves = 0;
  for (auto _ : state) {
    game::play(game, move);
    manager.saveGameState(game);
    game::play(game, game::Move::undo());
    manager.saveGameState(game);
    saves += 2;
  }
  state.counters["undo_records"] = static_cast<double>(game.undoHistory().size());
  state.counters["bytes_per_save"] = saves ? static_cast<double>(writtenBytes() - start) / static_cast<double>(saves) : 0;
}

BENCHMARK(SaveGame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CommitBlob)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreBytesPerMove)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider::persistence
