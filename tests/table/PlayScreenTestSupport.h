// SPDX-License-Identifier: MIT
// A headless play screen for tests: engine with the real art, stores in memory, the game
// state, the sound and drag controllers, both mediators and helpers to arrange a table,
// touch it and check that every card view rests where its card's pile puts it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "cards/OffsetAnimationType.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Touch.h"
#include "game/Card.h"
#include "game/GameState.h"
#include "locale/ResourceBundleParser.h"
#include "native/AdPlacement.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "persistence/UserPreferences.h"
#include "platform/HeadlessBackend.h"
#include "shell/Navigator.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"
#include "table/ColumnAnimationType.h"
#include "table/DragCardController.h"
#include "table/GameMenuMediator.h"
#include "table/GameMenuView.h"
#include "table/GameTableMediator.h"
#include "table/GameTableView.h"
#include "table/SoundEffectsController.h"
#include "table/StockAnimationType.h"
#include "table/TableAutomation.h"
#include "table/WonGameRecord.h"

namespace spider::table::testing {

constexpr double TICK = 1.0 / 60.0;

// A card wanted on a column: rank, suit, face up.
struct Card {
  std::uint32_t value;
  std::uint32_t suit;
  bool up;
};

class PlayScreen {
 public:
  explicit PlayScreen(int width = 960, int height = 640, double contentScale = 1, bool tablet = false)
      : backend(width, height, contentScale),
        engine(backend),
        assets(engine, SPIDER_TEST_ASSET_DIR, contentScale * shell::ViewContext::drawScaleFor(width, height)),
        views(engine, &assets, "en"),
        container(engine.bus(), engine.stage(), engine.stage()),
        storage(database),
        saver(storage),
        statistics(storage),
        preferences(storage),
        wonGame(database, saver, statistics),
        sound(engine.audio()),
        drag(gameState, engine.juggler(), engine.bus()) {
    useLanguage("en");
    assets.setAtlasFilter(table::GameTableView::atlasNames());
    GameTableView::keepCardsAtTheirScale(assets, contentScale, width, height,
                                         shell::ViewContext::drawScaleFor(width, height));
    assets.enqueue("textures");
    assets.enqueue("sounds");
    assets.loadQueueNow();
    gameState.setGameSaver(&saver);
    GameTableServices s{engine, gameState, saver, statistics, preferences, sound, drag, wonGame};
    s.banner.ads = &ads;
    // A tablet's banner is the leaderboard at density 160.
    s.banner.isTablet = tablet;
    s.banner.adSize = [] { return LayoutSize{728, 90}; };
    s.showEndOfGame = [this] { ++endScreens; };
    s.showAdEvent = [this] { ++adEvents; };
    s.text = [this](const std::string& key) {
      const auto it = texts.find(key);
      return it == texts.end() || it->second.empty() ? "!-" + key + "-!" : it->second;
    };
    s.tableCovered = [this] { return popupOpen || menuOpen || (menuView && menuView->isOpened()); };
    s.askForNewGame = [this] { ++newGameQuestions; };
    table = std::make_unique<GameTableMediator>(std::move(s), &container);
    GameMenuServices m{engine, gameState, saver, navigator};
    m.isThereAPopupOnScreen = [this] { return popupOpen; };
    m.isThereAMenuOnScreen = [this] { return menuOpen; };
    m.saveGameNow = [this] {
      ++menuSaves;
      table->saveNow();
    };
    menu = std::make_unique<GameMenuMediator>(std::move(m), &container);
  }

  // The texts and the language of the screens to show.
  void useLanguage(const std::string& language) {
    std::ifstream bundle(std::string(SPIDER_TEST_ASSET_DIR) + "/locale/" + language + "/resources.txt",
                         std::ios::binary);
    texts = locale::parseResourceBundle(
                std::string(std::istreambuf_iterator<char>(bundle), std::istreambuf_iterator<char>()), true)
                .entries;
    views.setLanguage(language);
  }

  // Shows the play screen over whatever the game state holds.
  void show() {
    tableView = engine.stage().add(std::make_unique<GameTableView>(views));
    menuView = engine.stage().add(std::make_unique<GameMenuView>(views, [this](const std::string& key) {
      const auto it = texts.find(key);
      return it == texts.end() ? std::string() : it->second;
    }));
  }
  void hide() {
    engine.stage().removeChild(menuView);
    engine.stage().removeChild(tableView);
    tableView = nullptr;
    menuView = nullptr;
  }

  // Lays out the given columns (bottom first) of an easy deck; every other card goes to
  // the foundations in runs of thirteen as far as they reach, the rest to the stock.
  void arrange(const std::vector<std::vector<Card>>& columns, std::size_t fullFoundations = 0) {
    gameState.resetGame(game::GameState::TYPE_EASY);
    std::vector<game::Card*> free = gameState.deckOfCards();
    auto take = [&](std::uint32_t value, std::uint32_t suit) -> game::Card* {
      auto it = std::find_if(free.begin(), free.end(),
                             [&](game::Card* c) { return c->value() == value && c->suit() == suit; });
      if (it == free.end()) {
        ADD_FAILURE() << "no card " << value << "/" << suit;
        return nullptr;
      }
      game::Card* c = *it;
      free.erase(it);
      return c;
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::vector<game::Card*> pile;
      for (const Card& want : columns[i]) {
        game::Card* c = take(want.value, want.suit);
        c->setIsFaceUp(want.up);
        pile.push_back(c);
      }
      gameState.columns()[i]->setCards(pile);
    }
    for (std::size_t f = 0; f < fullFoundations; ++f) {
      std::vector<game::Card*> run;
      for (std::uint32_t v = 13; v >= 1; --v) {
        game::Card* c = take(v, 2);
        c->setIsFaceUp(true);
        run.push_back(c);
      }
      gameState.foundations()[f]->setCards(run);
    }
    for (game::Card* c : free) c->setIsFaceUp(false);
    gameState.mutableStockCards() = free;
    gameState.setRemaingStockDeals(static_cast<std::uint32_t>(std::min<std::size_t>(5, free.size() / 10)));
  }

  // Column 0: King down to 2 of spades face up, column 1 the ace that completes it, then
  // the other columns given; fullFoundations runs are home already.
  void arrangeLastRun(std::size_t fullFoundations, std::vector<std::vector<Card>> others = {}) {
    std::vector<std::vector<Card>> columns(2);
    for (std::uint32_t v = 13; v >= 2; --v) columns[0].push_back({v, 2, true});
    columns[1].push_back({1, 2, true});
    columns.insert(columns.end(), others.begin(), others.end());
    arrange(columns, fullFoundations);
  }

  // On the table of arrangeLastRun: the ace tapped, then the 2 it goes on.
  void tapTheAceOntoTheRun() {
    tap(onCard(1, 0));
    tap(onCard(0, 11));
  }

  void run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / TICK));
    for (int i = 0; i < frames; ++i) {
      backend.advance(TICK);
      engine.advanceFrame(TICK);
    }
  }

  // Touches at stage points, as a finger would.
  void touch(engine::TouchPhase phase, cards::Point p) { engine.onTouch(touchId, phase, p.x, p.y); }
  void tap(cards::Point p) {
    ++touchId;
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
  }
  void dragTo(cards::Point from, cards::Point to, int steps = 10) {
    ++touchId;
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
      run(TICK);
      const double k = static_cast<double>(i) / steps;
      touch(engine::TouchPhase::Moved, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
    }
    touch(engine::TouchPhase::Ended, to);
  }

  cards::CardView* viewOf(std::size_t column, std::size_t row) const {
    return tableView->columns()[column]->getCard(row);
  }
  game::Card* cardAt(std::size_t column, std::size_t row) const { return gameState.columns()[column]->cards()[row]; }
  // The visible strip of a card (its upper part), in stage coordinates.
  cards::Point onCard(std::size_t column, std::size_t row) const {
    const cards::CardView* v = viewOf(column, row);
    return tableView->columns()[column]->localToGlobal({v->x(), v->y() - 0.45 * v->cardHeight()});
  }
  cards::Point belowCards(std::size_t column) const {
    const cards::CardGroupView* c = tableView->columns()[column];
    double top = 0;
    if (c->cardCount() > 0) top = c->getCard(c->cardCount() - 1)->y() + c->getCard(0)->cardHeight() / 2;
    return c->localToGlobal({c->maxWidth() / 2, (top + c->maxHeight()) / 2});
  }

  // The stored form of the table, the clock left out.
  std::string tableText() {
    const std::uint32_t time = gameState.time();
    gameState.setTime(0);
    std::string text = persistence::SaveGameManager::gameStateText(gameState);
    gameState.setTime(time);
    return text;
  }

  // Every view at rest in its group, where the group's layout puts it, showing its
  // card's face; and the groups hold exactly the model's piles.
  ::testing::AssertionResult everyCardAtRest() const {
    if (!table->viewsMatchModel()) return ::testing::AssertionFailure() << "views do not follow the model";
    auto check = [&](const cards::CardGroupView& group, const std::vector<cards::CardAnimationParams>& params,
                     const std::string& name) -> ::testing::AssertionResult {
      for (std::size_t i = 0; i < group.cardCount(); ++i) {
        const cards::CardView* v = group.getCard(i);
        if (v->isAnimating()) return ::testing::AssertionFailure() << name << " card " << i << " still moving";
        const cards::Point want = *params[i].point();
        if (std::abs(v->x() - want.x) > 0.01 || std::abs(v->y() - want.y) > 0.01)
          return ::testing::AssertionFailure() << name << " card " << i << " at (" << v->x() << ", " << v->y()
                                               << ") instead of (" << want.x << ", " << want.y << ")";
        const bool up = params[i].facing() == cards::CARD_FACE_UP;
        if (v->isFrontShown() != up) return ::testing::AssertionFailure() << name << " card " << i << " wrong face";
      }
      return ::testing::AssertionSuccess();
    };
    GameTableView& t = *tableView;
    const TableLayout& l = t.layout();
    for (std::size_t i = 0; i < t.columns().size(); ++i) {
      auto params = t.columns()[i]->getAnimationParams(
          ColumnAnimationType(t.cardViews(), 0, l.cardWidth(), l.cardHeight()));
      if (auto r = check(*t.columns()[i], params, "column " + std::to_string(i)); !r) return r;
    }
    for (std::size_t i = 0; i < t.foundations().size(); ++i) {
      auto params = t.foundations()[i]->getAnimationParams(cards::OffsetAnimationType(0, 0, 0, 0, 0, 0, cards::CARD_FACE_UP));
      if (auto r = check(*t.foundations()[i], params, "foundation " + std::to_string(i)); !r) return r;
    }
    auto params = t.stock()->getAnimationParams(StockAnimationType(0));
    return check(*t.stock(), params, "stock");
  }

  platform::HeadlessBackend backend;
  engine::Engine engine;
  engine::AssetManager assets;
  locale::Bundle texts;  // the shipped bundle of the views' language
  shell::ViewContext views;
  shell::SingletonContainer container;
  persistence::StoreDatabase database;
  persistence::LocalStorage storage;
  persistence::SaveGameManager saver;
  persistence::StatisticsManager statistics;
  persistence::UserPreferences preferences;
  WonGameRecord wonGame;
  game::GameState gameState;
  SoundEffectsController sound;
  DragCardController drag;
  native::LoggingAdPlacement ads;
  shell::PopupManager popups;
  shell::MenuManager menus;
  shell::Navigator navigator{engine.bus(), popups, menus};
  std::unique_ptr<GameTableMediator> table;
  std::unique_ptr<GameMenuMediator> menu;
  GameTableView* tableView = nullptr;
  GameMenuView* menuView = nullptr;
  int endScreens = 0;
  int adEvents = 0;
  int menuSaves = 0;
  int newGameQuestions = 0;
  bool popupOpen = false;
  bool menuOpen = false;
  int touchId = 1;
};

}  // namespace spider::table::testing
