// SPDX-License-Identifier: MIT
// The play screen's table: felt, header, ten columns, eight foundations and the stock,
// each a card group laid out in card units; hit-tests finished taps and reports them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardGeometry.h"
#include "engine/Geometry.h"
#include "persistence/Speed.h"
#include "shell/BaseView.h"
#include "table/CardImageHelper.h"
#include "table/CardModelViewManager.h"
#include "table/TableLayout.h"

namespace spider::engine {
class AssetManager;
class Image;
class Quad;
class TextField;
}  // namespace spider::engine
namespace spider::cards {
class CardGroupView;
class CardView;
}  // namespace spider::cards

namespace spider::table {

class GameTableView : public shell::BaseView {
 public:
  static constexpr engine::Color GREEN_COLOR = 0x00FF00;
  static constexpr engine::Color RED_COLOR = 0xFF3333;
  static constexpr engine::Color BLUE_COLOR = 0x00BFFF;
  static constexpr engine::Color PINK_COLOR = 0xFF1493;
  static constexpr double DURATION_SLOW = 2;
  static constexpr double DURATION_NORMAL = 1;
  static constexpr double DURATION_FAST = 0.3;
  static constexpr const char* INITIAL_HEADER_TEXT = "1000";
  // The atlases of the cards, drawn at the card scale.
  static std::vector<std::string> cardAtlasNames() {
    return {"cards_hearts", "cards_spades", "cards_diamonds", "cards_clubs", "card_backs"};
  }
  // The atlases the play screen draws from (for runs that load only this screen's art).
  static std::vector<std::string> atlasNames() {
    std::vector<std::string> names = cardAtlasNames();
    for (const char* other : {"table", "game_menu", "background"}) names.push_back(other);
    return names;
  }
  // Keeps the card atlases at the scale the table will draw cards on this stage, so that
  // they are drawn texel for pixel.
  static void keepCardsAtTheirScale(engine::AssetManager& assets, double contentScale, double stageWidth,
                                    double stageHeight, double drawScale);
  static constexpr engine::Color HEADER_TEXT_COLOR = 0xFFFFFF;
  static constexpr engine::Color OVERLAY_COLOR = 0x000000;

  explicit GameTableView(shell::ViewContext& context);
  ~GameTableView() override;

  // Builds the table again for the stage's current size (a resized window): new layout,
  // new empty places and new card views. The controller then deals the cards in again.
  void rebuild();

  const TableLayout& layout() const { return _layout; }
  CardModelViewManager& cardViews() { return *_cardViews; }
  CardImageHelper& images() { return *_images; }

  double animationDuration() const { return _animationDuration; }
  void setAnimationDuration(double seconds) { _animationDuration = seconds; }

  // Set by the controller; a finished tap calls one of them.
  std::function<void()> onTouchStock;
  std::function<void(std::uint32_t column)> onTouchColumn;
  std::function<void(cards::CardView* card)> onTouchCard;

  engine::TextField* timeTextView() const { return _timeText; }
  engine::TextField* pointsTextView() const { return _pointsText; }
  engine::TextField* movesTextView() const { return _movesText; }
  engine::Quad* overlay() const { return _overlay; }

  // Each view leaves the group that holds it and goes on top of the target group, where
  // it stays on screen until the group is animated.
  void addCardsToStock(const std::vector<cards::CardView*>& views);
  void addCardsToColumn(const std::vector<cards::CardView*>& views, std::size_t column);
  void addCardsToFoundation(const std::vector<cards::CardView*>& views, std::size_t foundation);
  // Puts the stock, the columns and the foundations above the table pieces, in that order.
  void addCardGroupViews();

  // Layouts; each lifts the group above the others while its cards fly. They return the
  // animation's length.
  double animateStock(bool useAnimationTime = false);
  double animateColumn(std::size_t column, double delay = 0);
  double animateFoundation(std::size_t foundation);

  // The badge for 1 to 5 deals left; none otherwise.
  void updateRemainingStockDeals(std::uint32_t dealsLeft);
  // Hit test of a finished tap at a stage point: stock place, else the first column whose
  // area holds it (a card under it or the column itself), else the nearer column of a gap
  // between columns; the rest takes no taps.
  void handleTouch(cards::Point stagePoint);

  void selectCard(cards::CardView* card);
  void unselectCard(cards::CardView* card);
  // Preference tables; an id outside them changes nothing.
  void updateTableBackground(std::int32_t tableId);
  void updateAnimationDuration(persistence::Speed speedId);
  void updateCardsDeck(std::int32_t deckId);
  static double durationOfSpeed(persistence::Speed speedId);  // 0 for an unknown id

  const std::vector<cards::CardGroupView*>& columns() const { return _columns; }
  const std::vector<cards::CardGroupView*>& foundations() const { return _foundations; }
  cards::CardGroupView* stock() const { return _stock; }
  engine::Image* background() const { return _background; }
  engine::Image* badge() const { return _badge; }
  // The stage rectangle of the stock place (taps there go to the stock).
  engine::Rect stockPlaceRect() const;

  // The black overlay over the banner corner: (ad width + 10) x (ad height + 5), in the
  // stage's bottom-right corner, above everything.
  void createBannerOverlay(LayoutSize adSize);
  // Narrows the foundation area so the stock sits left of the overlay.
  void adjustOverlayPosition();
  // Whether the stock place reaches into the overlay's rectangle.
  bool stockOverlapsOverlay() const;

  // Lifts a group above the other piles; the badge and the overlay stay on top.
  void liftToTop(cards::CardGroupView* group);

 private:
  void build();
  engine::Image* addTablePiece(const std::string& name, double x, double y);
  engine::TextField* addHeaderText(double x, double headerHeight);
  void addCards(const std::vector<cards::CardView*>& views, cards::CardGroupView* target);
  void placeBottomRow();
  void keepOnTop();

  TableLayout _layout;
  std::unique_ptr<engine::AssetManager> _fallbackAssets;
  std::unique_ptr<CardImageHelper> _images;
  std::unique_ptr<CardModelViewManager> _cardViews;
  double _animationDuration = DURATION_NORMAL;

  engine::Image* _background = nullptr;
  engine::Image* _stockPlace = nullptr;
  engine::Image* _foundationArea = nullptr;
  engine::TextField* _timeText = nullptr;
  engine::TextField* _pointsText = nullptr;
  engine::TextField* _movesText = nullptr;
  engine::Image* _badge = nullptr;
  engine::Quad* _overlay = nullptr;
  cards::CardGroupView* _stock = nullptr;
  std::vector<cards::CardGroupView*> _columns;
  std::vector<cards::CardGroupView*> _foundations;
};

}  // namespace spider::table
