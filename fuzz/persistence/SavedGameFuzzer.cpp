// SPDX-License-Identifier: MIT
// Restores arbitrary stored texts as saved games, then undoes everything they recorded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Trace.h"
#include "game/GameState.h"
#include "game/UndoRule.h"
#include "persistence/SavedGameRecord.h"
#include "persistence/ValueLimits.h"

using spider::game::GameRecord;
using spider::game::GameState;
using spider::persistence::SavedGameRecord;
using spider::persistence::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (spider::setTraceSink([](std::string_view) {}), true);
  (void)quiet;
  static GameState state;

  // Text is read as a stored record; anything else as MessagePack, which reaches deep
  // into the decoder with well-formed but odd shapes far more often than mutated text.
  Value object;
  std::string why;
  if (size > 0 && data[0] == '{') {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!SavedGameRecord::parse(text, object, why)) return 0;
  } else {
    // As the store reads a value: one nested too deep is refused before it is built.
    if (spider::persistence::checkMessagePackDepth(data, size) == spider::persistence::DepthCheck::TooDeep) return 0;
    object = Value::from_msgpack(data, data + size, true, false);
    if (object.is_discarded()) return 0;
  }
  auto record = SavedGameRecord::fromJson(object, why);
  if (!record) return 0;
  state.copyFrom(*record);

  // What the table writes must read back as the same table.
  Value again;
  if (!SavedGameRecord::parse(SavedGameRecord::toJsonText(state.toRecord()), again, why)) __builtin_trap();
  auto reread = SavedGameRecord::fromJson(again, why);
  if (!reread) __builtin_trap();
  GameState copy;
  copy.copyFrom(*reread);
  GameRecord lhs = state.toRecord(), rhs = copy.toRecord();
  lhs.deckOfCards.clear();
  rhs.deckOfCards.clear();
  if (!(lhs == rhs)) __builtin_trap();

  // Undo records from outside must be refused or carried out, never crash.
  const std::size_t steps = state.undoHistory().size();
  for (std::size_t i = 0; i <= steps; ++i) {
    if (!spider::game::UndoRule::undoLastMove(state).undone) break;
  }
  return 0;
}
