// SPDX-License-Identifier: MIT
// The column layout: hidden cards 0.07 card heights apart, the run fanned to fit the column.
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
  struct Case {
    std::size_t down, up;
    double step;  // worked out by hand for CH 114 and max height 467.12
  } cases[] = {
      {5, 20, (467.12 - 114 - 5 * 7.98) / 20},  // 15.66: compressed to fit
      {4, 3, 57},                               // room to spare: half a card
      {4, 6, (467.12 - 114 - 4 * 7.98) / 6},    // just too long for 57
      {0, 13, (467.12 - 114) / 13},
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
    }
    for (std::size_t i = 0; i <= c.down && i < params.size(); ++i)
      EXPECT_NEAR(params[i].point()->y, 57 + static_cast<double>(i) * 7.98, 1e-9);
    for (std::size_t i = c.down + 1; i < params.size(); ++i)
      EXPECT_NEAR(params[i].point()->y - params[i - 1].point()->y, c.step, 1e-9);
    // The last card's bottom edge never passes the top of the bottom row.
    EXPECT_LE(params.back().point()->y + 57, 467.12 + 1e-9);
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
