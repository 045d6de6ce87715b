// SPDX-License-Identifier: MIT
// Table layout maths on the reference stage, the four device sizes and odd windows.
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spider::table {
namespace {

// The interface scale rule: stage diagonal over the 960 x 640 diagonal.
double drawScaleOf(double w, double h) { return std::hypot(w, h) / std::hypot(960.0, 640.0); }

constexpr double FOUNDATION_AREA = 480;  // reference width of the foundation area image
// Wide enough for expected values written with two or three decimals, such as 7.27 for a gap of 80
// / 11.
constexpr double EPS = 0.01;

TEST(TableLayout, ReferenceStageNumbers) {
  TableLayout l(960, 640, 1, FOUNDATION_AREA);
  EXPECT_DOUBLE_EQ(l.cardScale(), 1);
  EXPECT_NEAR(l.cardWidth(), 88, EPS);
  EXPECT_NEAR(l.cardHeight(), 114, EPS);
  EXPECT_NEAR(l.columnGap(), 7.27, EPS);
  EXPECT_NEAR(l.columnsTop(), 58.88, EPS);
  EXPECT_NEAR(l.columnMaxHeight(), 467.12, EPS);
  EXPECT_NEAR(l.bottomRowY(), 526, EPS);
  EXPECT_NEAR(l.columnX(0), 7.27, EPS);
  EXPECT_NEAR(l.columnX(9), 864.73, EPS);
  EXPECT_NEAR(l.foundationOriginX(), 7.27, EPS);
  // Eight piles share the area, so seven steps cover what one card leaves free: 392 / 7 = 56.
  EXPECT_NEAR(l.foundationSpacing(), (480 - 88) / 7.0, EPS);
  EXPECT_NEAR(l.foundationX(7), 7.27 + 392, EPS);
  EXPECT_NEAR(l.stockX(), 7.27 + 7.27 + 480, EPS);
  EXPECT_NEAR(l.stockY(), 526, EPS);
  // The argument is the badge's own width: it is subtracted so that the badge ends flush with the
  // stock's right edge.
  EXPECT_NEAR(l.badgeX(30), l.stockX() + 88 - 30, EPS);
  EXPECT_EQ(l.headerFontSize(), 30);
  EXPECT_NEAR(l.pointsX(), 268.8, EPS);
  EXPECT_NEAR(l.movesX(), 556.8, EPS);
  EXPECT_NEAR(l.timeX(20), 19.2 + 30, EPS);
}

struct DeviceCase {
  double w, h;
  double cardWidth, cardHeight, gap, columnsTop;  // worked out by hand from the stage size
  int fontSize;
};

class TableLayoutDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(TableLayoutDevices, PlacesFitTheStage) {
  const DeviceCase c = GetParam();
  // For 800 x 480 the scale is 932.95 / 1153.78 = 0.8086, which gives a card width of 88 * 0.8086
  // = 71.157 and a gap of (800 - 711.57) / 11 = 8.039.
  TableLayout l(c.w, c.h, drawScaleOf(c.w, c.h), FOUNDATION_AREA);
  EXPECT_DOUBLE_EQ(l.cardScale(), l.drawScale()) << "device sizes keep the draw scale";
  EXPECT_NEAR(l.cardWidth(), c.cardWidth, EPS);
  EXPECT_NEAR(l.cardHeight(), c.cardHeight, EPS);
  EXPECT_NEAR(l.columnGap(), c.gap, EPS);
  EXPECT_NEAR(l.columnsTop(), c.columnsTop, EPS);
  // The scaled size is cut down to a whole number, not rounded: 2048 x 1536 gives 30 * 2.2188 =
  // 66.56 and expects 66.
  EXPECT_EQ(l.headerFontSize(), c.fontSize);
  // Ten columns and eleven gaps fill the width; the bottom row ends on the stage's bottom.
  EXPECT_NEAR(l.columnX(9) + l.cardWidth() + l.columnGap(), c.w, EPS);
  EXPECT_NEAR(l.bottomRowY() + l.cardHeight(), c.h, EPS);
  EXPECT_NEAR(l.columnsTop() + l.columnMaxHeight(), l.bottomRowY(), EPS);
  EXPECT_LE(l.stockX() + l.cardWidth(), c.w);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TableLayoutDevices,
    ::testing::Values(DeviceCase{800, 480, 71.157, 92.181, 8.039, 44.16, 24},
                      DeviceCase{1280, 720, 112.012, 145.107, 14.534, 66.24, 38},
                      DeviceCase{1024, 768, 97.627, 126.472, 4.339, 70.656, 33},
                      DeviceCase{2048, 1536, 195.254, 252.943, 8.678, 141.312, 66}));

TEST(TableLayout, SmallWindowsShrinkCardsInsteadOfOverlapping) {
  struct Case {
    double w, h;
  } cases[] = {{500, 800}, {2000, 300}, {1400, 250}};
  // At the draw scale, ten cards in the 500 wide window would need about 720. The two flat windows
  // are short of height instead: at 2000 x 300 a card would be about 200 high with only some 73
  // left for the columns.
  for (const Case& c : cases) {
    TableLayout l(c.w, c.h, drawScaleOf(c.w, c.h), FOUNDATION_AREA);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_LT(l.cardScale(), l.drawScale());
    EXPECT_GT(l.columnGap(), 0);
    // EPS leaves room for floating-point error when the shrunken cards meet the minimum exactly.
    EXPECT_GE(l.columnMaxHeight(), TableLayout::MIN_COLUMN_CARD_HEIGHTS * l.cardHeight() - EPS);
    // The gap has to be worked out from the shrunken card, or the columns would no longer span the
    // stage.
    EXPECT_NEAR(l.columnX(9) + l.cardWidth() + l.columnGap(), c.w, EPS);
  }
}

TEST(TableLayout, BannerAndOverlaySizes) {
  struct Case {
    double dpi, bannerW, bannerH;
  } cases[] = {{160, 325, 60}, {240, 485, 85}, {320, 645, 110}};
  // The expected sizes follow 320 x 50 scaled by dpi / 160, plus 5 in width and 10 in height: 240
  // dpi gives 480 + 5 by 75 + 10.
  for (const Case& c : cases) {
    const LayoutSize banner = TableLayout::phoneBannerSize(c.dpi);
    EXPECT_DOUBLE_EQ(banner.width, c.bannerW);
    EXPECT_DOUBLE_EQ(banner.height, c.bannerH);
    const LayoutSize overlay = TableLayout::overlaySize(banner);
    EXPECT_DOUBLE_EQ(overlay.width, c.bannerW + 10);
    EXPECT_DOUBLE_EQ(overlay.height, c.bannerH + 5);
  }
  TableLayout l(1024, 768, drawScaleOf(1024, 768), FOUNDATION_AREA);
  // The overlay sits in the stage's bottom right corner, here at 286, 673.
  const LayoutRect r = l.overlayRect({738, 95});
  EXPECT_DOUBLE_EQ(r.x, 1024 - 738);
  EXPECT_DOUBLE_EQ(r.y, 768 - 95);
  EXPECT_DOUBLE_EQ(r.width, 738);
  EXPECT_DOUBLE_EQ(r.height, 95);
}

TEST(TableLayout, AdjustOverlayPositionKeepsTheBottomRowLeftOfTheOverlay) {
  struct Case {
    double w, h, overlayWidth;
    bool clamped;  // the overlay leaves less than a card for the foundations
  } cases[] = {{1024, 768, 738, false},
               {2048, 1536, 738, false},
               {960, 640, 335, false},
               {800, 480, 495, false},
               {800, 480, 655, true}};
  // The widths 335, 495 and 655 are the phone overlays at 160, 240 and 320 dpi.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " overlay " << c.overlayWidth);
    TableLayout l(c.w, c.h, drawScaleOf(c.w, c.h), FOUNDATION_AREA);
    // This changes the layout in place, so each case builds its own and reads the places only
    // afterwards.
    l.adjustOverlayPosition(c.overlayWidth);
    EXPECT_GE(l.foundationSpacing(), 0);
    // The foundation area never gets narrower than one card; at that limit the spacing is 0 and
    // the eight piles lie on one another.
    EXPECT_GE(l.foundationAreaWidth(), l.cardWidth() - EPS);
    EXPECT_NEAR(l.stockX(), l.foundationOriginX() + l.foundationAreaWidth() + l.columnGap(), EPS);
    EXPECT_NEAR(l.foundationX(7) + l.cardWidth(), l.foundationOriginX() + l.foundationAreaWidth(),
                EPS);
    EXPECT_LT(l.foundationX(7) + l.cardWidth(), l.stockX());
    // With 655 taken from 800, 145 remain. Two cards of 71.157 and two gaps of 8.039 already need
    // about 158, so the stock cannot end at the overlay's edge.
    if (!c.clamped) {
      EXPECT_NEAR(l.stockX() + l.cardWidth(), c.w - c.overlayWidth, EPS);
    }
    EXPECT_NEAR(l.badgeX(20), l.stockX() + l.cardWidth() - 20, EPS);
  }
}

TEST(TableLayout, ColumnAreaIsTheColumnsEmptySpace) {
  TableLayout l(960, 640, 1, FOUNDATION_AREA);
  const LayoutRect a = l.columnArea(3);
  // Compared with the exact fraction 80 / 11, not the rounded 7.27, which is why the tolerance can
  // be this small.
  EXPECT_NEAR(a.x, 80.0 / 11 + 3 * (88 + 80.0 / 11), 1e-9);
  EXPECT_NEAR(a.y, 58.88, EPS);
  EXPECT_NEAR(a.width, 88, EPS);
  EXPECT_NEAR(a.height, 467.12, EPS);
}

}  // namespace
}  // namespace spider::table
