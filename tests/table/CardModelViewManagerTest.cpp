// SPDX-License-Identifier: MIT
// Card views made from the deck, the two-way map, back changes and card images by name.
#include "table/CardModelViewManager.h"

#include "TableTestSupport.h"
#include "base/Trace.h"
#include "engine/Image.h"
#include "game/Card.h"

namespace spider::table {
namespace {

using game::Suit;

// The fixture's manager pairs every game card with one view, and these tests follow such views
// through their life: made in a pool, handed over as an owning pointer, held by a column group,
// then destroyed or replaced. The lookups in both directions have to stay in step with that, so a
// view that dies drops out of the map. The later tests cover the helper that builds texture names
// from suit and value and makes scaled card images.
class CardModelViewManagerTest : public testing::TableFixture {};

TEST_F(CardModelViewManagerTest, EveryCardGetsAFaceDownViewWithItsFace) {
  ASSERT_EQ(cards.size(), 104u);
  for (game::Card* card : gameState.deckOfCards()) {
    cards::CardView* view = cards.viewOfModel(card);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(cards.modelOfView(view), card);
    EXPECT_TRUE(view->isBackShown());
    EXPECT_EQ(view->backImage()->texture().name, "card_back_01");
    EXPECT_EQ(view->frontImage()->texture().name, CardImageHelper::faceTextureName(*card));
    EXPECT_TRUE(assets.hasTexture(view->frontImage()->texture().name));
    EXPECT_DOUBLE_EQ(view->cardWidth(), layout.cardWidth());
    EXPECT_DOUBLE_EQ(view->cardHeight(), layout.cardHeight());
  }
  // Deck index 7 is asked for before 3, so the checks below prove that views come back in the
  // order of the request, not of the deck.
  const std::vector<game::Card*> some = {gameState.deckOfCards()[7], gameState.deckOfCards()[3]};
  const auto views = cards.getCardViewsOfModels(some);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(cards.modelOfView(views[0]), some[0]);
  EXPECT_EQ(cards.modelOfView(views[1]), some[1]);
}

TEST_F(CardModelViewManagerTest, BackTextureChangesOnEveryView) {
  place(0, {{5, Suit::HEARTS, false}});
  cards.updateBackCardTexture(images.backTexture(3));
  for (game::Card* card : gameState.deckOfCards())
    EXPECT_EQ(cards.viewOfModel(card)->backImage()->texture().name, "card_back_03");
}

TEST_F(CardModelViewManagerTest, InitMakesFreshViewsAndForgetsTheOldOnes) {
  auto placed = place(0, {{5, Suit::HEARTS, true}});
  game::Card* card = cards.modelOfView(placed[0]);
  // Column 0 still owns the old view here. That keeps its address occupied, so the new view cannot
  // share it and comparing the two pointers below is meaningful.
  cards.init(gameState.deckOfCards());
  EXPECT_NE(cards.viewOfModel(card), placed[0]);
  EXPECT_EQ(cards.modelOfView(placed[0]), nullptr);
  // The old view dies with its group later without touching the new map.
  columns[0]->removeAll();
  EXPECT_EQ(cards.size(), 104u);
}

TEST_F(CardModelViewManagerTest, AViewDestroyedWithItsGroupLeavesTheMap) {
  auto placed = place(1, {{9, Suit::CLUBS, true}});
  game::Card* card = cards.modelOfView(placed[0]);
  // This destroys the group and the view it owns, so the card had to be looked up first;
  // afterwards placed[0] dangles and only the card can serve as a key.
  table->removeChild(columns[1]);
  EXPECT_EQ(cards.viewOfModel(card), nullptr);
  EXPECT_EQ(cards.size(), 103u);
  cards.updateBackCardTexture(images.backTexture(2));  // must not reach the dead view
}

TEST_F(CardModelViewManagerTest, TakeViewHandsOverFromPoolOrGroupOnce) {
  cards::CardView* view = cards.viewOfModel(gameState.deckOfCards()[0]);
  // The pool gives up ownership here, so the second call returns null while the test itself holds
  // the view. Once column 4 owns it, takeView can pull it out again, which leaves that group
  // empty.
  auto owned = cards.takeView(view);
  ASSERT_EQ(owned.get(), view);
  EXPECT_EQ(cards.takeView(view), nullptr) << "nobody holds it now";
  columns[4]->insert(std::move(owned));
  auto again = cards.takeView(view);
  EXPECT_EQ(again.get(), view);
  EXPECT_EQ(columns[4]->cardCount(), 0u);
  EXPECT_EQ(cards.takeView(nullptr), nullptr);
}

TEST(CardImageHelperNames, FaceAndBackNames) {
  // Suits run from 1 to 4 and values from 1 to 13. The last four rows step just outside each range
  // and must give an empty name.
  struct Case {
    std::uint32_t suit, value;
    const char* name;
  } cases[] = {{1, 1, "card_hearts_a"},   {2, 10, "card_spades_10"}, {4, 13, "card_clubs_k"},
               {3, 12, "card_diamonds_q"}, {1, 11, "card_hearts_j"},  {3, 2, "card_diamonds_2"},
               {0, 5, ""},                 {5, 5, ""},                {1, 0, ""},
               {1, 14, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(CardImageHelper::faceTextureName(c.suit, c.value), c.name) << c.suit << "/" << c.value;
  EXPECT_EQ(CardImageHelper::backTextureName(1), "card_back_01");
  EXPECT_EQ(CardImageHelper::backTextureName(4), "card_back_04");
  EXPECT_EQ(CardImageHelper::backTextureName(0), "");
  EXPECT_EQ(CardImageHelper::backTextureName(5), "");
}

class CardImageHelperTest : public testing::TableFixture {
 protected:
  CardImageHelperTest() : testing::TableFixture(1280, 720) {}
};

TEST_F(CardImageHelperTest, ImagesAreScaledAndTexturesFetchedOnce) {
  CardImageHelper helper(assets, 1.25);
  auto image = helper.backImage(2);
  EXPECT_EQ(image->texture().name, "card_back_02");
  // The store keeps textures at the stage's scale, so a region's size in points is the
  // art's size to within half a texel.
  const double texel = 0.5 / assets.textureScale() * 1.25;
  // At scale 1.25 the 88 by 114 art measures 110 by 142.5 points.
  EXPECT_NEAR(image->width(), 88 * 1.25, texel);
  EXPECT_NEAR(image->height(), 114 * 1.25, texel);
  EXPECT_EQ(helper.texture("card_back_02").texture.get(), image->texture().texture.get());
  // The capture has to exist before the call whose trace it checks. Back 9 does not exist, so the
  // helper traces that and uses back 1.
  TraceCapture capture;
  auto fallback = helper.backImage(9);
  EXPECT_EQ(fallback->texture().name, "card_back_01");
  EXPECT_TRUE(capture.contains("no card back 9"));
}

}  // namespace
}  // namespace spider::table
