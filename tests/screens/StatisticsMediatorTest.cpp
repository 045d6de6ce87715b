// SPDX-License-Identifier: MIT
// The statistics screen: values per difficulty, clearing through the confirmation, home
// and the back key, and the banner hidden while it shows.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>

#include "ScreensFixture.h"
#include "screens/StatisticsMediator.h"
#include "screens/StatisticsView.h"

namespace spider::screens::testing {
namespace {

// With the art: the buttons need their real sizes to lie side by side.
struct StatsFixture : ScreensFixture {
  // Normal is left untouched on purpose of contrast with the other two rows. The values are saved
  // before the screen is shown, so the store holds them too, and the bus is recorded first so that
  // no event from the screen is missed.
  StatsFixture() : ScreensFixture("en", true) {
    stats->bestScoreEasy = 1500;
    stats->bestTimeEasy = 320;
    stats->numVictoriesEasy = 4;
    stats->totalGamesEasy = 9;
    stats->bestScoreHard = 700;
    stats->numVictoriesHard = 1;
    stats->totalGamesHard = 12;
    stats->save();
    recordBus();
    show(screens.statisticsScreens());
    settle();
  }
  // Looked up again at each call, so it follows navigation. It throws when no view is current and
  // gives null when another screen is, so use it only while the statistics show.
  StatisticsView* view() { return dynamic_cast<StatisticsView*>(navigation->currentViews().at(0)); }
  // Index 0 is easy, 1 normal and 2 hard.
  std::vector<std::string> shown(int i) {
    return {view()->bestScore(i)->text(), view()->bestTime(i)->text(), view()->victories(i)->text()};
  }
};

using Row = std::vector<std::string>;

TEST(Statistics, ShowsEachDifficulty) {
  StatsFixture f;
  // The last cell joins victories and games: 4 won of 9 reads "4 (9)". The second row shows that a
  // difficulty without records prints zeros and not blanks.
  EXPECT_EQ(f.shown(0), (Row{"1500", "320", "4 (9)"}));
  EXPECT_EQ(f.shown(1), (Row{"0", "0", "0 (0)"}));
  EXPECT_EQ(f.shown(2), (Row{"700", "0", "1 (12)"}));
  EXPECT_FALSE(f.ads.adVisible());
}

TEST(Statistics, ClearYesEmptiesStoreAndScreenNoKeepsThem) {
  // Each round builds its own fixture, so the cleared store of the first cannot make the second
  // pass or fail.
  for (bool yes : {true, false}) {
    StatsFixture f;
    ASSERT_TRUE(f.tap("btnClearStats"));
    f.settle();
    ASSERT_EQ(f.popup(), "PopupClearStatisticsView");
    ASSERT_TRUE(f.tap(yes ? "btnYes" : "btnNo"));
    f.settle();
    EXPECT_EQ(f.popup(), "");
    EXPECT_EQ(f.count(shell::GameEvent::STATS_CLEARED), yes ? 1 : 0);
    // One click for the clear button and one for the answer, whichever it is.
    EXPECT_EQ(f.sound.clicks, 2);
    Row easy = yes ? Row{"0", "0", "0 (0)"} : Row{"1500", "320", "4 (9)"};
    EXPECT_EQ(f.shown(0), easy);
    // And in the store, as a restart would read it.
    EXPECT_EQ(persistence::StatisticsManager(*f.storage).totalGamesHard, yes ? 0 : 12);
  }
}

// One way of leaving: with or without the popup open, by key or by button. The last three fields
// are the state expected afterwards, with clicks counting only the leaving itself.
struct LeaveCase {
  const char* name;
  bool popupFirst;
  bool useKey;
  const char* screen;
  const char* popup;
  int clicks;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class StatisticsLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(StatisticsLeave, LeadWhereExpected) {
  const LeaveCase& c = GetParam();
  StatsFixture f;
  if (c.popupFirst) {
    f.tap("btnClearStats");
    f.settle();
  }
  // Taken after the popup was opened, so the click that opened it is not counted.
  int before = f.sound.clicks;
  if (c.useKey) {
    f.back();
  } else {
    f.tap("btnHome");
  }
  f.settle();
  EXPECT_EQ(f.screen(), c.screen);
  EXPECT_EQ(f.popup(), c.popup);
  EXPECT_EQ(f.sound.clicks - before, c.clicks);
  // The case that stays on the statistics makes no claim about the banner.
  if (std::string(c.screen) == "MainMenuView") {
    EXPECT_TRUE(f.ads.adVisible()) << "the banner returns";
  }
}

// The back key clicks once when it leaves the screen but is silent when it only closes the popup,
// which also takes precedence over leaving.
INSTANTIATE_TEST_SUITE_P(Paths, StatisticsLeave,
                         ::testing::Values(LeaveCase{"Home", false, false, "MainMenuView", "", 1},
                                           LeaveCase{"Back", false, true, "MainMenuView", "", 1},
                                           LeaveCase{"BackClosesThePopupFirst", true, true, "StatisticsView", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  std::int32_t score, time, wins, games;
  Row expected;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class StatisticsValues : public ::testing::TestWithParam<ValueCase> {};

// Calls the static rowOf directly, with 1 for normal, so no screen is shown and no art is needed.
TEST_P(StatisticsValues, PrintedSanely) {
  const ValueCase& c = GetParam();
  ScreensFixture f;
  f.stats->bestScoreNormal = c.score;
  f.stats->bestTimeNormal = c.time;
  f.stats->numVictoriesNormal = c.wins;
  f.stats->totalGamesNormal = c.games;
  StatisticsView::Row row = StatisticsMediator::rowOf(*f.stats, 1);
  EXPECT_EQ((Row{row.bestScore, row.bestTime, row.victories}), c.expected);
}

// Times are printed as the bare number: 3725 stays "3725" and is not split into hours and minutes.
// Negative values become 0 field by field, INT_MIN included, so victories -1 of -7 reads "0 (0)".
INSTANTIATE_TEST_SUITE_P(
    Records, StatisticsValues,
    ::testing::Values(ValueCase{"Plain", 812, 95, 2, 3, {"812", "95", "2 (3)"}},
                      ValueCase{"OverAnHour", 10, 3725, 1, 1, {"10", "3725", "1 (1)"}},
                      ValueCase{"Largest", INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                                {"2147483647", "2147483647", "2147483647 (2147483647)"}},
                      ValueCase{"NegativeShowsZero", -5, INT_MIN, -1, -7, {"0", "0", "0 (0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs the art, since the test compares text with box sizes. Hard gets the longest values while
// easy keeps its zeros as the yardstick for the font size.
TEST(Statistics, HugeValuesStayInsideTheirCells) {
  ScreensFixture f("en", true);
  f.stats->bestScoreHard = INT_MAX;
  f.stats->bestTimeHard = INT_MAX;
  f.stats->numVictoriesHard = INT_MAX;
  f.stats->totalGamesHard = INT_MAX;
  f.show(f.screens.statisticsScreens());
  auto* view = dynamic_cast<StatisticsView*>(f.navigation->currentViews().at(0));
  for (engine::TextField* field : {view->bestScore(2), view->bestTime(2), view->victories(2)}) {
    engine::Rect text = field->textBounds();
    // Half a unit of tolerance absorbs rounding in the measured text.
    EXPECT_LE(text.width, field->boxWidth() + 0.5) << field->name() << " " << field->text();
    EXPECT_GE(text.x, -0.5);
    // The width alone would not show a wrapped text, which also fits its box; the height limit
    // does.
    EXPECT_LT(text.height, 0.7 * field->boxHeight()) << field->name() << " stays on one line";
  }
  // The longest value shrank rather than run into its legend.
  EXPECT_LT(view->victories(2)->usedFontSize(), view->victories(0)->usedFontSize());
}

}  // namespace
}  // namespace spider::screens::testing
