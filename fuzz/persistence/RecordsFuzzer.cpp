// SPDX-License-Identifier: MIT
// Loads arbitrary statistics and preferences records, typed buffers and stored values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Trace.h"
#include "persistence/SharedObjectStore.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "persistence/ValueLimits.h"

using namespace spider::persistence;

// The first byte picks the decoder; the rest is its input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (spider::setTraceSink([](std::string_view) {}), true);
  (void)quiet;
  if (size == 0) return 0;
  static StoreDatabase database;
  LocalStorage storage(database);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      storage.saveEntry(StatisticsManager::STORE_NAME, "data", text);
      StatisticsManager stats(storage);
      const Value fields = stats.toJson();
      for (const auto& item : fields.items()) {
        if (item.value().get<std::int64_t>() < 0) __builtin_trap();
      }
      stats.save();
      if (StatisticsManager(storage).toJson() != stats.toJson()) __builtin_trap();
      break;
    }
    case 1: {
      storage.saveEntry(UserPreferences::STORE_NAME, "data", text);
      UserPreferences prefs(storage);
      const auto speed = static_cast<std::int32_t>(prefs.speedId);
      if (speed < 1 || speed > 3 || prefs.deckId < 1 || prefs.deckId > 4 ||
          prefs.tableBackgroundId < 1 || prefs.tableBackgroundId > 4) {
        __builtin_trap();
      }
      prefs.save();
      if (UserPreferences(storage).toJson() != prefs.toJson()) __builtin_trap();
      break;
    }
    case 2: {
      const std::vector<std::uint8_t> bytes(data + 1, data + size);
      SharedObjectStore::decodeTyped(bytes, "mobile.ads.SmartAdModel");
      break;
    }
    default: {
      // A stored value as the database reads it back: one nested too deep is refused
      // before it is built. The encodings are compared, not the values: a NaN read back
      // is the same value but never equal to itself.
      if (checkMessagePackDepth(data + 1, size - 1) == DepthCheck::TooDeep) break;
      Value value = Value::from_msgpack(data + 1, data + size, true, false);
      if (!value.is_discarded()) {
        const std::vector<std::uint8_t> again = Value::to_msgpack(value);
        if (Value::to_msgpack(Value::from_msgpack(again)) != again) __builtin_trap();
      }
      break;
    }
  }
  return 0;
}
