// SPDX-License-Identifier: MIT
// The column layout: hidden cards 0.07 card heights apart, the run fanned to fit the column,
// a long column closing up without covering an index.
#include "table/ColumnAnimationType.h"

#include "TableTestSupport.h"
#include "engine/Image.h"
#include "game/Card.h"

namespace spider::table {
namespace {

using game::Suit;
using testing::Want;

class ColumnAnimationTypeTest : public testing::TableFixture {};

// Cards of alternating ranks so that every card is a distinct deck card.
std::vector<Want> column(std::size_t down, std::size_t up) {
  std::vector<Want> out;
  for (std::size_t i = 0; i < down + up; ++i)
    out.push_back({static_cast<std::uint32_t>(i % 13 + 1), static_cast<std::uint32_t>(i / 13 % 4 + 1), i >= down});
  return out;
}

TEST_F(ColumnAnimationTypeTest, FaceUpRunSpacingOnTheReferenceStage) {
  // Worked out by hand for CH 114, max height 467.12 (room 353.12 above the last card), an
  // index strip of 20.5 and face-down cards at least 2.85 apart.
  const double k20 = 467.12 / (114 + 5 * 2.85 + 19 * 20.5), k25 = 467.12 / (114 + 24 * 20.5);
  struct Case {
    std::size_t down, up;
    double hidden, step, scale;
  } cases[] = {
      {4, 3, 7.98, 57, 1},                               // room to spare: half a card
      {4, 6, 7.98, (353.12 - 4 * 7.98) / 6, 1},          // just too long for 57
      {0, 13, 7.98, 353.12 / 13, 1},                     // compressed to fit
      {5, 15, 7.98, (353.12 - 5 * 7.98) / 15, 1},        // still above the index
      {5, 16, (353.12 - 16 * 20.5) / 5, 20.5, 1},        // the face-down cards give way
      {5, 17, 2.85, 20.5, 1},                            // and the room under the last card
      {5, 20, 2.85 * k20, 20.5 * k20, k20},              // too long: every card smaller
      {0, 25, 7.98, 20.5 * k25, k25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.down << " down, " << c.up << " up");
    for (auto* group : columns) group->removeAll();
    used.clear();
    for (game::Column* col : gameState.columns()) col->setCards({});
    cards.init(gameState.deckOfCards());
    place(0, column(c.down, c.up));
    const auto params = columns[0]->getAnimationParams(ColumnAnimationType(cards, 1, 88, 114));
    ASSERT_EQ(params.size(), c.down + c.up);
    for (std::size_t i = 0; i < params.size(); ++i) {
      EXPECT_DOUBLE_EQ(params[i].point()->x, 44);
      EXPECT_EQ(params[i].facing(), i < c.down ? cards::CARD_FACE_DOWN : cards::CARD_FACE_UP);
      EXPECT_DOUBLE_EQ(params[i].duration(), 1);
      ASSERT_TRUE(params[i].scale().has_value());
      EXPECT_NEAR(*params[i].scale(), c.scale, 1e-9);
    }
    EXPECT_NEAR(params[0].point()->y, 57 * c.scale, 1e-9);
    for (std::size_t i = 1; i <= c.down && i < params.size(); ++i)
      EXPECT_NEAR(params[i].point()->y - params[i - 1].point()->y, c.hidden, 1e-9);
    for (std::size_t i = c.down + 1; i < params.size(); ++i)
      EXPECT_NEAR(params[i].point()->y - params[i - 1].point()->y, c.step, 1e-9);
    // The last card's bottom edge never passes the top of the bottom row.
    EXPECT_LE(params.back().point()->y + 57 * c.scale, 467.12 + 1e-9);
  }
}

// At every stage size, from the smallest phone up, and for columns longer than a game
// makes: every face-up card shows its whole index, and the column ends above the bottom row.
TEST_F(ColumnAnimationTypeTest, NoIndexIsCoveredInTheLongestColumns) {
  struct Size {
    double w, h;
  } sizes[] = {{800, 480}, {1280, 720}, {1136, 640}, {960, 640}, {1024, 768}, {1280, 800}, {1920, 1080}};
  const std::vector<game::Card*>& deck = gameState.deckOfCards();
  for (const Size& size : sizes) {
    const TableLayout l(size.w, size.h, testing::drawScaleOf(size.w, size.h), testing::FOUNDATION_AREA);
    const double CH = l.cardHeight();
    SCOPED_TRACE(::testing::Message() << size.w << "x" << size.h);
    cards.init(deck);
    cards::CardGroupView group(l.cardWidth(), l.columnMaxHeight());
    for (std::size_t count = 1; count <= 60; ++count) {
      group.insert(cards.takeView(cards.viewOfModel(deck[count - 1])));
      for (std::size_t down = 0; down <= 5 && down < count; ++down) {
        for (std::size_t i = 0; i < count; ++i) deck[i]->setIsFaceUp(i >= down);
        const auto params = group.getAnimationParams(ColumnAnimationType(cards, 0, l.cardWidth(), CH));
        const double k = *params[0].scale();
        ASSERT_LE(k, 1.0);
        // A king-to-two run on five face-down cards keeps full size everywhere.
        if (count - down <= 13) {
          EXPECT_EQ(k, 1.0) << down << " down, " << count - down << " up: full size";
        }
        for (std::size_t i = 1; i < count; ++i) {
          const double strip = params[i].point()->y - params[i - 1].point()->y;
          if (i > down)
            ASSERT_GE(strip, ColumnAnimationType::INDEX_STRIP * CH * k - 1e-9) << down << " down, row " << i;
          else
            ASSERT_GE(strip, ColumnAnimationType::MIN_OFFSET_Y_HIDDEN_CARD * CH * k - 1e-9) << down << " down";
        }
        ASSERT_LE(params.back().point()->y + 0.5 * CH * k, l.columnMaxHeight() + 1e-9) << down << " down, " << count;
      }
    }
    group.removeAll();
  }
}

TEST_F(ColumnAnimationTypeTest, FacesComeFromTheModel) {
  auto views = place(0, {{13, Suit::SPADES, false}, {12, Suit::SPADES, false}});
  EXPECT_TRUE(views[1]->isBackShown());
  // The move rule turned the top card up: the next layout flips it, and only it.
  cards.modelOfView(views[1])->setIsFaceUp(true);
  const auto params = columns[0]->getAnimationParams(ColumnAnimationType(cards, 0.5, 88, 114, 0.1, 3));
  EXPECT_EQ(params[0].facing(), cards::CARD_FACE_DOWN);
  EXPECT_EQ(params[1].facing(), cards::CARD_FACE_UP);
  EXPECT_DOUBLE_EQ(params[1].delay(), 0.1);
  EXPECT_DOUBLE_EQ(params[1].rotation(), 3);
  EXPECT_NEAR(params[1].point()->y, 57 + 7.98, 1e-9);
  layOut(0, 0);
  EXPECT_TRUE(views[1]->isFrontShown());
  EXPECT_TRUE(views[0]->isBackShown());
  EXPECT_TRUE(columns[0]->getAnimationParams(ColumnAnimationType(cards, 1, 88, 114)).size() == 2);
  EXPECT_TRUE(columns[1]->getAnimationParams(ColumnAnimationType(cards, 1, 88, 114)).empty());
}

TEST_F(ColumnAnimationTypeTest, AllFaceDownColumnStaysTight) {
  place(2, column(5, 0));
  const auto params = columns[2]->getAnimationParams(ColumnAnimationType(cards, 1, 88, 114));
  ASSERT_EQ(params.size(), 5u);
  EXPECT_NEAR(params[4].point()->y, 57 + 4 * 7.98, 1e-9);
  for (const auto& p : params) EXPECT_EQ(p.facing(), cards::CARD_FACE_DOWN);
}

TEST_F(ColumnAnimationTypeTest, AViewWithoutACardLiesFaceDownInItsPlace) {
  place(3, {{4, Suit::CLUBS, false}, {3, Suit::CLUBS, true}});
  // A view the map does not know (a restored game that lost cards): laid out, never lost.
  auto stray = std::make_unique<cards::CardView>(engine.juggler(), images.backImage(1));
  columns[3]->insert(std::move(stray), 1);
  const auto params = columns[3]->getAnimationParams(ColumnAnimationType(cards, 1, 88, 114));
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[1].facing(), cards::CARD_FACE_DOWN);
  EXPECT_NEAR(params[1].point()->y, 57 + 7.98, 1e-9);
  EXPECT_EQ(params[2].facing(), cards::CARD_FACE_UP);
}

}  // namespace
}  // namespace spider::table
