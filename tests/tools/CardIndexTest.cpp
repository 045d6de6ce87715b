// SPDX-License-Identifier: MIT
// The corner index of every face ends where a long column's strip of the card ends, so a
// squeezed column still names each card whole (the tail of the Q included).
#include <cairo.h>
#include <gtest/gtest.h>

#include "CardFaces.h"
#include "table/ColumnAnimationType.h"

namespace {

using spider::tools::CARD_H;
using spider::tools::CARD_INDEX_BOTTOM;
using spider::tools::CARD_W;

TEST(CardIndex, EveryIndexEndsAboveTheStripAColumnShows) {
  // One unit for the edge of the card laid over it.
  EXPECT_LE((CARD_INDEX_BOTTOM + 1) / CARD_H, spider::table::ColumnAnimationType::INDEX_STRIP + 1e-12);
  constexpr int SCALE = 4;
  for (spider::tools::Suit suit : spider::tools::ALL_SUITS) {
    for (int rank = 1; rank <= 13; ++rank) {
      SCOPED_TRACE(std::string(spider::tools::suitWord(suit)) + " " + std::to_string(rank));
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CARD_W * SCALE, CARD_H * SCALE);
      cairo_t* cr = cairo_create(surface);
      cairo_scale(cr, SCALE, SCALE);
      spider::tools::drawCardIndex(cr, suit, rank);
      cairo_destroy(cr);
      cairo_surface_flush(surface);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      int lowest = -1, inked = 0;
      for (int y = 0; y < CARD_H * SCALE; ++y)
        for (int x = 0; x < CARD_W * SCALE; ++x)
          if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) > 24) {
            lowest = y;
            ++inked;
          }
      cairo_surface_destroy(surface);
      EXPECT_GT(inked, 40 * SCALE * SCALE) << "an index is drawn";
      EXPECT_LT(lowest, CARD_INDEX_BOTTOM * SCALE);
    }
  }
}

}  // namespace
