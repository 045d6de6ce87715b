// SPDX-License-Identifier: MIT
// The stored pool of winnable deals: whatever the text, the reading gives deal numbers in
// range, at most MAX_STORED a difficulty, and encodes back to what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Trace.h"
#include "game/GameState.h"
#include "table/WinnableDealPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using spider::table::WinnableDealPool;
  static const bool quiet = [] {
    spider::setTraceSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::string why;
  const WinnableDealPool::Pools pools =
      WinnableDealPool::decode(std::string(reinterpret_cast<const char*>(data), size), why);
  for (const auto& pool : pools) {
    if (pool.size() > WinnableDealPool::MAX_STORED) std::abort();
    for (std::uint32_t deal : pool)
      if (deal > spider::game::GameState::MAX_DEAL_NUMBER) std::abort();
  }
  std::string again;
  if (WinnableDealPool::decode(WinnableDealPool::encode(pools), again) != pools) std::abort();
  return 0;
}
