// SPDX-License-Identifier: MIT
// The play screen's table: felt, header, piles, badge and banner overlay, and the tap test.
#include "table/GameTableView.h"

#include <algorithm>
#include <string>

#include "base/Trace.h"
#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "cards/OffsetAnimationType.h"
#include "engine/AssetManager.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "table/ColumnAnimationType.h"
#include "table/ColumnGap.h"
#include "table/StockAnimationType.h"

namespace spider::table {

namespace {
constexpr const char* BACKGROUND = "game_bkg_pb";
constexpr const char* HEADER = "game_top_bkg";
constexpr const char* CLOCK = "game_top_clock";
constexpr const char* CARD_PLACE = "game_card_place";
constexpr const char* STOCK_PLACE = "game_dealNew_bkg";
constexpr const char* FOUNDATION_AREA = "game_doneCards_bkg";
constexpr const char* BADGE_PREFIX = "game_cardToDeal_x";
constexpr std::uint32_t MAX_BADGE = 5;

// The foundation area art's width in reference units; the layout needs it before any
// image exists. A missing texture falls back to the width the art is drawn at.
double foundationAreaWidth(shell::ViewContext& context) {
  constexpr double DRAWN_WIDTH = 480;
  if (!context.hasTexture(FOUNDATION_AREA)) return DRAWN_WIDTH;
  const double w = context.texture(FOUNDATION_AREA).width();
  // A texture with no width counts as missing too, so the layout is not handed a zero width.
  return w > 0 ? w : DRAWN_WIDTH;
}
}  // namespace

// BaseView is constructed before the members, so the stage size and the draw scale are already
// available when _layout is computed. build() runs last because it reads _layout throughout.
GameTableView::GameTableView(shell::ViewContext& context)
    : shell::BaseView(context),
      _layout(stageWidth(), stageHeight(), drawScale(), foundationAreaWidth(context)) {
  setName("GameTableView");
  build();
}

// The raw child pointers don't own what they point at, so they are dropped along with the
// children. build() makes neither badge nor overlay; both stay null until
// updateRemainingStockDeals() and createBannerOverlay() are called again. The felt returns to
// green, while the animation duration is kept.
void GameTableView::rebuild() {
  context().viewConstructed();  // the stage size now; the draw scale stays
  removeChildren();
  _badge = nullptr;
  _overlay = nullptr;
  // build() appends to both lists, so without clearing them the new columns would start at index
  // 10, behind ten stale pointers.
  _columns.clear();
  _foundations.clear();
  // The card views were built on the current _images, which build() replaces first, so they have
  // to go before it runs.
  _cardViews.reset();
  // A fresh layout also drops any narrowing that adjustOverlayPosition() made for the previous
  // overlay.
  _layout = TableLayout(stageWidth(), stageHeight(), drawScale(), foundationAreaWidth(context()));
  build();
}

// Children are added from back to front: felt, header, table pieces, clock and texts, then the
// card groups. Expects _layout to be current and the column and foundation lists to be empty.
void GameTableView::build() {
  shell::ViewContext& context = this->context();
  engine::AssetManager* assets = context.assets();
  if (assets == nullptr) {
    // Without art every card shows the asset manager's visible stand-in.
    if (!_fallbackAssets) _fallbackAssets = std::make_unique<engine::AssetManager>(context.engine(), "", drawScale());
    assets = _fallbackAssets.get();
  }
  _images = std::make_unique<CardImageHelper>(*assets, _layout.cardScale());
  _cardViews = std::make_unique<CardModelViewManager>(context.engine().juggler(), *_images);

  const double W = stageWidth();

  auto felt = backgroundImage(BACKGROUND, true);
  // The table colour is only a tint on one picture, which lets updateTableBackground() change it
  // without loading another texture.
  felt->setColor(GREEN_COLOR);
  felt->setName("background");
  _background = add(std::move(felt));

  auto header = gameImage(HEADER);
  header->setWidth(W + 1);
  header->setTouchable(false);
  // Read before add() takes the pointer away. The clock's position and the height of the text
  // boxes depend on it.
  const double headerHeight = header->height();
  add(std::move(header));

  _stockPlace = addTablePiece(STOCK_PLACE, _layout.stockX(), _layout.stockY());
  _stockPlace->setName("stockPlace");
  _foundationArea = addTablePiece(FOUNDATION_AREA, _layout.foundationOriginX(), _layout.bottomRowY());
  // These pointers aren't kept: the columns stay put when the banner narrows the bottom row, so
  // nothing has to move the pieces later.
  for (std::size_t i = 0; i < TableLayout::NUMBER_OF_COLUMNS; ++i)
    addTablePiece(CARD_PLACE, _layout.columnX(i), _layout.columnsTop());

  auto clock = gameImage(CLOCK);
  clock->setTouchable(false);
  clock->setPosition(_layout.clockX(), _layout.clockY(headerHeight, clock->height()));
  const double clockWidth = clock->width();
  add(std::move(clock));
  _timeText = addHeaderText(_layout.timeX(clockWidth), headerHeight);
  _timeText->setName("timeTextView");
  _pointsText = addHeaderText(_layout.pointsX(), headerHeight);
  _pointsText->setName("pointsTextView");
  _movesText = addHeaderText(_layout.movesX(), headerHeight);
  _movesText->setName("movesTextView");

  // The nineteen places, above the table pieces from the start: drawn empty they show
  // nothing, and a card inserted before the first layout already has its place.
  auto stock = std::make_unique<cards::CardGroupView>(1, 1);
  stock->setName("stock");
  stock->setPosition(_layout.stockX(), _layout.stockY());
  _stock = add(std::move(stock));
  for (std::size_t i = 0; i < TableLayout::NUMBER_OF_COLUMNS; ++i) {
    auto column = std::make_unique<cards::CardGroupView>(_layout.cardWidth(), _layout.columnMaxHeight());
    column->setName("column" + std::to_string(i));
    column->setPosition(_layout.columnX(i), _layout.columnsTop());
    // The position in _columns is the column number that taps report and that addCardsToColumn()
    // and animateColumn() expect, so the order of insertion matters.
    _columns.push_back(add(std::move(column)));
  }
  for (std::size_t i = 0; i < TableLayout::NUMBER_OF_FOUNDATIONS; ++i) {
    auto foundation = std::make_unique<cards::CardGroupView>(_layout.cardWidth(), _layout.cardHeight());
    foundation->setName("foundation" + std::to_string(i));
    foundation->setPosition(_layout.foundationX(i), _layout.bottomRowY());
    _foundations.push_back(add(std::move(foundation)));
  }
}

// Defined here because the header only forward-declares AssetManager, and the unique_ptr holding
// it needs the complete type to delete it.
GameTableView::~GameTableView() = default;

engine::Image* GameTableView::addTablePiece(const std::string& name, double x, double y) {
  auto image = std::make_unique<engine::Image>(gameTexture(name));
  image->setScale(_layout.cardScale());
  image->setPosition(x, y);
  return add(std::move(image));
}

// The box starts at the top of the stage and is as tall as the header, so centring the text
// vertically in the box centres it in the header. The initial text stays until someone sets
// another.
engine::TextField* GameTableView::addHeaderText(double x, double headerHeight) {
  engine::TextFormat format;
  format.font = "Arial";
  format.size = _layout.headerFontSize();
  format.color = HEADER_TEXT_COLOR;
  format.bold = true;
  format.hAlign = engine::HAlign::Left;
  format.vAlign = engine::VAlign::Center;
  engine::Engine& e = context().engine();
  auto text = std::make_unique<engine::TextField>(e.text(), e.graphics(), _layout.headerTextWidth(), headerHeight,
                                                  INITIAL_HEADER_TEXT, format);
  text->setPixelScale(e.contentScale());
  text->setTouchable(false);
  text->setPosition(x, 0);
  return add(std::move(text));
}

// Ownership passes from the present holder through a local unique_ptr to the target, so the
// callers' raw pointers remain usable. Views go in one by one, leaving the last of the list on
// top. Nothing is laid out here; that takes a call to the matching animate method.
void GameTableView::addCards(const std::vector<cards::CardView*>& views, cards::CardGroupView* target) {
  for (cards::CardView* view : views) {
    if (view == nullptr) continue;
    std::unique_ptr<cards::CardView> owned = _cardViews->takeView(view);
    // Nothing was handed over for this view, so there is nothing to insert.
    if (!owned) continue;
    target->insert(std::move(owned));
  }
}

void GameTableView::addCardsToStock(const std::vector<cards::CardView*>& views) { addCards(views, _stock); }

// With a column out of range the views stay where they are.
void GameTableView::addCardsToColumn(const std::vector<cards::CardView*>& views, std::size_t column) {
  if (column < _columns.size()) addCards(views, _columns[column]);
}

void GameTableView::addCardsToFoundation(const std::vector<cards::CardView*>& views, std::size_t foundation) {
  if (foundation < _foundations.size()) addCards(views, _foundations[foundation]);
}

// Each call moves one group to the very top, so the order of the calls becomes the stacking order,
// with the last foundation highest among the groups.
void GameTableView::addCardGroupViews() {
  setChildIndex(_stock, numChildren() - 1);
  for (cards::CardGroupView* column : _columns) setChildIndex(column, numChildren() - 1);
  for (cards::CardGroupView* foundation : _foundations) setChildIndex(foundation, numChildren() - 1);
  keepOnTop();
}

// The overlay is moved after the badge and so ends above it. Whatever raises or adds another child
// has to call this afterwards.
void GameTableView::keepOnTop() {
  if (_badge) setChildIndex(_badge, numChildren() - 1);
  if (_overlay) setChildIndex(_overlay, numChildren() - 1);
}

void GameTableView::liftToTop(cards::CardGroupView* group) {
  if (group == nullptr || group->parent() != this) return;
  setChildIndex(group, numChildren() - 1);
  keepOnTop();
}

// By default the duration is 0 and the stock is laid out without the player's animation speed.
double GameTableView::animateStock(bool useAnimationTime) {
  const double duration = useAnimationTime ? _animationDuration : 0;
  const double d = _stock->animate(StockAnimationType(duration));
  liftToTop(_stock);
  return d;
}

// A column out of range returns 0, the same as an animation that takes no time.
double GameTableView::animateColumn(std::size_t column, double delay) {
  if (column >= _columns.size()) return 0;
  const double d = _columns[column]->animate(
      ColumnAnimationType(*_cardViews, _animationDuration, _layout.cardWidth(), _layout.cardHeight(), delay));
  liftToTop(_columns[column]);
  return d;
}

double GameTableView::animateFoundation(std::size_t foundation) {
  if (foundation >= _foundations.size()) return 0;
  const double d =
      _foundations[foundation]->animate(cards::OffsetAnimationType(_animationDuration, 0, 0, 0, 0, 0, cards::CARD_FACE_UP));
  liftToTop(_foundations[foundation]);
  return d;
}

// The badge is removed and made anew on each call. With 3 left, the texture is
// "game_cardToDeal_x3" and the empty place is hidden; with 0, the place shows and there is no
// badge; with 6, neither shows.
void GameTableView::updateRemainingStockDeals(std::uint32_t dealsLeft) {
  // The empty place shows once the stock is empty; under the pile, fanned a little to the
  // left, its edge showed beside the cards. It takes the stock's taps either way.
  _stockPlace->setVisible(dealsLeft == 0);
  if (_badge) {
    removeChild(_badge);
    _badge = nullptr;
  }
  if (dealsLeft < 1 || dealsLeft > MAX_BADGE) return;
  auto badge = std::make_unique<engine::Image>(gameTexture(BADGE_PREFIX + std::to_string(dealsLeft)));
  badge->setScale(_layout.cardScale());
  badge->setTouchable(false);
  badge->setName("badge");
  // Aligns the badge's right edge with the card's: stock at 100, card 80 wide and badge 30 wide
  // give x = 150, ending at 180. The width is read after scaling, so the scale has to be set
  // first.
  badge->setPosition(_stock->x() + _layout.cardWidth() - badge->width(), _stock->y());
  _badge = add(std::move(badge));
  // add() has just put the badge above the overlay; this restores their order.
  keepOnTop();
}

engine::Rect GameTableView::stockPlaceRect() const { return _stockPlace->getBounds(nullptr); }

void GameTableView::handleTouch(cards::Point stagePoint) {
  if (stockPlaceRect().contains(stagePoint)) {
    if (onTouchStock) onTouchStock();
    return;
  }
  // The column areas are tested in the table's own coordinates, whereas the stock place, the card
  // lookup and the gap test take the stage point.
  const cards::Point local = globalToLocal(stagePoint);
  for (std::size_t i = 0; i < _columns.size(); ++i) {
    if (!cards::CardGroupView::containsPoint(*_columns[i], local)) continue;
    if (cards::CardView* card = _columns[i]->getTouchedCardView(stagePoint)) {
      if (onTouchCard) onTouchCard(card);
    } else if (onTouchColumn) {
      onTouchColumn(static_cast<std::uint32_t>(i));
    }
    // The first column that holds the point ends the search, even if no callback is set, so the
    // gap test sees only taps outside every column.
    return;
  }
  // A negative result means that no column is near enough, and the tap is dropped.
  const int near = nearestColumnInGap(_columns, stagePoint);
  if (near >= 0 && onTouchColumn) onTouchColumn(static_cast<std::uint32_t>(near));
}

void GameTableView::selectCard(cards::CardView* card) {
  if (card) card->select();
}

void GameTableView::unselectCard(cards::CardView* card) {
  if (card) card->unselect();
}

void GameTableView::keepCardsAtTheirScale(engine::AssetManager& assets, double contentScale, double stageWidth,
                                          double stageHeight, double drawScale) {
  // Combines pixels per stage unit with the card scale: 2 and 0.6 give 1.2. The stage size and
  // draw scale should be those the view's layout gets, or the atlases and the drawn cards differ
  // in scale.
  const double scale = contentScale * TableLayout::cardScaleFor(stageWidth, stageHeight, drawScale);
  for (const std::string& name : cardAtlasNames()) assets.setAtlasScale(name, scale);
}

void GameTableView::updateTableBackground(std::int32_t tableId) {
  static constexpr std::array<engine::Color, 4> TINTS{GREEN_COLOR, RED_COLOR, BLUE_COLOR, PINK_COLOR};
  // Ids count from 1, so id 2 picks index 1, red. The check comes before the cast, which would
  // turn 0 - 1 into a huge index.
  if (tableId < 1 || tableId > static_cast<std::int32_t>(TINTS.size())) return;
  _background->setColor(TINTS[static_cast<std::size_t>(tableId - 1)]);
}

double GameTableView::durationOfSpeed(persistence::Speed speedId) {
  switch (speedId) {
    case persistence::Speed::Slow:
      return DURATION_SLOW;
    case persistence::Speed::Normal:
      return DURATION_NORMAL;
    case persistence::Speed::Fast:
      return DURATION_FAST;
  }
  // Reached only by a value that is none of the enumerators, such as one cast from a number.
  return 0;
}

void GameTableView::updateAnimationDuration(persistence::Speed speedId) {
  const double d = durationOfSpeed(speedId);
  // 0 stands for an unknown speed here, so the current duration stays.
  if (d > 0) _animationDuration = d;
}

void GameTableView::updateCardsDeck(std::int32_t deckId) {
  // Both bounds are valid ids. They are compared as signed numbers, so a negative id is rejected
  // before the cast to unsigned.
  if (deckId < static_cast<std::int32_t>(CardImageHelper::FIRST_BACK) ||
      deckId > static_cast<std::int32_t>(CardImageHelper::LAST_BACK))
    return;
  _cardViews->updateBackCardTexture(_images->backTexture(static_cast<std::uint32_t>(deckId)));
}

void GameTableView::createBannerOverlay(LayoutSize adSize) {
  // Only one overlay exists at a time; a second call replaces it, for instance when the ad size
  // changes.
  if (_overlay) removeChild(_overlay);
  const LayoutRect r = _layout.overlayRect(TableLayout::overlaySize(adSize));
  auto overlay = std::make_unique<engine::Quad>(r.width, r.height, OVERLAY_COLOR);
  overlay->setName("overlay");
  overlay->setPosition(r.x, r.y);
  _overlay = add(std::move(overlay));
}

bool GameTableView::stockOverlapsOverlay() const {
  if (_overlay == nullptr) return false;
  // Uses the card size because the stock group was created as 1 by 1.
  const engine::Rect stock{_stock->x(), _stock->y(), _layout.cardWidth(), _layout.cardHeight()};
  // Two edges suffice because the overlay fills the stage's bottom-right corner. A stock at x 300
  // with cards 80 wide reaches 380 and passes an overlay starting at 350; it overlaps if its
  // bottom edge also lies below the overlay's top. Edges that merely touch don't count.
  return stock.x + stock.width > _overlay->x() && stock.y + stock.height > _overlay->y();
}

void GameTableView::adjustOverlayPosition() {
  if (_overlay == nullptr) return;
  const LayoutRect r = _layout.overlayRect({_overlay->width(), _overlay->height()});
  _overlay->setPosition(r.x, r.y);
  // The layout has to change before placeBottomRow(), which only copies the layout's new positions
  // to the views.
  _layout.adjustOverlayPosition(_overlay->width());
  placeBottomRow();
  keepOnTop();
}

// Only horizontal positions and the area's width change; the row keeps its height on the stage.
void GameTableView::placeBottomRow() {
  _foundationArea->setWidth(_layout.foundationAreaWidth());
  _stockPlace->setX(_layout.stockX());
  _stock->setX(_layout.stockX());
  // Follows the stock's new x, so it has to come after the stock is moved. The formula is the one
  // used when the badge is made.
  if (_badge) _badge->setX(_stock->x() + _layout.cardWidth() - _badge->width());
  for (std::size_t i = 0; i < _foundations.size(); ++i) _foundations[i]->setX(_layout.foundationX(i));
}

}  // namespace spider::table
