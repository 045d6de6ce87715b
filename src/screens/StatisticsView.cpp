// SPDX-License-Identifier: MIT
// Layout of the statistics screen.
#include "screens/StatisticsView.h"

#include <algorithm>

#include "screens/ScreenText.h"

namespace spider::screens {

// Stacks three difficulty panels above the home and clear buttons, with sizes taken from the stage
// and the artwork. The order of the steps matters: the buttons get their y first because the panel
// spacing depends on it, and each panel is placed before buildPanel() reads its position. The
// buttons then take their x from the first panel. The streaks page comes last because it looks up
// all of these. Later updates go through setRow(), which only replaces texts.
StatisticsView::StatisticsView(shell::ViewContext& context, const Labels& labels,
                               const StatisticsStreaks::Labels* streakLabels)
    : BaseView(context) {
  double W = stageWidth(), H = stageHeight();

  auto* background = add(backgroundImage("statistics_bkg"));
  background->setName("statistics_bkg");
  background->setTouchable(false);

  _btnHome = add(simpleButton("statistics_btnHome"));
  _btnHome->setName("btnHome");
  // y is the top edge, so the height is taken off to put the bottom at 0.98 of the stage. On a
  // stage 1000 high, a button of 80 sits at 900.
  _btnHome->setY(BUTTONS_BOTTOM * H - _btnHome->height());

  auto clear = simpleButton("statistics_btnClearStats_bkg");
  auto label = std::make_unique<engine::Image>(gameTexture(context.localizedName("statistics_btnClearStats_txt")));
  label->setName("statistics_btnClearStats_txt");
  // The label is centred while this pointer still holds it; the move below empties the pointer.
  centralizeLabel(*clear->upImage(), *label);
  clear->add(std::move(label));
  _btnClearStats = add(std::move(clear));
  _btnClearStats->setName("btnClearStats");
  _btnClearStats->setY(BUTTONS_BOTTOM * H - _btnClearStats->height());

  for (int i = 0; i < 3; ++i) {
    _panels[i] = add(gameImage("statistics_content_bkg"));
    _panels[i]->setTouchable(false);
  }
  static const char* PANEL_NAMES[] = {"panelEasy", "panelNormal", "panelHard"};
  double panelHeight = _panels[0]->height();
  // Takes the higher of the two tops, so the panels stay above both buttons even if their heights
  // differ.
  double top = std::min(_btnHome->y(), _btnClearStats->y());
  // Four equal gaps: one above each panel and one under the last. With top 900 and panels of 240
  // the gap is (900 - 720) / 4 = 45, so the panels start at 45, 330 and 615.
  double gap = (top - 3 * panelHeight) / 4;
  for (int i = 0; i < 3; ++i) {
    _panels[i]->setName(PANEL_NAMES[i]);
    _panels[i]->setPosition((W - _panels[i]->width()) / 2, gap + i * (panelHeight + gap));
    buildPanel(i, labels);
  }
  _btnHome->setX(_panels[0]->x());
  _btnClearStats->setX(_panels[0]->x() + _panels[0]->width() - _btnClearStats->width());
  if (streakLabels) _streaks = std::make_unique<StatisticsStreaks>(*this, *streakLabels);
}

void StatisticsView::buildPanel(int index, const Labels& labels) {
  static const char* SUFFIX[] = {"Easy", "Normal", "Hard"};
  double s = drawScale();
  engine::Image* p = _panels[index];
  double x = p->x(), y = p->y(), w = p->width(), h = p->height();

  // The icon art is numbered from 1, so index 0 loads statistics_content_type_01.
  auto* icon = add(gameImage("statistics_content_type_0" + std::to_string(index + 1)));
  icon->setName(std::string("statisticsIcon") + SUFFIX[index]);
  icon->setPosition(x + ICON_X * w, y + ICON_Y * h);
  icon->setTouchable(false);

  TextStyle nameStyle{"Verdana", 32 * s, engine::WHITE, true, engine::HAlign::Left, engine::VAlign::Top};
  auto* name = add(makeText(*this, NAME_W * w, NAME_H * h, labels.names[index], nameStyle));
  name->setName(std::string("name") + SUFFIX[index]);
  name->setPosition(x + NAME_X * w, y + NAME_Y * h);

  const std::string* legends[] = {&labels.bestScore, &labels.bestTime, &labels.victories};
  static const char* FIELDS[] = {"bestScore", "bestTime", "victories"};
  TextStyle legendStyle{"Verdana", 25 * s, engine::WHITE, false, engine::HAlign::Left, engine::VAlign::Top};
  TextStyle valueStyle = legendStyle;
  valueStyle.bold = true;
  valueStyle.hAlign = engine::HAlign::Right;
  valueStyle.wrap = false;
  for (int r = 0; r < 3; ++r) {
    auto* legend = add(makeText(*this, CELL_W * w, CELL_H * h, *legends[r], legendStyle));
    // StatisticsStreaks finds these texts by name to hide them, so a change to the naming has to
    // be made there too.
    legend->setName(std::string(FIELDS[r]) + "Legend" + SUFFIX[index]);
    legend->setPosition(x + LEGEND_X * w, y + ROW_Y[r] * h);
    auto* value = add(makeText(*this, CELL_W * w, CELL_H * h, "0", valueStyle));
    value->setName(std::string(FIELDS[r]) + SUFFIX[index]);
    // The value cell runs from 0.68 to 0.98 of the panel's width, clear of the legend cell, which
    // runs from 0.3 to 0.6.
    value->setPosition(x + w - VALUE_RIGHT_MARGIN * w - CELL_W * w, y + ROW_Y[r] * h);
    _values[index][r] = value;
  }
}

void StatisticsView::setRow(int index, const Row& row) {
  if (index < 0 || index > 2) return;
  _values[index][0]->setText(row.bestScore);
  _values[index][1]->setText(row.bestTime);
  _values[index][2]->setText(row.victories);
}

void StatisticsView::keepStateOf(const shell::BaseView& before) {
  // The cast gives null for any other kind of view. The page carries over only when both views
  // have a streaks page; otherwise the new one opens on the records.
  const auto* old = dynamic_cast<const StatisticsView*>(&before);
  if (old && old->_streaks && _streaks) _streaks->show(old->_streaks->shown());
}

}  // namespace spider::screens
