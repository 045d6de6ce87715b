// SPDX-License-Identifier: MIT
// The preferences and help menus: each button's stored value, bus event and sound, the
// difficulty row's confirmation, the save on opening and the banner.
#include <gtest/gtest.h>

#include <ostream>

#include "ScreensFixture.h"
#include "screens/ConfirmationPopups.h"
#include "screens/MenuHelpView.h"
#include "screens/MenuPreferencesView.h"

namespace spider::screens::testing {
namespace {

// Puts each test on a settled game screen with a normal game in play and the preferences menu open
// and at rest. The bus is recorded only after the game screen has settled, so busLog holds nothing
// from that screen's arrival. The menu opens after recording starts, so an event sent by opening
// it would be logged as well and break the tests that expect exactly one entry or none.
struct PrefsFixture : ScreensFixture {
  PrefsFixture() {
    state.newGame(game::GameType::Normal);
    show(screens.gameScreens());
    settle();
    recordBus();
    navigator.openMenu(shell::MenuManager::PREFERENCES);
    settle();
  }
  // Looked up again on each call, so it follows menu changes. The result is null once the current
  // menu is of another type, which is why the tests assert on it before relying on it.
  MenuPreferencesView* view() { return dynamic_cast<MenuPreferencesView*>(navigation->currentMenu()); }
};

struct ChoiceCase {
  const char* button;
  // Row and index together address view()->row(row)[index]. Row 0 is the difficulty row, which has
  // its own cases further down; here 1 is speed, 2 the deck and 3 the table.
  int row;
  std::size_t index;
  const char* event;
  // The stored number of the field the button sets.
  std::int32_t (*field)(const persistence::UserPreferences&);
  // In each case here this is one more than index: btnDeckPurple sits at index 3 and stores 4.
  std::int32_t value;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.button; }

class PreferenceChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PreferenceChoices, StoreMoveTheMarkerAndTellThePlayScreen) {
  const ChoiceCase& c = GetParam();
  PrefsFixture f;
  ASSERT_NE(f.view(), nullptr);
  ASSERT_TRUE(f.tap(c.button));
  EXPECT_EQ(f.sound.clicks, 1);
  EXPECT_EQ(c.field(*f.prefs), c.value);
  // A second UserPreferences built on the same storage reads what was really written, not what the
  // object in memory holds.
  EXPECT_EQ(c.field(persistence::UserPreferences(*f.storage)), c.value) << "stored at once";
  EXPECT_EQ(f.count(c.event), 1);
  // The whole log is counted too, so an extra event of another kind fails the test.
  EXPECT_EQ(f.busLog.size(), 1u);
  EXPECT_EQ(f.view()->selected(c.row), f.view()->row(c.row)[c.index]);
  // The marker sits over its button.
  engine::Rect marker = f.view()->marker(c.row)->getBounds(nullptr);
  // Centres are compared rather than edges, so marker and button may differ in size.
  engine::Rect button = f.view()->row(c.row)[c.index]->getBounds(nullptr);
  EXPECT_NEAR(marker.x + marker.width / 2, button.x + button.width / 2, 0.5);
  EXPECT_NEAR(marker.y + marker.height / 2, button.y + button.height / 2, 0.5);
  // Pressed again: the same steps once more.
  f.tap(c.button);
  // The counts are totals since the fixture was built, so 2 means that pressing a choice already
  // in force is not skipped.
  EXPECT_EQ(f.count(c.event), 2);
  EXPECT_EQ(f.sound.clicks, 2);
}

using P = persistence::UserPreferences;
// These three fit the field pointer of ChoiceCase. The speed is an enum and needs the cast; the
// other two ids are returned as they are.
std::int32_t speedId(const P& p) { return static_cast<std::int32_t>(p.speedId); }
std::int32_t deckId(const P& p) { return p.deckId; }
std::int32_t tableBackgroundId(const P& p) { return p.tableBackgroundId; }
const char* SPEED = shell::GameEvent::CHANGE_SPEED;
const char* DECK = shell::GameEvent::CHANGE_DECK_BACKGROUND;
const char* TABLE = shell::GameEvent::CHANGE_TABLE_BACKGROUND;

// The lambda drops the first three letters, so btnDeckRed runs as DeckRed. Test names within the
// suite must stay unique, so two cases cannot share a button.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PreferenceChoices,
    ::testing::Values(ChoiceCase{"btnSpeedSlow", 1, 0, SPEED, speedId, 1},
                      ChoiceCase{"btnSpeedFast", 1, 2, SPEED, speedId, 3},
                      ChoiceCase{"btnSpeedNormal", 1, 1, SPEED, speedId, 2},
                      ChoiceCase{"btnDeckRed", 2, 0, DECK, deckId, 1},
                      ChoiceCase{"btnDeckBlue", 2, 1, DECK, deckId, 2},
                      ChoiceCase{"btnDeckBlack", 2, 2, DECK, deckId, 3},
                      ChoiceCase{"btnDeckPurple", 2, 3, DECK, deckId, 4},
                      ChoiceCase{"btnTableGreen", 3, 0, TABLE, tableBackgroundId, 1},
                      ChoiceCase{"btnTableRed", 3, 1, TABLE, tableBackgroundId, 2},
                      ChoiceCase{"btnTableBlue", 3, 2, TABLE, tableBackgroundId, 3},
                      ChoiceCase{"btnTablePink", 3, 3, TABLE, tableBackgroundId, 4}),
    [](const auto& info) { return std::string(info.param.button).substr(3); });

TEST(Preferences, OpeningShowsTheStoredChoicesAndSavesTheGame) {
  // The plain fixture is used because the choices must be in place before the menu opens, and
  // PrefsFixture opens it in its constructor.
  ScreensFixture f;
  f.prefs->isSoundEnabled = false;
  f.prefs->speedId = persistence::Speed::Fast;
  f.prefs->deckId = 4;
  f.prefs->tableBackgroundId = 2;
  f.state.newGame(game::GameType::Hard);
  f.state.setTime(77);  // changed since the last save
  f.navigator.openMenu(shell::MenuManager::PREFERENCES);
  auto* view = dynamic_cast<MenuPreferencesView*>(f.navigation->currentMenu());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->btnSoundOn()->visible());
  EXPECT_TRUE(view->btnSoundOff()->visible());
  // The difficulty marker follows the game in play, here hard at index 2. The other rows follow
  // the preferences, each at its id less one: deck 4 gives index 3, table 2 gives index 1.
  EXPECT_EQ(view->selected(0), view->row(0)[2]);
  EXPECT_EQ(view->selected(1), view->row(1)[2]);
  EXPECT_EQ(view->selected(2), view->row(2)[3]);
  EXPECT_EQ(view->selected(3), view->row(3)[1]);
  // Nothing in the test saves by hand, so finding 77 in the record shows that opening the menu
  // did.
  EXPECT_EQ(f.saver->savedGameRecord()->time, 77u);
  EXPECT_FALSE(f.ads.adVisible());
  f.tap("btnClose");
  f.settle();
  EXPECT_EQ(f.menu(), "");
  EXPECT_TRUE(f.ads.adVisible());
}

TEST(Preferences, SelectorsIgnoreOrClampOddIds) {
  ScreensFixture f;
  f.navigator.openMenu(shell::MenuManager::PREFERENCES);
  auto* view = dynamic_cast<MenuPreferencesView*>(f.navigation->currentMenu());
  // Deck 3 puts the marker at index 2 first, so the two ids outside 1 to 4 have a known place to
  // leave it.
  view->selectDeck(3);
  view->selectDeck(0);
  view->selectDeck(9);
  EXPECT_EQ(view->selected(2), view->row(2)[2]) << "an unknown deck leaves the marker";
  // Unlike the deck, a table id below the range ends on the first button.
  view->selectTableBackground(-1);
  EXPECT_EQ(view->selected(3), view->row(3)[0]);
  // The casts make values the enums do not name, to reach the selectors' fallback branch.
  view->selectSpeed(static_cast<persistence::Speed>(42));
  EXPECT_EQ(view->selected(1), view->row(1)[2]) << "any other speed is fast";
  view->selectDifficult(static_cast<game::GameType>(0));
  EXPECT_EQ(view->selected(0), view->row(0)[2]) << "any other difficulty is hard";
}

TEST(Preferences, SoundTwiceReturnsToTheStartAndDrivesTheMusic) {
  PrefsFixture f;
  // Music is marked as playing by hand, so switching the sound off has something to stop.
  f.sound.playing = true;
  // Each sound button shows the present state and flips it: btnSoundOn is seen while sound is on,
  // and pressing it turns sound off.
  ASSERT_TRUE(f.tap("btnSoundOn"));
  EXPECT_FALSE(f.prefs->isSoundEnabled);
  EXPECT_FALSE(persistence::UserPreferences(*f.storage).isSoundEnabled);
  EXPECT_FALSE(f.sound.enabled);
  EXPECT_EQ(f.sound.stops, 1);
  EXPECT_TRUE(f.view()->btnSoundOff()->visible());
  ASSERT_TRUE(f.tap("btnSoundOff"));
  EXPECT_TRUE(f.prefs->isSoundEnabled);
  EXPECT_TRUE(f.sound.playing);
  EXPECT_EQ(f.sound.starts, 1);
  EXPECT_TRUE(f.view()->btnSoundOn()->visible());
  EXPECT_EQ(f.sound.clicks, 0) << "the sound buttons play no click";
  EXPECT_TRUE(f.busLog.empty());
}

struct DifficultyCase {
  const char* button;
  const char* popup;  // "" = nothing opens
  // 0 goes with the case that opens no popup and skips the second half of the test; otherwise it
  // is the game type the popup must offer.
  std::int32_t popupType;
  int clicks;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.button; }

class DifficultyRow : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyRow, AsksOnlyForAnotherType) {
  const DifficultyCase& c = GetParam();
  PrefsFixture f;  // the game in play is normal
  ASSERT_TRUE(f.tap(c.button));
  f.settle();
  EXPECT_EQ(f.popup(), c.popup);
  EXPECT_EQ(f.sound.clicks, c.clicks);
  // Read while the popup, if there is one, is still open: the tap alone must not move the marker
  // before the player has agreed.
  EXPECT_EQ(f.view()->selected(0), f.view()->row(0)[1]) << "the marker stays on the current type";
  if (c.popupType) {
    auto* p = dynamic_cast<PopupNewGameView*>(f.navigation->currentPopup());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(p->difficultType()), c.popupType);
    // Declined: the menu stays open with the marker where it was.
    f.tap("btnNo");
    f.settle();
    EXPECT_EQ(f.menu(), "MenuPreferencesView");
    EXPECT_EQ(f.state.type(), game::GameType::Normal);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, DifficultyRow,
                         ::testing::Values(DifficultyCase{"btnEasy", "PopupNewGameView", 1, 1},
                                           DifficultyCase{"btnNormal", "", 0, 0},
                                           DifficultyCase{"btnHard", "PopupNewGameView", 3, 1}),
                         [](const auto& info) { return std::string(info.param.button).substr(3); });

TEST(Preferences, ConfirmedDifficultyStartsTheGameAndClosesTheMenu) {
  PrefsFixture f;
  f.tap("btnHard");
  f.settle();
  f.tap("btnYes");
  f.settle();
  EXPECT_EQ(f.state.type(), game::GameType::Hard);
  // One yes closes both the popup and the menu under it.
  EXPECT_EQ(f.menu(), "");
  EXPECT_EQ(f.screen(), "GameTableView");
  EXPECT_EQ(f.stats->totalGamesHard, 1);
}

TEST(Help, ShowsTheRulesAndHidesTheBannerWhileOpen) {
  ScreensFixture f;
  f.navigator.openMenu(shell::MenuManager::HELP);
  auto* view = dynamic_cast<MenuHelpView*>(f.navigation->currentMenu());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->rulesText()->text(), f.texts.at("rules_text"));
  EXPECT_NE(view->rulesText()->text().find("\n\n"), std::string::npos) << "paragraphs stay apart";
  EXPECT_FALSE(f.ads.adVisible());
  f.navigator.openMenu(shell::MenuManager::PREFERENCES);
  EXPECT_EQ(f.menu(), "MenuPreferencesView") << "help swaps for preferences";
  f.tap("btnClose");
  f.settle();
  // Two menus were opened but one close is enough, since preferences replaced help instead of
  // stacking on it.
  EXPECT_TRUE(f.ads.adVisible());
}

}  // namespace
}  // namespace spider::screens::testing
