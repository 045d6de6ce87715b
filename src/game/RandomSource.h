// SPDX-License-Identifier: MIT
// Uniform reals in [0, 1) for the shuffle: seedable for tests and --seed, otherwise
// seeded from the system so successive runs deal differently.
#pragma once

#include <cstdint>
#include <random>

namespace spider::game {

class RandomSource {
 public:
  // Seeded from std::random_device and the clock.
  RandomSource();
  explicit RandomSource(std::uint64_t seed) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  // Uniform in [0, 1), the same sequence for a seed on every platform.
  double nextUnit();

 private:
  std::mt19937_64 _engine;
};

}  // namespace spider::game
