// SPDX-License-Identifier: MIT
// Frame by frame at 60 fps: the opening deal and a run sent elsewhere mid-flight never
// make a card jump, and each card is drawn exactly once, inside one pile.
#include <gtest/gtest.h>

#include <map>

#include "TableTestSupport.h"
#include "cards/OffsetAnimationType.h"

namespace spider::table {
namespace {

class AnimationSmoothnessTest : public testing::TableFixture {
 protected:
  // Stage centres of every view that sits in a group.
  std::map<const cards::CardView*, cards::Point> positions() const {
    std::map<const cards::CardView*, cards::Point> out;
    for (auto* group : groups())
      for (auto* v : group->cards()) out[v] = stageCentre(v);
    return out;
  }
  std::vector<cards::CardGroupView*> groups() const {
    std::vector<cards::CardGroupView*> all(columns.begin(), columns.end());
    if (stock) all.push_back(stock);
    return all;
  }

  // Runs `seconds` of frames and fails on any card that moves more in one frame than a
  // quadratic ease-out of `duration` over `distance` allows (its fastest speed is at the
  // start: 2 * distance / duration).
  void expectSmooth(double seconds, double duration, double distance) {
    const double maxStep = 2 * distance / duration * testing::FRAME + 1e-6;
    auto before = positions();
    for (int f = 0; f < static_cast<int>(seconds / testing::FRAME + 0.5); ++f) {
      engine.juggler().advanceTime(testing::FRAME);
      auto now = positions();
      for (const auto& [view, p] : now) {
        const auto was = before.find(view);
        ASSERT_NE(was, before.end());
        const double step = std::hypot(p.x - was->second.x, p.y - was->second.y);
        ASSERT_LE(step, maxStep) << "frame " << f;
      }
      before = std::move(now);
    }
  }

  cards::CardGroupView* stock = nullptr;
};

TEST_F(AnimationSmoothnessTest, OpeningDealFliesInWithoutJumps) {
  stock = table->add(std::make_unique<cards::CardGroupView>(1, 1));
  stock->setPosition(layout.stockX(), layout.stockY());
  gameState.setRandomSeed(3);
  gameState.newGame(game::GameState::TYPE_NORMAL);
  cards.init(gameState.deckOfCards());
  for (game::Card* c : gameState.deckOfCards()) stock->insert(cards.takeView(cards.viewOfModel(c)));
  stock->animate(cards::OffsetAnimationType(0, 0, -0.002, 0, 0, 0, cards::CARD_FACE_DOWN));
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (auto* v : cards.getCardViewsOfModels(gameState.columns()[i]->cards()))
      columns[i]->insert(stock->remove(v));
  // Taking cards out of the stock moved none of them on the screen.
  for (std::size_t i = 0; i < columns.size(); ++i) layOut(i, 1);
  stock->animate(cards::OffsetAnimationType(0, 0, -0.002, 0, 0, 0, cards::CARD_FACE_DOWN));
  expectSmooth(1.1, 1, std::hypot(layout.stageWidth(), layout.stageHeight()));

  std::size_t drawn = 0;
  for (auto* g : groups()) drawn += g->cardCount();
  EXPECT_EQ(drawn, 104u) << "every card in exactly one pile";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto& model = gameState.columns()[i]->cards();
    ASSERT_EQ(columns[i]->cardCount(), model.size());
    EXPECT_TRUE(columns[i]->getCard(model.size() - 1)->isFrontShown());
    EXPECT_TRUE(columns[i]->getCard(0)->isBackShown());
    EXPECT_FALSE(columns[i]->getCard(0)->isAnimating());
  }
}

TEST_F(AnimationSmoothnessTest, ARunSentElsewhereMidFlightTurnsWithoutAJump) {
  auto run = place(1, {{13, 2, true}, {12, 2, true}, {11, 2, true}});
  for (auto* v : run) columns[6]->insert(columns[1]->remove(v));
  layOut(6, 1);
  const double across = layout.columnX(6) - layout.columnX(1);
  expectSmooth(0.4, 1, across);
  // Sent on again before it arrived: from where it is, to column 3.
  for (auto* v : run) columns[3]->insert(columns[6]->remove(v));
  layOut(3, 1);
  expectSmooth(1.1, 1, across);
  EXPECT_NEAR(stageCentre(run[0]).x, layout.columnX(3) + layout.cardWidth() / 2, 1e-9);
}

}  // namespace
}  // namespace spider::table
