// SPDX-License-Identifier: MIT
// The streaks page of the statistics screen.
#include "screens/StatisticsStreaks.h"

#include <algorithm>

#include "base/TextTokens.h"
#include "engine/Image.h"
#include "game/Card.h"
#include "persistence/StatisticsManager.h"
#include "screens/ScreenText.h"
#include "screens/StatisticsView.h"

namespace spider::screens {

// Lays a second page over the statistics panels and swaps it with the first by visibility alone.
// The constructor finds the first page's texts by name, creates its own hidden ones in the same
// rows, and places the page button. The view must therefore have its panels, record texts and both
// bottom buttons in place beforehand. rowOf() makes the texts from the counters, setRow() puts
// them into the fields, and show() can be called at any time without refilling them.
StatisticsStreaks::StatisticsStreaks(StatisticsView& view, const Labels& labels)
    : _showStreaks(labels.showStreaks), _showRecords(labels.showRecords) {
  static const char* SUFFIX[] = {"Easy", "Normal", "Hard"};
  static const char* RECORD_FIELDS[] = {"bestScore", "bestTime", "victories"};
  static const char* FIELDS[] = {"winRate", "winStreak", "lossStreak"};
  const std::string* legends[] = {&labels.winRate, &labels.winStreak, &labels.lossStreak};
  using V = StatisticsView;
  const double s = view.drawScale();
  TextStyle legendStyle{"Verdana", 25 * s, engine::WHITE, false, engine::HAlign::Left, engine::VAlign::Top};
  TextStyle valueStyle = legendStyle;
  valueStyle.bold = true;
  valueStyle.hAlign = engine::HAlign::Right;
  valueStyle.wrap = false;
  for (int i = 0; i < 3; ++i) {
    for (const char* field : RECORD_FIELDS) {
      // For bestTime and i = 1 the names are bestTimeLegendNormal and bestTimeNormal. They must
      // match those StatisticsView::buildPanel() sets: a text that isn't found is skipped here,
      // and show() would then leave it visible on both pages.
      for (const std::string& name : {std::string(field) + "Legend" + SUFFIX[i], std::string(field) + SUFFIX[i]})
        if (engine::DisplayObject* o = view.findByName(name)) _records.push_back(o);
    }
    const engine::Image* p = view.panel(i);
    const double x = p->x(), y = p->y(), w = p->width(), h = p->height();
    for (int r = 0; r < 3; ++r) {
      auto* legend = view.add(makeText(view, V::CELL_W * w, V::CELL_H * h, *legends[r], legendStyle));
      legend->setName(std::string(FIELDS[r]) + "Legend" + SUFFIX[i]);
      // Uses the view's own cell constants, so each streak row lands exactly where a record row
      // was.
      legend->setPosition(x + V::LEGEND_X * w, y + V::ROW_Y[r] * h);
      auto* value = view.add(makeText(view, V::CELL_W * w, V::CELL_H * h, "", valueStyle));
      value->setName(std::string(FIELDS[r]) + SUFFIX[i]);
      value->setPosition(x + w - V::VALUE_RIGHT_MARGIN * w - V::CELL_W * w, y + V::ROW_Y[r] * h);
      _values[i][r] = value;
      for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(legend), static_cast<engine::DisplayObject*>(value)}) {
        // Hidden from the start, to agree with _shown being false and the button's first caption.
        o->setVisible(false);
        _page.push_back(o);
      }
    }
  }
  // Between home and clear, on their line.
  auto button = captionButton(view, "desk_btn_text_bkg", _showStreaks, 24);
  button->setName("btnStatsPage");
  button->setScale(button->scaleX() * BUTTON_SCALE);
  const engine::Button* home = view.btnHome();
  const engine::Button* clear = view.btnClearStats();
  const double left = home->x() + home->width(), right = clear->x();
  // Centres the button in the space between the two. If home ends at 100, clear starts at 300 and
  // the button is 120 wide, x is 100 + (200 - 120) / 2 = 140, with 40 free on each side.
  button->setPosition(left + (right - left - button->width()) / 2, home->y() + (home->height() - button->height()) / 2);
  // Under the two, should a narrow stage make them meet.
  _btnPage = static_cast<engine::Button*>(view.addChildAt(std::move(button), std::min(view.childIndex(home), view.childIndex(clear))));
}

void StatisticsStreaks::show(bool streaks) {
  _shown = streaks;
  for (engine::DisplayObject* o : _records) o->setVisible(!streaks);
  for (engine::DisplayObject* o : _page) o->setVisible(streaks);
  // The caption names the page a tap leads to, not the one on show.
  if (engine::TextField* caption = _btnPage->textField()) caption->setText(streaks ? _showRecords : _showStreaks);
}

void StatisticsStreaks::setRow(int index, const Row& row) {
  if (index < 0 || index > 2) return;
  _values[index][0]->setText(row.winRate);
  _values[index][1]->setText(row.winStreak);
  _values[index][2]->setText(row.lossStreak);
}

StatisticsStreaks::Row StatisticsStreaks::rowOf(const persistence::StatisticsManager& st, int index,
                                                const std::string& streakValue) {
  const std::int32_t* current[] = {&st.currentWinStreakEasy, &st.currentWinStreakNormal, &st.currentWinStreakHard};
  const std::int32_t* longest[] = {&st.longestWinStreakEasy, &st.longestWinStreakNormal, &st.longestWinStreakHard};
  const std::int32_t* losses[] = {&st.longestLossStreakEasy, &st.longestLossStreakNormal, &st.longestLossStreakHard};
  if (index < 0 || index > 2) return {};
  // The game types are counted from 1 here, so index 0 asks for type 1. The rate can be absent,
  // and a dash is shown then.
  const auto rate = st.winRate(static_cast<game::GameType>(index + 1));
  // With the pattern "#CURRENT# (best #LONGEST#)", a current streak of 2 and a longest of 5 give
  // "2 (best 5)".
  const std::string streak =
      fillToken(fillToken(streakValue, "#CURRENT#", countText(*current[index])), "#LONGEST#", countText(*longest[index]));
  return {rate ? std::to_string(*rate) + "%" : "-", streak, countText(*losses[index])};
}

}  // namespace spider::screens
