// SPDX-License-Identifier: MIT
// The demo table: a full deck of 104 cards dealt face up and face down on the table
// background, with runs flying between columns, to judge the look and speed of the
// engine before the game screens exist.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/AssetManager.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Image.h"

namespace spider::app {

class DemoTable {
 public:
  // Loads the art from `assetRoot` and lays the table out on the engine's stage.
  DemoTable(engine::Engine& engine, const std::string& assetRoot, unsigned seed = 7);
  ~DemoTable();

  // Starts moving a run every MOVE_INTERVAL seconds.
  void startAnimation();
  int cardCount() const { return static_cast<int>(_cards.size()); }
  engine::AssetManager& assets() { return *_assets; }

 private:
  struct Card {
    engine::Sprite* view = nullptr;
    engine::Image* image = nullptr;
    engine::TextureRegion face, back;
    bool faceUp = false;
  };
  void build();
  void layoutColumn(int column, double duration);
  void moveRun();
  // Moves the top `count` cards of a column to another one; returns that column.
  int moveCards(int fromColumn, std::size_t count);
  void tapped(engine::DisplayObject* target);
  void flip(Card& card, bool up, double duration);

  engine::Engine& _engine;
  std::unique_ptr<engine::AssetManager> _assets;
  engine::Sprite* _root = nullptr;
  std::vector<std::unique_ptr<Card>> _cards;
  std::vector<std::vector<Card*>> _columns;
  std::vector<engine::Sprite*> _columnViews;
  double _scale = 1, _cardW = 88, _cardH = 114, _gap = 0, _top = 0, _columnHeight = 0;
  std::mt19937 _random;
};

}  // namespace spider::app
