// SPDX-License-Identifier: MIT
// The preferences menu: sound, difficulty, animation speed, card back and table colour,
// each row with a marker over its current choice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/TextField.h"
#include "game/Card.h"
#include "persistence/Speed.h"
#include "shell/BaseMenuView.h"

namespace spider::screens {

class MenuPreferencesView : public shell::BaseMenuView {
 public:
  static constexpr double ROW_LEFT = 0.26, ROW_BAND = 0.64;            // of the container width
  static constexpr double LEGEND_X = 0.04, LEGEND_W = 0.4;
  static constexpr double TITLE_X = 0.04, TITLE_W = 0.7, TITLE_H = 0.09, TITLE_Y_OF_CLOSE = 1.06;
  static constexpr double SOUND_X_OF_WIDTH = 1.5;                      // left of the close button
  // The header's divider (the help menu's only one); the rows share the room under it
  // with equal gaps, each legend on the middle of its buttons, a divider in each gap.
  static constexpr std::array<double, 4> DIVIDER_Y{0.156, 0.37, 0.51, 0.73};
  static constexpr double DIVIDER_X = 0.02;
  // Of the container height: the band of on/off rows lies under it (SolverSwitches).
  static constexpr double ROWS_BOTTOM = 0.89;
  // Difficulty buttons: the picture from 16 % of the height, the text in the lower 45 %.
  static constexpr double PICTURE_TOP = 0.16, CAPTION_TOP = 0.55;
  // The difficulty and speed rows' buttons, left to right.
  static constexpr std::array<game::GameType, 3> DIFFICULTIES{game::GameType::Easy, game::GameType::Normal,
                                                              game::GameType::Hard};
  static constexpr std::array<persistence::Speed, 3> SPEEDS{persistence::Speed::Slow, persistence::Speed::Normal,
                                                            persistence::Speed::Fast};

  // The localised words: title, four legends, three difficulty and three speed names.
  struct Labels {
    std::string title, difficulty, speed, decks, tables;
    std::array<std::string, 3> difficulties, speeds;
  };

  MenuPreferencesView(shell::ViewContext& context, const Labels& labels);

  // Shows the button of the current state: on when true.
  void enableSound(bool isSoundEnabled);
  // Marker over easy, normal, or hard for anything else.
  void selectDifficult(game::GameType difficult);
  // Marker over slow, normal, or fast for anything else.
  void selectSpeed(persistence::Speed speed);
  // Marker over the button of id 1 to 4; any other id leaves it where it is.
  void selectDeck(std::int32_t deckId);
  void selectTableBackground(std::int32_t tableId);

  engine::Button* btnSoundOn() const { return _btnSoundOn; }
  engine::Button* btnSoundOff() const { return _btnSoundOff; }
  // Rows: 0 difficulty (easy, normal, hard), 1 speed (slow, normal, fast),
  // 2 deck (red, blue, black, purple), 3 table (green, red, blue, pink).
  const std::vector<engine::Button*>& row(int index) const { return _rows[index]; }
  engine::Image* marker(int index) const { return _markers[index]; }
  // The button the row's marker is over, or null.
  engine::Button* selected(int index) const { return _selected[index]; }

 private:
  engine::TextField* text(double x, double y, double w, double h, const std::string& content, double size,
                          bool bold, const std::string& name, engine::VAlign vAlign = engine::VAlign::Top);
  // Spreads a row's buttons over the band; the rows' heights are set once all are built.
  void buildRow(int index, const std::vector<engine::Button*>& buttons);
  void select(int index, std::size_t button);

  engine::Button* _btnSoundOn;
  engine::Button* _btnSoundOff;
  std::array<std::vector<engine::Button*>, 4> _rows;
  std::array<engine::Image*, 4> _markers{};
  std::array<engine::Button*, 4> _selected{};
};

}  // namespace spider::screens
