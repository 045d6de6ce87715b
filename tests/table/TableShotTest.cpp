// SPDX-License-Identifier: MIT
// A dealt table drawn headless with the real art at the device sizes: written as PNGs to
// look at, and checked at a few pixels that must show felt, backs and faces.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "TableTestSupport.h"
#include "table/StockAnimationType.h"
#include "engine/Image.h"

namespace spider::table {
namespace {

struct ShotSize {
  int width, height;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const ShotSize& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class TableShot : public testing::TableFixture, public ::testing::WithParamInterface<ShotSize> {
 protected:
  TableShot() : testing::TableFixture(GetParam().width, GetParam().height) {}

  engine::Image* image(const std::string& name, double x, double y, double scale) {
    auto img = std::make_unique<engine::Image>(assets.getTexture(name));
    img->setScale(scale);
    img->setPosition(x, y);
    return table->addChildAt(std::move(img), 0) ? static_cast<engine::Image*>(table->childAt(0)) : nullptr;
  }

  // The felt, the places and the bottom row as the play screen draws them, under the columns.
  void buildTable() {
    const double s = layout.cardScale();
    image("game_dealNew_bkg", layout.stockX(), layout.stockY(), s);
    image("game_doneCards_bkg", layout.foundationOriginX(), layout.bottomRowY(), s);
    for (std::size_t i = TableLayout::NUMBER_OF_COLUMNS; i-- > 0;)
      image("game_card_place", layout.columnX(i), layout.columnsTop(), s);
    engine::Image* header = image("game_top_bkg", 0, 0, layout.drawScale());
    header->setWidth(layout.stageWidth() + 1);
    engine::Image* felt = image("game_bkg_pb", 0, 0, 1);
    felt->setSize(layout.stageWidth(), layout.stageHeight());
    felt->setColor(0x00FF00);
    felt->setBlendMode(engine::BlendMode::None);

    stock = table->add(std::make_unique<cards::CardGroupView>(1, 1));
    stock->setPosition(layout.stockX(), layout.stockY());
  }

  // A seeded deal, one column given a long face-up run, and a selected run.
  void deal() {
    gameState.setRandomSeed(11);
    gameState.newGame(game::GameState::TYPE_HARD);
    game::Column& long_ = *gameState.columns()[7];
    auto pile = long_.cards();
    auto& stockCards = gameState.mutableStockCards();
    for (int i = 0; i < 15; ++i) {
      stockCards.back()->setIsFaceUp(true);
      pile.push_back(stockCards.back());
      stockCards.pop_back();
    }
    long_.setCards(pile);
    cards.init(gameState.deckOfCards());
    for (cards::CardView* v : cards.getCardViewsOfModels(gameState.stockCards())) stock->insert(cards.takeView(v));
    for (std::size_t i = 0; i < TableLayout::NUMBER_OF_COLUMNS; ++i) {
      for (cards::CardView* v : cards.getCardViewsOfModels(gameState.columns()[i]->cards()))
        columns[i]->insert(cards.takeView(v));
      layOut(i, 0);
    }
    stock->animate(StockAnimationType(0));
    cards::CardView* top = columns[0]->getCard(columns[0]->cardCount() - 1);
    top->select();
  }

  cards::CardGroupView* stock = nullptr;
};

TEST_P(TableShot, DealtTableShowsFeltBacksAndFaces) {
  buildTable();
  deal();
  engine.renderNow();
  engine::Bitmap frame;
  ASSERT_TRUE(backend.renderer().readFrame(frame));
  ASSERT_EQ(frame.width, GetParam().width);

  const std::string dir = std::string(SPIDER_TEST_SHOT_DIR);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/table_" + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ".png";
  std::string error;
  ASSERT_TRUE(backend.writePng(frame, path, error)) << error;

  const auto pixel = [&](cards::Point p) {
    const std::uint8_t* px = frame.at(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  const auto isMagenta = [](std::array<int, 3> c) { return c[0] > 240 && c[1] < 20 && c[2] > 240; };
  // Felt between columns 2 and 3, half way down: tinted green.
  const auto felt = pixel({layout.columnX(3) - layout.columnGap() * 0.5, layout.stageHeight() * 0.6});
  EXPECT_GT(felt[1], felt[0] + 20);
  EXPECT_GT(felt[1], felt[2] + 20);
  // The middle of every column's top card and of its bottom card's visible strip is card
  // art, not the felt and not the stand-in for missing art.
  for (std::size_t i = 0; i < TableLayout::NUMBER_OF_COLUMNS; ++i) {
    SCOPED_TRACE(i);
    const auto face = pixel(stageCentre(columns[i]->getCard(columns[i]->cardCount() - 1)));
    const auto back = pixel(onCard(columns[i]->getCard(0), 0, -0.47));
    EXPECT_FALSE(isMagenta(face));
    EXPECT_FALSE(isMagenta(back));
    EXPECT_NE(face, felt);
    EXPECT_NE(back, felt);
  }
  // The long run ends above the bottom row.
  const cards::CardView* last = columns[7]->getCard(columns[7]->cardCount() - 1);
  EXPECT_LE(stageCentre(last).y + last->cardHeight() * 0.5, layout.bottomRowY() + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableShot,
                         ::testing::Values(ShotSize{960, 640}, ShotSize{800, 480}, ShotSize{1280, 720},
                                           ShotSize{1024, 768}, ShotSize{2048, 1536}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace spider::table
