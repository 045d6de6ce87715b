// SPDX-License-Identifier: MIT
// Statistics screen answers.
#include "screens/StatisticsMediator.h"

#include "persistence/StatisticsManager.h"
#include "screens/ScreenText.h"
#include "shell/Events.h"

namespace spider::screens {

// Turns the stored counters into the statistics screen's texts and answers its buttons. When the
// view arrives it is filled first, then wired, and the banner is hidden until the view is removed.
// The clear button only opens the confirmation popup. The counters are wiped when STATS_CLEARED
// comes over the bus, after which fill() runs again for both pages.
StatisticsView::Row StatisticsMediator::rowOf(const persistence::StatisticsManager& st, int index) {
  const std::int32_t* score[] = {&st.bestScoreEasy, &st.bestScoreNormal, &st.bestScoreHard};
  const std::int32_t* time[] = {&st.bestTimeEasy, &st.bestTimeNormal, &st.bestTimeHard};
  const std::int32_t* wins[] = {&st.numVictoriesEasy, &st.numVictoriesNormal, &st.numVictoriesHard};
  const std::int32_t* games[] = {&st.totalGamesEasy, &st.totalGamesNormal, &st.totalGamesHard};
  // The arrays above hold addresses, so this check comes before any counter is picked by index. An
  // index outside 0 to 2 gives empty texts.
  if (index < 0 || index > 2) return {};
  return {countText(*score[index]), countText(*time[index]),
          countText(*wins[index]) + " (" + countText(*games[index]) + ")"};
}

StatisticsView::Labels StatisticsMediator::labels(const ScreenContext& c) {
  StatisticsView::Labels l;
  l.names = {c.getString("easy_upper"), c.getString("normal_upper"), c.getString("hard_upper")};
  l.bestScore = c.getString("stats_best_score");
  l.bestTime = c.getString("stats_best_time");
  l.victories = c.getString("stats_victories");
  return l;
}

StatisticsStreaks::Labels StatisticsMediator::streakLabels(const ScreenContext& c) {
  return {c.getString("stats_win_rate"),     c.getString("stats_win_streak"),   c.getString("stats_loss_streak"),
          c.getString("stats_streak_value"), c.getString("stats_show_streaks"), c.getString("stats_show_records")};
}

void StatisticsMediator::fill(StatisticsView& view) {
  for (int i = 0; i < 3; ++i) view.setRow(i, rowOf(_c.statistics, i));
  // The view has no streaks page when it was built without streak labels.
  if (StatisticsStreaks* streaks = view.streaks()) {
    const std::string value = _c.getString("stats_streak_value");
    for (int i = 0; i < 3; ++i) streaks->setRow(i, StatisticsStreaks::rowOf(_c.statistics, i, value));
  }
}

void StatisticsMediator::onViewAdded(StatisticsView& view) {
  trace("Statistics view mediator: view added");
  fill(view);
  mapButton(view.btnHome(), [this] { _actions.toMainMenu(); }, &view);
  mapButton(view.btnClearStats(), [this] { _c.navigator.openPopup(shell::PopupManager::CLEAR_STATISTICS); }, &view);
  if (StatisticsStreaks* streaks = view.streaks())
    mapButton(streaks->btnPage(), [streaks] { streaks->show(!streaks->shown()); }, &view);
  mapBusEvent(
      shell::GameEvent::STATS_CLEARED,
      [this, &view] {
        // Clearing comes before filling, or the old figures would stay on screen.
        _c.statistics.clear();
        fill(view);
      },
      view);
  watchBackKey(view, [this] {
    // While a popup is up, the back key never leaves the screen. It closes the popups if
    // navigation knows of one and is otherwise swallowed.
    if (_actions.popupOnScreen()) {
      if (_c.navigation.isThereAPopupOnScreen()) _c.navigator.closeAllPopups();
      return;
    }
    _c.sound.playClick();
    _actions.toMainMenu();
  });
  _actions.setAdVisibility(false);
}

void StatisticsMediator::onViewRemoved(StatisticsView&) { _actions.setAdVisibility(true); }

}  // namespace spider::screens
