// SPDX-License-Identifier: MIT
// The solver's evaluation of a table.
#include "game/solver/Evaluation.h"

namespace spider::game::solver {
namespace {

// Taking a run gains far more than the links it gives up: 12 suited links are worth 120, the
// foundation 600.
constexpr std::int32_t COMPLETED_RUN = 600;
constexpr std::int32_t FACE_DOWN = -30;
constexpr std::int32_t NOTHING_HIDDEN = 20;
constexpr std::int32_t EMPTY_COLUMN = 60;
constexpr std::int32_t SUITED_LINK = 10;
constexpr std::int32_t LINK = 4;
constexpr std::int32_t BREAK = -6;

}  // namespace

std::int32_t evaluate(const CompactState& s) {
  std::int32_t score = COMPLETED_RUN * static_cast<std::int32_t>(s.foundations());
  for (std::uint32_t c = 0; c < COLUMNS; ++c) {
    const std::uint32_t len = s.length(c);
    const std::uint32_t down = s.faceDown(c);
    if (len == 0) {
      score += EMPTY_COLUMN;
      continue;
    }
    score += FACE_DOWN * static_cast<std::int32_t>(down);
    if (down == 0) score += NOTHING_HIDDEN;
    const CardByte* cards = s.columnCards(c);
    // Starting at down + 1 skips the pair formed by the lowest face-up card and the hidden card
    // under it. Example: two face-down cards, then 9 and 8 of one suit, then a 5, score -60 + 10 -
    // 6 = -56.
    for (std::uint32_t i = down + 1; i < len; ++i) {
      const CardByte below = cards[i - 1];
      const CardByte above = cards[i];
      if (rankOf(above) + 1 != rankOf(below))
        score += BREAK;
      else
        score += suitOf(above) == suitOf(below) ? SUITED_LINK : LINK;
    }
  }
  return score;
}

}  // namespace spider::game::solver
