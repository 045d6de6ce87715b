// SPDX-License-Identifier: MIT
// Where every place of the play screen lies, in stage units, from the stage size and scale.
#include "table/TableLayout.h"

#include <algorithm>

namespace spider::table {

namespace {
// The largest card scale at which ten columns with their minimum gaps fit the width and a
// column still holds a few card heights above the bottom row.
double fittingCardScale(double width, double height) {
  const double byWidth =
      width / (TableLayout::NUMBER_OF_COLUMNS * TableLayout::CARD_WIDTH +
               (TableLayout::NUMBER_OF_COLUMNS + 1) * TableLayout::MIN_COLUMN_GAP);
  const double byHeight = (1 - TableLayout::COLUMNS_TOP_RATIO) * height /
                          ((TableLayout::MIN_COLUMN_CARD_HEIGHTS + 1) * TableLayout::CARD_HEIGHT);
  return std::min(byWidth, byHeight);
}
}  // namespace

double TableLayout::cardScaleFor(double stageWidth, double stageHeight, double drawScale) {
  return std::max(0.0, std::min(drawScale, fittingCardScale(stageWidth, stageHeight)));
}

TableLayout::TableLayout(double stageWidth, double stageHeight, double drawScale,
                         double foundationAreaWidth)
    : _stageWidth(stageWidth),
      _stageHeight(stageHeight),
      _drawScale(drawScale),
      _cardScale(cardScaleFor(stageWidth, stageHeight, drawScale)),
      _cardWidth(CARD_WIDTH * _cardScale),
      _cardHeight(CARD_HEIGHT * _cardScale),
      _gap((stageWidth - NUMBER_OF_COLUMNS * _cardWidth) / (NUMBER_OF_COLUMNS + 1)),
      _columnsTop(COLUMNS_TOP_RATIO * stageHeight),
      _bottomRowY(stageHeight - _cardHeight),
      _foundationAreaWidth(foundationAreaWidth * _cardScale) {
  placeBottomRow();
}

void TableLayout::placeBottomRow() {
  _foundationSpacing =
      std::max(0.0, (_foundationAreaWidth - _cardWidth) / (NUMBER_OF_FOUNDATIONS - 1));
  _stockX = foundationOriginX() + _gap + _foundationAreaWidth;
}

double TableLayout::columnX(std::size_t index) const {
  return _gap + static_cast<double>(index) * (_cardWidth + _gap);
}

LayoutRect TableLayout::columnArea(std::size_t index) const {
  return {columnX(index), _columnsTop, _cardWidth, columnMaxHeight()};
}

double TableLayout::foundationX(std::size_t index) const {
  return foundationOriginX() + static_cast<double>(index) * _foundationSpacing;
}

double TableLayout::clockY(double headerHeight, double clockHeight) const {
  return (headerHeight - clockHeight) * 0.5;
}

int TableLayout::headerFontSize() const { return static_cast<int>(HEADER_FONT_SIZE * _drawScale); }

LayoutSize TableLayout::phoneBannerSize(double dotsPerInch) {
  return {PHONE_BANNER_WIDTH * dotsPerInch / DENSITY_BASE + PHONE_BANNER_EXTRA_WIDTH,
          PHONE_BANNER_HEIGHT * dotsPerInch / DENSITY_BASE + PHONE_BANNER_EXTRA_HEIGHT};
}

LayoutSize TableLayout::overlaySize(LayoutSize adSize) {
  return {adSize.width + OVERLAY_EXTRA_WIDTH, adSize.height + OVERLAY_EXTRA_HEIGHT};
}

LayoutRect TableLayout::overlayRect(LayoutSize overlay) const {
  return {_stageWidth - overlay.width, _stageHeight - overlay.height, overlay.width,
          overlay.height};
}

void TableLayout::adjustOverlayPosition(double overlayWidth) {
  // The stock's bottom card spans one card width from the stock's x whatever the pile
  // holds, so its right edge, not the pile's changing bounds, is what must clear the overlay.
  const double stockRight = _stageWidth - overlayWidth;
  _foundationAreaWidth = std::max(_cardWidth, stockRight - _cardWidth - 2 * _gap);
  placeBottomRow();
}

}  // namespace spider::table
