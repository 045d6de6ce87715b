// SPDX-License-Identifier: MIT
// Every screen, menu and popup drawn with the real art and texts: each language's main
// menu and statistics, the others in English. Writes PNGs to look at and checks that the
// texts fit their boxes and the buttons lie on the stage without overlapping.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreensFixture.h"
#include "screens/DealNumberPopup.h"
#include "screens/MenuPreferencesView.h"
#include "screens/StatisticsView.h"

namespace spider::screens::testing {
namespace {

// Draws one frame and writes it as a PNG under the given name. The frame has to be asked for
// before renderNow(), as readFrame() returns the one that was kept. A failed ASSERT leaves only
// this function, so the calling test records the failure and goes on to its next step.
void shoot(ScreensFixture& f, const std::string& name) {
  std::filesystem::create_directories(SPIDER_TEST_SHOT_DIR);
  f.backend.renderer().keepNextFrame();
  f.engine.renderNow();
  engine::Bitmap frame;
  ASSERT_TRUE(f.backend.renderer().readFrame(frame));
  std::string error;
  ASSERT_TRUE(f.backend.writePng(frame, std::string(SPIDER_TEST_SHOT_DIR) + "/" + name + ".png", error)) << error;
}

// Every text field under the object: its laid-out text inside its box.
void expectTextsFit(engine::DisplayObject& object, const std::string& where) {
  // textBounds() is measured inside the field, so it compares directly with the box size wherever
  // the field stands. One unit of slack is allowed: in a box 200 wide, text ending at 201 still
  // passes.
  if (auto* field = dynamic_cast<engine::TextField*>(&object)) {
    engine::Rect r = field->textBounds();
    EXPECT_LE(r.x + r.width, field->boxWidth() + 1) << where << ": " << field->name() << " \"" << field->text() << "\"";
    EXPECT_LE(r.y + r.height, field->boxHeight() + 1) << where << ": " << field->name() << " \"" << field->text() << "\"";
  }
  // The walk does not ask whether a child is visible, so texts on a hidden page are measured as
  // well.
  if (auto* c = dynamic_cast<engine::Container*>(&object))
    for (int i = 0; i < c->numChildren(); ++i) expectTextsFit(*c->childAt(i), where);
}

void expectOnStage(ScreensFixture& f, const std::vector<std::string>& names, const std::string& where) {
  std::vector<engine::Rect> boxes;
  for (const std::string& n : names) {
    // Names must be found on what is showing now; a missing one ends the whole check, since the
    // boxes after it could no longer be matched to their names.
    engine::DisplayObject* o = f.find(n);
    ASSERT_NE(o, nullptr) << where << ": " << n;
    engine::Rect b = o->getBounds(nullptr);
    EXPECT_GE(b.x, -0.5) << where << ": " << n;
    EXPECT_GE(b.y, -0.5) << where << ": " << n;
    EXPECT_LE(b.x + b.width, f.engine.stage().stageWidth() + 0.5) << where << ": " << n;
    EXPECT_LE(b.y + b.height, f.engine.stage().stageHeight() + 0.5) << where << ": " << n;
    // boxes[i] belongs to names[i], because each name that gets this far adds one box. The current
    // box is added only after the loop, so it is never compared with itself and each pair is
    // tested once.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const engine::Rect& o2 = boxes[i];
      // Two boxes are apart when one ends before the other begins in at least one direction, with
      // half a unit forgiven. Boxes spanning 0 to 100 and 99.5 to 200 across count as apart; with
      // the second starting at 99 they overlap, unless they are clear of each other vertically.
      bool apart = b.x + b.width <= o2.x + 0.5 || o2.x + o2.width <= b.x + 0.5 || b.y + b.height <= o2.y + 0.5 ||
                   o2.y + o2.height <= b.y + 0.5;
      EXPECT_TRUE(apart) << where << ": " << n << " overlaps " << names[i];
    }
    boxes.push_back(b);
  }
}

class LanguageShots : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageShots, MainMenuAndStatistics) {
  std::string lang = GetParam();
  ScreensFixture f(lang, true);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  expectOnStage(f, {"btnPlay", "btnStats", "btnInvite", "btnMoreGames"}, lang + " main menu");
  {
    // The title's name stands over play's centre (the art centres it in the picture).
    const engine::Rect title = f.find("main_logo")->getBounds(nullptr), play = f.find("btnPlay")->getBounds(nullptr);
    EXPECT_NEAR(title.x + title.width / 2, play.x + play.width / 2, 1) << lang;
  }
  shoot(f, "main_menu_" + lang);

  // Easy gets everyday values and normal the largest 32-bit signed integer, so one picture shows
  // both a usual panel and the widest numbers the fields can be given.
  f.stats->bestScoreEasy = 1183;
  f.stats->bestTimeEasy = 3725;
  f.stats->numVictoriesEasy = 12;
  f.stats->totalGamesEasy = 40;
  f.stats->bestScoreNormal = 2147483647;
  f.stats->bestTimeNormal = 2147483647;
  f.stats->numVictoriesNormal = 2147483647;
  f.stats->totalGamesNormal = 2147483647;
  f.stats->currentWinStreakEasy = 3;
  f.stats->longestWinStreakEasy = 7;
  f.stats->longestLossStreakEasy = 4;
  f.stats->currentWinStreakNormal = f.stats->longestWinStreakNormal = f.stats->longestLossStreakNormal = 2147483647;
  f.show(f.screens.statisticsScreens());
  f.settle();
  expectTextsFit(*f.navigation->currentViews().at(0), lang + " statistics");
  expectOnStage(f, {"panelEasy", "panelNormal", "panelHard", "btnHome", "btnClearStats"}, lang + " statistics");
  shoot(f, "statistics_" + lang);

  // The streaks page, its button between home and clear.
  ASSERT_TRUE(f.tap("btnStatsPage"));
  expectTextsFit(*f.navigation->currentViews().at(0), lang + " streaks");
  expectOnStage(f, {"panelEasy", "panelNormal", "panelHard", "btnHome", "btnStatsPage", "btnClearStats"},
                lang + " streaks");
  // 12 victories in 40 games, as set above, make 30%.
  EXPECT_EQ(static_cast<engine::TextField*>(f.find("winRateEasy"))->text(), "30%");
  EXPECT_EQ(f.find("bestScoreEasy"), nullptr) << "the records are hidden";
  shoot(f, "statistics_streaks_" + lang);

  // The texts of every other view fit in this language too.
  f.navigator.openMenu(shell::MenuManager::PREFERENCES);
  expectTextsFit(*f.navigation->currentMenu(), lang + " preferences");
  {
    // Rows evenly apart, each legend on the middle of its buttons, all above the on/off band.
    auto& prefs = static_cast<MenuPreferencesView&>(*f.navigation->currentMenu());
    const char* legends[] = {"difficultyLegend", "speedLegend", "deckLegend", "tableLegend"};
    // -1 stands for "none yet". Row 0 only sets the bottom and row 1 the first gap, so gaps are
    // compared from row 2 on, each with the one before it.
    double previousBottom = -1, previousGap = -1;
    for (int r = 0; r < 4; ++r) {
      const engine::Rect b = prefs.row(r).front()->getBounds(nullptr);
      auto* legend = static_cast<engine::TextField*>(f.find(legends[r]));
      // The box is in stage coordinates but the text is relative to its field, so the two are
      // added to find where the writing really lies. A box centred on the buttons would not be
      // enough if its text sat high or low inside it.
      const engine::Rect box = legend->getBounds(nullptr), text = legend->textBounds();
      EXPECT_NEAR(box.y + text.y + text.height / 2, b.y + b.height / 2, 1.5) << lang << " row " << r;
      if (previousBottom >= 0) {
        const double gap = b.y - previousBottom;
        if (previousGap >= 0) {
          EXPECT_NEAR(gap, previousGap, 1) << lang << " row " << r;
        }
        previousGap = gap;
      }
      previousBottom = b.y + b.height;
    }
    // Checked only when the band's mark is found. After the loop previousBottom holds the bottom
    // of the last row, the one nearest the band.
    if (engine::DisplayObject* band = f.find("btnWinnableMark")) {
      EXPECT_LT(previousBottom, band->getBounds(nullptr).y) << lang;
    }
  }
  f.navigator.openMenu(shell::MenuManager::HELP);
  expectTextsFit(*f.navigation->currentMenu(), lang + " help");
  ASSERT_TRUE(f.tap("btnHelpPage"));
  expectTextsFit(*f.navigation->currentMenu(), lang + " help keys");
  if (lang == "de") shoot(f, "help_keys_de");
  // Relies on the popup types running from 1 to DEAL_NUMBER without a gap, as the loop uses each
  // popup without checking for null. A type numbered after DEAL_NUMBER would not be visited.
  for (std::int32_t type = 1; type <= shell::PopupManager::DEAL_NUMBER; ++type) {
    f.navigator.openPopup(type);
    f.settle();
    expectTextsFit(*f.navigation->currentPopup(), lang + " popup " + std::to_string(type));
    // In a question, the answer that confirms stands out from the other.
    shell::BasePopupView& popup = *f.navigation->currentPopup();
    // Types up to QUIT_GAME must name a confirming button. Later ones may do without, and the
    // colours are then compared only if both buttons exist.
    if (type <= shell::PopupManager::QUIT_GAME) {
      ASSERT_NE(popup.affirmativeButton(), nullptr);
    }
    if (popup.affirmativeButton() && popup.cancelButton()) {
      EXPECT_EQ(popup.affirmativeButton()->upImage()->texture().name, shell::BasePopupView::BUTTON_BACKGROUND);
      EXPECT_EQ(popup.cancelButton()->upImage()->texture().name, shell::BasePopupView::PLAIN_BUTTON_BACKGROUND);
    }
    // This popup is checked through its own play and cancel buttons, so its styling is tested even
    // if it does not name them as the affirmative and cancel pair.
    if (auto* deal = dynamic_cast<PopupDealNumberView*>(&popup)) {
      EXPECT_EQ(deal->btnPlay()->upImage()->texture().name, shell::BasePopupView::BUTTON_BACKGROUND);
      EXPECT_EQ(deal->btnCancel()->upImage()->texture().name, shell::BasePopupView::PLAIN_BUTTON_BACKGROUND);
    }
    if (type == 1 || type == 4 || type >= shell::PopupManager::RESTART_DEAL)
      shoot(f, "popup_" + std::to_string(type) + "_" + lang);
    f.navigator.closeAllPopups();
    // The popup must be gone before the next turn of the loop: one asked for while another is
    // leaving is refused, and there would be no current popup to use.
    f.settle();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageShots, ::testing::Values("pt", "en", "de", "fr", "es", "it"));

TEST(Shots, OtherScreensInEnglish) {
  ScreensFixture f("en", true);
  f.show(f.screens.newGameScreens());
  f.settle();
  expectOnStage(f, {"btnEasy", "btnNormal", "btnHard", "btnHome", "btnDealNumber"}, "new game");
  {
    const engine::Rect title = f.find("main_logo")->getBounds(nullptr), easy = f.find("btnEasy")->getBounds(nullptr);
    const engine::Rect home = f.find("btnHome")->getBounds(nullptr);
    // Asks for at least 9.6 units of free space under the title, and the line after for 6.4
    // between the difficulty buttons and home.
    EXPECT_GE(easy.y, title.y + title.height + 0.015 * 640) << "room under \"Solitaire\"";
    EXPECT_GE(home.y, easy.y + easy.height + 0.01 * 640);
    EXPECT_NEAR(title.x + title.width / 2, 480, 1);
  }
  shoot(f, "new_game_en");

  // The second argument is the number of the deal, which comes back below as "Deal 2026".
  f.state.newGame(game::GameType::Normal, 2026);
  f.state.setScore(1183);
  f.state.setTime(3725);
  f.state.setMoves(412);
  f.show(f.screens.endGameScreens());
  f.settle();
  expectOnStage(f, {"btnShare", "btnHome", "btnNewGame"}, "end game");
  expectTextsFit(*f.navigation->currentViews().at(0), "end game");
  // The second score is the lowest 32-bit integer, eleven characters with its sign. It is set
  // straight into the field, as only the layout is under test.
  for (const char* score : {"1183", "-2147483648"}) {
    auto* points = f.find("pointsTextView");
    static_cast<engine::TextField*>(points)->setText(score);
    engine::Rect text = static_cast<engine::TextField*>(points)->textBounds();
    double textBottom = points->getBounds(nullptr).y + text.y + text.height;
    EXPECT_LE(textBottom, f.find("pointsLabel")->getBounds(nullptr).y + 1) << score << " runs into its label";
    EXPECT_LE(text.x + text.width, static_cast<engine::TextField*>(points)->boxWidth() + 1) << score;
  }
  // Puts the ordinary score back, so the picture does not show the extreme one.
  static_cast<engine::TextField*>(f.find("pointsTextView"))->setText("1183");
  EXPECT_EQ(static_cast<engine::TextField*>(f.find("dealText"))->text(), "Deal 2026");
  expectOnStage(f, {"endgame_score_area", "dealText", "btnNewGame"}, "end game's deal line");
  shoot(f, "end_game_en");

  f.show(f.screens.gameScreens());
  f.settle();
  // Set before the menu opens, because the markers are placed from the stored choices at that
  // point.
  f.prefs->speedId = persistence::Speed::Fast;
  f.prefs->deckId = 2;
  f.prefs->tableBackgroundId = 4;
  f.navigator.openMenu(shell::MenuManager::PREFERENCES);
  f.settle();
  shoot(f, "preferences_en");
  f.navigator.openMenu(shell::MenuManager::HELP);
  f.settle();
  shoot(f, "help_en");
}

TEST(Shots, EndOfGameLaysItsPanelOutClearAtEverySize) {
  // The margins are fractions of the stage height, so they grow with it: the 0.02 kept free at the
  // top is 9.6 units at 480 and 21.6 at 1080.
  for (const auto& [w, h] : {std::pair{800, 480}, std::pair{1136, 640}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ScreensFixture f("en", true, w, h);
    f.state.newGame(game::GameType::Normal);
    f.state.setScore(1183);
    f.state.setTime(3725);
    f.show(f.screens.endGameScreens());
    f.settle();
    const engine::Rect panel = f.find("endgame_score_area")->getBounds(nullptr);
    const engine::Rect again = f.find("btnNewGame")->getBounds(nullptr);
    EXPECT_GE(panel.y, 0.02 * h) << "off the top edge";
    EXPECT_LE(panel.y + panel.height, again.y - 0.015 * h) << "clear of the button under it";
    // The stopwatch: left of the time, not touching it, on the middle of its line.
    auto* time = static_cast<engine::TextField*>(f.find("timeTextView"));
    const engine::Rect text = time->textBounds();
    const engine::Rect clock = f.find("endgame_clock")->getBounds(nullptr);
    // Measured from the writing and not from the field's box, which may be wider than its text;
    // the stopwatch has to stand beside the digits themselves.
    const double textLeft = time->getBounds(nullptr).x + text.x;
    const double textMiddle = time->getBounds(nullptr).y + text.y + text.height / 2;
    // Gap and tolerance are shares of the clock's own size, so one rule holds on every stage: for
    // a clock 40 wide the gap must exceed 4.
    EXPECT_LT(clock.x + clock.width, textLeft - 0.1 * clock.width);
    EXPECT_NEAR(clock.y + clock.height / 2, textMiddle, 0.05 * clock.height);
  }
}

TEST(Shots, LargeStageKeepsTheLayout) {
  ScreensFixture f("de", true, 1920, 1280, 1);
  EXPECT_DOUBLE_EQ(f.views.drawScale(), 1) << "set by the first view";
  f.show(f.screens.statisticsScreens());
  f.settle();
  // The scale is still 1 before any view exists and 2 once the first screen has been shown on this
  // stage, so code that needs it must read it after that.
  EXPECT_DOUBLE_EQ(f.views.drawScale(), 2);
  expectOnStage(f, {"panelEasy", "panelNormal", "panelHard", "btnHome", "btnClearStats"}, "2x statistics");
  expectTextsFit(*f.navigation->currentViews().at(0), "2x statistics");
  shoot(f, "statistics_de_1920");
}

}  // namespace
}  // namespace spider::screens::testing
