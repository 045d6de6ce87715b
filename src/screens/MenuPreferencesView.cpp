// SPDX-License-Identifier: MIT
// Layout of the preferences menu and its markers.
#include "screens/MenuPreferencesView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "screens/ScreenText.h"

namespace spider::screens {
namespace {

// Builds the preferences menu in two passes: each row's buttons are created and spread sideways,
// then, once every height is known, the rows are placed down the menu with their legends and
// dividers. Markers are added last, to lie over the buttons, and the default choices are set after
// that, because select() reads final button positions. Rows, markers, legends and names all share
// one index order: difficulty, speed, deck, table.
constexpr const char* MARKERS[] = {"options_btnGameType_bkg_selected", "options_btnSpeed_bkg_selected",
                                   "options_btnCardBkg_bkg_selected", "options_btnBkg_bkg_select"};
constexpr const char* BUTTON_FONT = "Arial";
constexpr double BUTTON_TEXT_SIZE = 24;  // in the button's units: the button carries the draw scale

}  // namespace

// Takes the size before scaling and applies the draw scale itself, so callers pass plain numbers
// such as 36. Position and box are in the menu container's coordinates.
engine::TextField* MenuPreferencesView::text(double x, double y, double w, double h, const std::string& content,
                                             double size, bool bold, const std::string& name, engine::VAlign vAlign) {
  TextStyle style{"Verdana", size * drawScale(), engine::WHITE, bold, engine::HAlign::Left, vAlign};
  auto* field = menuContainer()->add(makeText(*this, w, h, content, style));
  field->setName(name);
  field->setPosition(x, y);
  return field;
}

MenuPreferencesView::MenuPreferencesView(shell::ViewContext& context, const Labels& labels)
    : BaseMenuView(context) {
  engine::Sprite* box = menuContainer();
  double cw = menuBackground()->width(), ch = menuBackground()->height();
  engine::Button* close = closeButton();
  engine::Engine& e = context.engine();

  text(TITLE_X * cw, TITLE_Y_OF_CLOSE * close->y(), TITLE_W * cw, TITLE_H * ch, labels.title, 36, true, "title");

  _btnSoundOn = box->add(simpleButton("options_btnSound_on"));
  _btnSoundOn->setName("btnSoundOn");
  _btnSoundOff = box->add(simpleButton("options_btnSound_off"));
  _btnSoundOff->setName("btnSoundOff");
  // Both take the same place beside the close button, since one is hidden whenever the other
  // shows. A button 60 wide starts 90 to the left of it, leaving a gap of 30.
  for (auto* b : {_btnSoundOn, _btnSoundOff}) b->setPosition(close->x() - SOUND_X_OF_WIDTH * b->width(), close->y());

  engine::TextFormat caption;
  caption.font = BUTTON_FONT;
  caption.size = BUTTON_TEXT_SIZE;
  caption.color = engine::WHITE;
  caption.bold = true;
  caption.hAlign = engine::HAlign::Center;
  caption.vAlign = engine::VAlign::Center;

  // Difficulty: picture above, caption confined to the lower part.
  static const char* DIFFICULTY_NAMES[] = {"btnEasy", "btnNormal", "btnHard"};
  std::vector<engine::Button*> difficulty;
  for (int i = 0; i < 3; ++i) {
    auto button = simpleButton("options_btnGameType_bkg_on");
    // Measured on the button's own picture, because the parts added below are placed in the
    // button's units, before its draw scale.
    double bw = button->upImage()->width(), bh = button->upImage()->height();
    auto picture = std::make_unique<engine::Image>(gameTexture("options_btnGameType_img" + std::to_string(i + 1)));
    picture->setPosition((bw - picture->width()) / 2, PICTURE_TOP * bh);
    picture->setTouchable(false);
    button->add(std::move(picture));
    // The box runs from 55 % of the height to the bottom: in a button 100 high it starts at 55 and
    // is 45 tall.
    auto label = std::make_unique<engine::TextField>(e.text(), e.graphics(), bw, (1 - CAPTION_TOP) * bh,
                                                     labels.difficulties[i], caption);
    // The label sits inside a button that carries the draw scale, so its pixel scale has to count
    // that as well as the content scale.
    label->setPixelScale(e.contentScale() * drawScale());
    label->setAutoScale(true);
    label->setTouchable(false);
    label->setY(CAPTION_TOP * bh);
    button->add(std::move(label));
    button->setName(DIFFICULTY_NAMES[i]);
    // The container takes the button; the list keeps the plain pointer that add returns.
    difficulty.push_back(box->add(std::move(button)));
  }
  buildRow(0, difficulty);

  static const char* SPEED_NAMES[] = {"btnSpeedSlow", "btnSpeedNormal", "btnSpeedFast"};
  std::vector<engine::Button*> speed;
  for (int i = 0; i < 3; ++i) {
    auto button = simpleButton("options_btnSpeed_bkg_on");
    if (engine::TextField* field = button->setText(e.text(), e.graphics(), labels.speeds[i], caption)) {
      field->setPixelScale(e.contentScale() * drawScale());
      field->setAutoScale(true);
    }
    button->setName(SPEED_NAMES[i]);
    speed.push_back(box->add(std::move(button)));
  }
  buildRow(1, speed);

  static const char* DECK_NAMES[] = {"btnDeckRed", "btnDeckBlue", "btnDeckBlack", "btnDeckPurple"};
  static const char* TABLE_NAMES[] = {"btnTableGreen", "btnTableRed", "btnTableBlue", "btnTablePink"};
  std::vector<engine::Button*> decks, tables;
  for (int i = 0; i < 4; ++i) {
    // Picture numbers run from 1 to 4, like the ids that selectDeck and selectTableBackground
    // take.
    std::string n = std::to_string(i + 1);
    auto deck = pictureButton(*this, "options_btnCardBkg_bkg_on", "options_btnCardBkg_img" + n);
    deck->setName(DECK_NAMES[i]);
    decks.push_back(box->add(std::move(deck)));
    auto table = pictureButton(*this, "options_btnBkg_bkg_on", "options_btnBkg_img" + n);
    table->setName(TABLE_NAMES[i]);
    tables.push_back(box->add(std::move(table)));
  }
  buildRow(2, decks);
  buildRow(3, tables);

  // The rows down the room under the header, equal gaps between them and around them.
  const double top = DIVIDER_Y[0] * ch, bottom = ROWS_BOTTOM * ch;
  double heights = 0;
  for (const auto& row : _rows) heights += row.front()->height();
  // With a menu 1000 high the room runs from 156 to 890, which is 734. Rows adding up to 534 leave
  // 200, so each of four gaps is 50 and the first row starts at 181, half a gap down. If the rows
  // need more than the room, the gap stops at 0 and they touch instead of overlapping.
  const double gap = std::max(0.0, (bottom - top - heights) / static_cast<double>(_rows.size()));
  const std::string* legends[] = {&labels.difficulty, &labels.speed, &labels.decks, &labels.tables};
  static const char* LEGEND_NAMES[] = {"difficultyLegend", "speedLegend", "deckLegend", "tableLegend"};
  double y = top + gap / 2;
  for (std::size_t r = 0; r < _rows.size(); ++r) {
    const double h = _rows[r].front()->height();
    for (auto* b : _rows[r]) b->setY(y);
    // The legend's box is as tall as the row and centred in it, which puts the words level with
    // the middle of the buttons.
    text(LEGEND_X * cw, y, LEGEND_W * cw, h, *legends[r], 23, false, LEGEND_NAMES[r], engine::VAlign::Center);
    auto* div = box->add(gameImage("options_div"));
    div->setName("options_div");
    // The header's divider, then one in the middle of each gap between two rows.
    div->setPosition(DIVIDER_X * cw, r == 0 ? top : y - gap / 2 - div->height() / 2);
    div->setTouchable(false);
    y += h + gap;
  }

  // Markers above every button.
  static const char* MARKER_NAMES[] = {"difficultyMarker", "speedMarker", "deckMarker", "tableMarker"};
  for (int r = 0; r < 4; ++r) {
    _markers[r] = box->add(gameImage(MARKERS[r]));
    _markers[r]->setName(MARKER_NAMES[r]);
    // Markers lie over the buttons, so they must let touches through or the chosen button couldn't
    // be pressed.
    _markers[r]->setTouchable(false);
  }
  // Gives every row a marker position and a selected button before the caller sets the real state.
  enableSound(true);
  selectDifficult(game::GameType::Easy);
  selectSpeed(persistence::Speed::Normal);
  selectDeck(1);
  selectTableBackground(1);
}

// Spreads the buttons so the first starts at 0.26 of the width and the last ends at 0.90. With a
// width of 1000 and three buttons of 180, the 100 left over makes two gaps of 50, and the buttons
// start at 260, 490 and 720. A single button has no gap, which avoids dividing by zero.
void MenuPreferencesView::buildRow(int index, const std::vector<engine::Button*>& buttons) {
  double cw = menuBackground()->width();
  double total = 0;
  for (auto* b : buttons) total += b->width();
  double gap = buttons.size() > 1 ? (ROW_BAND * cw - total) / static_cast<double>(buttons.size() - 1) : 0;
  double x = ROW_LEFT * cw;
  for (auto* b : buttons) {
    b->setX(x);
    x += b->width() + gap;
  }
  _rows[index] = buttons;
}

// Centres the marker on the button, even when it is the larger: 120 over 100 starts 10 to the
// left. An index past the row's end changes nothing, so marker and _selected stay in step.
void MenuPreferencesView::select(int index, std::size_t button) {
  if (button >= _rows[index].size()) return;
  engine::Button* b = _rows[index][button];
  engine::Image* m = _markers[index];
  m->setPosition(b->x() + (b->width() - m->width()) / 2, b->y() + (b->height() - m->height()) / 2);
  _selected[index] = b;
}

void MenuPreferencesView::enableSound(bool isSoundEnabled) {
  _btnSoundOn->setVisible(isSoundEnabled);
  _btnSoundOff->setVisible(!isSoundEnabled);
}

void MenuPreferencesView::selectDifficult(game::GameType difficult) {
  select(0, difficult == game::GameType::Easy ? 0 : difficult == game::GameType::Normal ? 1 : 2);
}

void MenuPreferencesView::selectSpeed(persistence::Speed speed) {
  select(1, speed == persistence::Speed::Slow ? 0 : speed == persistence::Speed::Normal ? 1 : 2);
}

void MenuPreferencesView::selectDeck(std::int32_t deckId) {
  // The range is checked before the id becomes an index: 3 selects button 2, while 0 or 5 is
  // ignored.
  if (deckId >= 1 && deckId <= 4) select(2, static_cast<std::size_t>(deckId - 1));
}

void MenuPreferencesView::selectTableBackground(std::int32_t tableId) {
  if (tableId >= 1 && tableId <= 4) select(3, static_cast<std::size_t>(tableId - 1));
}

}  // namespace spider::screens
