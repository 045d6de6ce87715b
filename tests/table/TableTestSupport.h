// SPDX-License-Identifier: MIT
// A headless table for tests: engine, real card art, game state, card views and ten
// column groups placed by the table layout, with helpers to lay chosen cards out.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "game/GameState.h"
#include "platform/HeadlessBackend.h"
#include "table/CardImageHelper.h"
#include "table/CardModelViewManager.h"
#include "table/ColumnAnimationType.h"
#include "table/TableLayout.h"

namespace spider::table::testing {

constexpr double FRAME = 1.0 / 60.0;

// The interface scale rule: stage diagonal over the 960 x 640 diagonal.
inline double drawScaleOf(double w, double h) { return std::hypot(w, h) / std::hypot(960.0, 640.0); }
constexpr double FOUNDATION_AREA = 480;  // width of the foundation area art

// A card wanted on a column: rank, suit, face.
struct Want {
  std::uint32_t value;
  std::uint32_t suit;
  bool faceUp;
};

class TableFixture : public ::testing::Test {
 protected:
  explicit TableFixture(int width = 960, int height = 640)
      : backend(width, height),
        engine(backend),
        assets(engine, SPIDER_TEST_ASSET_DIR, drawScaleOf(width, height)),
        layout(width, height, drawScaleOf(width, height), FOUNDATION_AREA),
        images(assets, layout.cardScale()),
        cards(engine.juggler(), images) {
    assets.enqueue("textures");
    assets.loadQueueNow();
    gameState.resetGame(game::GameState::TYPE_HARD);
    cards.init(gameState.deckOfCards());
    table = engine.stage().add(std::make_unique<engine::Sprite>());
    for (std::size_t i = 0; i < TableLayout::NUMBER_OF_COLUMNS; ++i) {
      auto group = std::make_unique<cards::CardGroupView>(layout.cardWidth(), layout.columnMaxHeight());
      group->setPosition(layout.columnX(i), layout.columnsTop());
      columns.push_back(table->add(std::move(group)));
    }
  }

  // Takes the first card of the deck with this rank and suit that no pile holds yet.
  game::Card* take(std::uint32_t value, std::uint32_t suit) {
    for (game::Card* card : gameState.deckOfCards()) {
      if (card->value() != value || card->suit() != suit) continue;
      if (std::find(used.begin(), used.end(), card) != used.end()) continue;
      used.push_back(card);
      return card;
    }
    ADD_FAILURE() << "no card " << value << "/" << suit << " left";
    return nullptr;
  }

  // Fills column `index` in model and view (bottom first) and lays it out at once.
  std::vector<cards::CardView*> place(std::size_t index, const std::vector<Want>& wanted) {
    game::Column& column = *gameState.columns()[index];
    std::vector<game::Card*> pile = column.cards();
    std::vector<cards::CardView*> views;
    for (const Want& w : wanted) {
      game::Card* card = take(w.value, w.suit);
      card->setIsFaceUp(w.faceUp);
      pile.push_back(card);
      views.push_back(columns[index]->insert(cards.takeView(cards.viewOfModel(card))));
    }
    column.setCards(pile);
    layOut(index, 0);
    return views;
  }

  void layOut(std::size_t index, double duration) {
    columns[index]->animate(
        ColumnAnimationType(cards, duration, layout.cardWidth(), layout.cardHeight()));
  }

  // A stage point on the card's upper strip (always visible in a column).
  cards::Point onCard(const cards::CardView* view, double dx = 0, double dy = -0.4) const {
    const cards::Point local{view->x() + dx * layout.cardWidth(), view->y() + dy * layout.cardHeight()};
    return view->parent()->localToGlobal(local);
  }

  cards::Point stageCentre(const cards::CardView* view) const {
    return view->parent()->localToGlobal({view->x(), view->y()});
  }

  void runFor(double seconds) {
    const int frames = static_cast<int>(seconds / FRAME + 0.5);
    for (int i = 0; i < frames; ++i) engine.juggler().advanceTime(FRAME);
  }

  platform::HeadlessBackend backend;
  engine::Engine engine;
  engine::AssetManager assets;
  TableLayout layout;
  CardImageHelper images;
  game::GameState gameState;
  CardModelViewManager cards;
  engine::Sprite* table = nullptr;
  std::vector<cards::CardGroupView*> columns;
  std::vector<game::Card*> used;
};

}  // namespace spider::table::testing
