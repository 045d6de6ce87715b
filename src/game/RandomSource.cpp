// SPDX-License-Identifier: MIT
// Uniform reals in [0, 1) for the shuffle.
#include "game/RandomSource.h"

#include <chrono>

namespace spider::game {

RandomSource::RandomSource() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  setSeed((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now);
}

void RandomSource::setSeed(std::uint64_t seed) { _engine.seed(seed); }

double RandomSource::nextUnit() {
  // The top 53 bits as a fraction: exact, below 1, and unlike the standard distributions
  // the same on every library.
  return static_cast<double>(_engine() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace spider::game
