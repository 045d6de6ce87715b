// SPDX-License-Identifier: MIT
// Where every place of the play screen lies, in stage units, from the stage size and scale.
#pragma once

#include <cstddef>

namespace spider::table {

struct LayoutSize {
  double width = 0;
  double height = 0;
};

struct LayoutRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Card sizes, gaps and pile positions of the table, computed once when the view is made.
// Everything scales with the card scale: the draw scale, limited only on windows too
// narrow or too low for ten columns of cards (so piles never overlap or leave the stage).
class TableLayout {
 public:
  static constexpr std::size_t NUMBER_OF_COLUMNS = 10;
  static constexpr std::size_t NUMBER_OF_FOUNDATIONS = 8;
  static constexpr double CARD_WIDTH = 88;    // reference units
  static constexpr double CARD_HEIGHT = 114;  // reference units
  static constexpr double COLUMNS_TOP_RATIO = 0.092;
  // The narrowest gap between columns, in reference units, that a small window keeps.
  static constexpr double MIN_COLUMN_GAP = 2;
  // A column holds at least this many card heights before its run gets compressed.
  static constexpr double MIN_COLUMN_CARD_HEIGHTS = 3;
  // Header texts.
  static constexpr double CLOCK_X_RATIO = 0.02;
  static constexpr double TIME_X_CLOCK_WIDTHS = 1.5;
  static constexpr double POINTS_X_RATIO = 0.28;
  static constexpr double MOVES_X_RATIO = 0.58;
  static constexpr double HEADER_TEXT_WIDTH_RATIO = 0.3;
  static constexpr double HEADER_FONT_SIZE = 30;
  // Banner overlay: the phone banner's size in device pixels, and the overlay's margin.
  static constexpr double PHONE_BANNER_WIDTH = 320;
  static constexpr double PHONE_BANNER_HEIGHT = 50;
  static constexpr double PHONE_BANNER_EXTRA_WIDTH = 5;
  static constexpr double PHONE_BANNER_EXTRA_HEIGHT = 10;
  static constexpr double DENSITY_BASE = 160;
  static constexpr double OVERLAY_EXTRA_WIDTH = 10;
  static constexpr double OVERLAY_EXTRA_HEIGHT = 5;

  // stageWidth/stageHeight W and H, drawScale s; foundationAreaWidth is the width of the
  // foundation area image in reference units (it is drawn at the card scale).
  TableLayout(double stageWidth, double stageHeight, double drawScale,
              double foundationAreaWidth);

  // The card scale a stage of that size gets: s unless the stage is too small for it.
  static double cardScaleFor(double stageWidth, double stageHeight, double drawScale);

  double stageWidth() const { return _stageWidth; }
  double stageHeight() const { return _stageHeight; }
  double drawScale() const { return _drawScale; }
  // The scale of cards and table pieces: s unless the stage is too small for it.
  double cardScale() const { return _cardScale; }

  double cardWidth() const { return _cardWidth; }
  double cardHeight() const { return _cardHeight; }
  double columnGap() const { return _gap; }

  double columnsTop() const { return _columnsTop; }
  double columnX(std::size_t index) const;
  // A column's max height: from the columns' top down to the top of the bottom row.
  double columnMaxHeight() const { return _bottomRowY - _columnsTop; }
  // The empty space of a column: its touch area when it holds no card.
  LayoutRect columnArea(std::size_t index) const;

  // Bottom row: foundation area at F, eight fanned foundations, the stock beside them.
  double bottomRowY() const { return _bottomRowY; }
  double foundationOriginX() const { return _gap; }
  double foundationAreaWidth() const { return _foundationAreaWidth; }
  double foundationSpacing() const { return _foundationSpacing; }
  double foundationX(std::size_t index) const;
  double stockX() const { return _stockX; }
  double stockY() const { return _bottomRowY; }
  // The remaining-deals badge: its right edge on the stock card's right edge.
  double badgeX(double badgeWidth) const { return _stockX + _cardWidth - badgeWidth; }

  // Header, from the header and clock image sizes in stage units.
  double clockX() const { return CLOCK_X_RATIO * _stageWidth; }
  double clockY(double headerHeight, double clockHeight) const;
  double timeX(double clockWidth) const { return clockX() + TIME_X_CLOCK_WIDTHS * clockWidth; }
  double pointsX() const { return POINTS_X_RATIO * _stageWidth; }
  double movesX() const { return MOVES_X_RATIO * _stageWidth; }
  double headerTextWidth() const { return HEADER_TEXT_WIDTH_RATIO * _stageWidth; }
  int headerFontSize() const;

  // The banner a phone shows, in device pixels, for a screen density in dots per inch.
  static LayoutSize phoneBannerSize(double dotsPerInch);
  // The black overlay laid over the banner's corner: 10 wider and 5 taller than the ad.
  static LayoutSize overlaySize(LayoutSize adSize);
  // The overlay's rectangle in the bottom-right corner of the stage.
  LayoutRect overlayRect(LayoutSize overlay) const;

  // Makes room on the bottom row for an overlay in the bottom-right corner: narrows the
  // foundation area so the stock card ends left of the overlay, and fans the foundations
  // across the narrower area. The area never gets narrower than one card, and foundations
  // never fan backwards.
  void adjustOverlayPosition(double overlayWidth);

 private:
  void placeBottomRow();

  double _stageWidth;
  double _stageHeight;
  double _drawScale;
  double _cardScale;
  double _cardWidth;
  double _cardHeight;
  double _gap;
  double _columnsTop;
  double _bottomRowY;
  double _foundationAreaWidth;
  double _foundationSpacing = 0;
  double _stockX = 0;
};

}  // namespace spider::table
