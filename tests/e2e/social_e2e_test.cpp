// SPDX-License-Identifier: MIT
// Sharing, rating and promotion through the real program: the invitation popup's rows and
// the back key; a won game shared in a window under Xvfb, read back from the X clipboard;
// the rating prompt on the second start and not again the same day after "later"; a
// campaign from a cpp-httplib server on 127.0.0.1 shown full-screen with its picture,
// closed, and not shown again before its interval. Scripts go in line by line and the
// test polls, since answers arrive in real time while the program's clock is virtual.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/Bitmap.h"
#include "engine_process.h"
#include "game/GameState.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StoreDatabase.h"
#include "platform/HeadlessBackend.h"
#include "social/Campain.h"
#include "x_display.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binary mode keeps a PNG's bytes unchanged. A path that cannot be opened yields an empty string
// rather than an error, so the caller has to check for emptiness before using the result.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A campaign server and its picture on a free port of 127.0.0.1.
class CampaignServer {
 public:
  // The handlers are registered first, then the port is bound, and only then does the thread start
  // serving. The handlers run on the server's own threads while the test changes and reads the
  // same fields, hence the lock in each of them.
  CampaignServer() {
    // One request per connection, so no idle kept-alive connection holds up the shutdown in the
    // destructor.
    _server.set_keep_alive_max_count(1);
    _server.Get("/site/crosspromotion/getCampaign", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(_lock);
      ++_requests;
      res.set_content(_campaign, "application/json");
    });
    _server.Get("/img/promo.png", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(_lock);
      ++_pictures;
      res.set_content(_picture, "image/png");
    });
    // Binding happens on the constructing thread, so base() already has the real port when the
    // constructor returns; the campaign's picture address is built from it.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Waits in 1 ms naps, at most 5000 of them, until the listening thread is really serving.
    for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~CampaignServer() {
    // Stopping comes first: it makes listen_after_bind() return, without which the join would wait
    // forever. The join itself is required, since destroying a joinable std::thread ends the
    // process.
    _server.stop();
    _thread.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  // Both texts change under one hold of the lock, so no handler reads a string while it is being
  // replaced.
  void set(std::string campaign, std::string picture) {
    std::lock_guard<std::mutex> hold(_lock);
    _campaign = std::move(campaign);
    _picture = std::move(picture);
  }
  int requests() {
    std::lock_guard<std::mutex> hold(_lock);
    return _requests;
  }
  int pictures() {
    std::lock_guard<std::mutex> hold(_lock);
    return _pictures;
  }

 private:
  httplib::Server _server;
  std::mutex _lock;
  // These two and the counters below are shared with the handler threads and are touched only
  // under _lock.
  std::string _campaign, _picture;
  int _requests = 0, _pictures = 0;
  int _port = 0;
  std::thread _thread;
};

// Gives each test a directory of its own for settings, shots and the program's data. Several
// starts within one test share that data directory, which is how a later start sees what an
// earlier one stored.
class SocialE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    shots = fs::path(SPIDER_E2E_SHOT_DIR) / name;
    data = shots / "data";
    // Leftovers of a previous run would count as earlier starts or showings, so everything goes
    // before the test begins.
    fs::remove_all(shots);
    fs::create_directories(data);
    // Child processes inherit the working directory, so the bare file names after `shot` in the
    // scripts land in `shots`, where picture() looks for them.
    ASSERT_EQ(::chdir(shots.c_str()), 0);
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
  }

  // The counter gives each call a new name, settings1.json first. The temporary stream closes at
  // the end of its statement, so the file is complete before a program is started on it.
  fs::path settingsFile(const std::string& json) {
    fs::path file = shots / ("settings" + std::to_string(++_settings) + ".json");
    std::ofstream(file) << json;
    return file;
  }

  std::vector<std::string> args(const fs::path& settings, const std::string& lang, std::vector<std::string> more = {}) {
    std::vector<std::string> a{SPIDER_E2E_PROGRAM, "--headless", "--script", "-",          "--data-dir",
                               data.string(),      "--lang",     lang,       "--settings", settings.string()};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }

  // Writes wait-and-command lines until the output holds `needle`.
  static bool poll(Process& p, const std::string& command, const std::string& needle, double seconds = 20) {
    // The deadline is real time on a clock that cannot jump, and it is tested between rounds only,
    // so the last wait may run slightly past it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // Each round moves the program's clock on by 0.2 s and then gives it up to 0.3 s of real
      // time to answer; a 20 s limit allows some 67 full rounds. The command is sent again every
      // round, so it has to be one that changes nothing, such as `log` or `screen`.
      p.write("wait 0.2\n" + command + "\n");
      if (p.waitForOutput(needle, 0.3)) return true;
    }
    return false;
  }

  // Ends the script and collects the outcome. It uses EXPECT, so the caller goes on to its own
  // checks after a failure. On a bad exit it shows the last 3000 characters of the output: of
  // 5000, those from 2000 on.
  static void finished(Process& p, Outcome& o) {
    p.write("quit\n");
    o = p.finish(60);
    EXPECT_EQ(o.exitCode, 0) << o.out.substr(o.out.size() > 3000 ? o.out.size() - 3000 : 0) << o.err.substr(0, 2000);
    // Looked for apart from the exit code, because an undefined-behaviour report does not by
    // default make the program exit with an error.
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
      EXPECT_EQ(o.err.find(report), std::string::npos) << o.err.substr(0, 4000);
  }

  // The small backend serves only as a PNG decoder. A failed decode is recorded but a bitmap is
  // still returned, so check its width before reading pixels.
  engine::Bitmap picture(const std::string& file) {
    platform::HeadlessBackend decoder(8, 8);
    engine::Bitmap b;
    std::string error;
    EXPECT_TRUE(decoder.decodeImage((shots / file).string(), b, error)) << file << ": " << error;
    return b;
  }

  // What the program printed after its last `screen` line.
  static std::string afterLastScreen(const std::string& out) {
    // With no `screen` line at all the whole output is returned, so a check that something is
    // absent then covers everything printed.
    const std::size_t at = out.rfind("{\"screen\"");
    return at == std::string::npos ? out : out.substr(at);
  }

  fs::path shots, data;
  int _settings = 0;
};

TEST_F(SocialE2E, InvitePopupEachRowAndTheBackKeyInTwoLanguages) {
  const fs::path settings =
      settingsFile(R"({"SHARE_SITE": "https://share.example", "FB_ID": "123456789012345"})");
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    Process p(args(settings, lang, {"--device", "android-phone"}));
    ASSERT_TRUE(p.started());
    const std::string L = lang;
    p.write("wait 1.5\ntapon btnInvite\nwait 0.5\nshot invite_" + L + ".png\ntree\n");
    ASSERT_TRUE(p.waitForOutput("btnInviteOthers", 30)) << "the popup's rows are on the stage";
    // The social network's dialog has no browser to open in here; the message row has
    // no clipboard to go to; the other-apps row neither, and it hides the popup.
    p.write("tapon btnInviteFacebook\nwait 0.2\nlog\nshot invite_facebook_" + L + ".png\n");
    p.write("tapon btnInviteSMS\nwait 0.2\nlog\n");
    p.write("tapon btnInviteOthers\nwait 0.5\nlog\ntree\n");
    // The other-apps row has hidden the popup, so it is opened again to give the back key
    // something to close. This `screen` is the only one in the script, so afterLastScreen() begins
    // here and takes in just the final tree.
    p.write("tapon btnInvite\nwait 0.5\nkey back\nwait 0.2\nscreen\ntree\n");
    Outcome o;
    finished(p, o);
    EXPECT_NE(o.out.find("{\"screen\": \"MainMenuView\", \"popup\": null, \"menu\": null}"), std::string::npos);
    EXPECT_NE(o.out.find("[FacebookShare] The Invite Dialog has failed:not opened: no browser available"),
              std::string::npos);
    EXPECT_NE(o.out.find("[#SHARE]: Failed: no clipboard on this machine"), std::string::npos);
    EXPECT_EQ(o.out.find("main menu: back key with nothing open; leaving the app"), std::string::npos)
        << "the back key stopped at the popup";
    EXPECT_EQ(afterLastScreen(o.out).find("InviteFriendsPopup"), std::string::npos) << "the back key hid it";
    const engine::Bitmap shown = picture("invite_" + L + ".png");
    ASSERT_GT(shown.width, 0);
    // Samples one pixel at half the width and 78% of the height, in whole numbers: row 499 of a
    // picture 640 high. The width check above guards this access.
    const std::uint8_t* panel = shown.at(shown.width / 2, shown.height * 78 / 100);
    EXPECT_GT(panel[0], 230) << "the cream panel in the middle of the stage";
  }
}

// A table one move from the end: seven runs home, King to Two on column 0, the Ace on 1.
void nearlyWon(game::GameState& state) {
  state.setRandomSeed(5);
  state.newGame(game::GameType::Easy);
  // Starting from a dealt game's record supplies a genuine full deck; the cards are only moved
  // about below, never invented.
  game::GameRecord r = state.toRecord();
  std::map<std::uint32_t, std::vector<game::CardRecord>> byValue;
  for (game::CardRecord c : r.deckOfCards) {
    c.isFaceUp = true;
    // Groups the deck by value. The index into each group then works as the number of a run: 0 to
    // 6 go home, 7 stays on the table.
    byValue[c.value].push_back(c);
  }
  r.stockCards.clear();
  r.remaingStockDeals = 0;
  r.undoHistory.clear();
  r.columns.clear();
  r.foundations.clear();
  for (int i = 0; i < 10; ++i) r.columns.push_back({i, {}});
  for (int f = 0; f < 8; ++f) {
    game::PileRecord pile{f, {}};
    // The eighth pile is still added, but empty, waiting for the last run.
    if (f < 7)
      for (std::uint32_t v = game::Value::KING; v >= game::Value::ACE; --v) pile.cards.push_back(byValue[v][f]);
    r.foundations.push_back(pile);
  }
  // Copy 7 of each value is the one the foundations left over. That makes 7 × 13 = 91 cards home,
  // 12 here and the Ace in the next column, 104 in all.
  for (std::uint32_t v = game::Value::KING; v >= 2; --v) r.columns[0].cards.push_back(byValue[v][7]);
  r.columns[1].cards.push_back(byValue[game::Value::ACE][7]);
  r.score = 1200;
  // The winning drag adds one, which is why the shared message is expected to say 322 moves.
  r.moves = 321;
  r.time = 300;
  state.copyFrom(r);
}

TEST_F(SocialE2E, AWonGameSharedInAWindowLeavesTheMessageOnTheClipboard) {
  if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xclip")) GTEST_SKIP() << "no Xvfb or xclip";
  {
    // The inner scope destroys the store objects before the game process starts on the same
    // directory.
    persistence::StoreDatabase db(data);
    persistence::LocalStorage storage(db);
    game::GameState state;
    nearlyWon(state);
    ASSERT_TRUE(state.hasEveryCardOnce());
    persistence::SaveGameManager(storage).saveGameState(state);
  }
  // A display of our own (a free number, ready once Xvfb says so), so the clipboard
  // reader sees the game's selection.
  XDisplay xvfb(1024, 768);
  ASSERT_TRUE(xvfb.ready());
  const std::string display = xvfb.name();
  ::setenv("DISPLAY", display.c_str(), 1);
  const fs::path settings = settingsFile(R"({"SHARE_SITE": "https://share.example"})");
  // Spelled out instead of using args(), which would add --headless; this test needs a real window
  // and its clipboard.
  Process game({SPIDER_E2E_PROGRAM, "--script", "-", "--data-dir", data.string(), "--lang", "en", "--size", "960x640",
                "--mute", "--settings", settings.string()});
  ASSERT_TRUE(game.started());
  game.write("wait 1.5\ntapon btnPlay\nwait 0.8\ntapon btnContinue\nwait 1.5\nscreen\n");
  ASSERT_TRUE(game.waitForOutput("\"screen\": \"GameTableView\"", 30)) << "the saved game resumed";
  // Puts the lone Ace of column 1 on the King-to-Two run in column 0, completing it.
  game.write("dragcard 1 0 0\n");
  ASSERT_TRUE(poll(game, "screen", "\"screen\": \"EndGameView\"", 30)) << "the last run home wins";
  game.write("wait 1.5\ntapon btnShare\nwait 0.3\nlog\n");
  ASSERT_TRUE(game.waitForOutput("[#SHARE]: Sent (copied to the clipboard)", 20));
  // The window as the X server shows it, with the notice, then the clipboard's text.
  Process shot({"/usr/bin/import", "-display", display, "-window", "root", (shots / "shared_root.png").string()});
  shot.finish(20);
  game.write("shot shared_window.png\n");
  // An X selection is served by the program that owns it, so the clipboard is read while the game
  // is still running, before finished() tells it to quit.
  Outcome clip = run({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, "", 10);
  Outcome o;
  finished(game, o);
  ::unsetenv("DISPLAY");
  EXPECT_EQ(clip.exitCode, 0) << clip.err;
  // The score and time carry the end-of-game bonus and the seconds played here.
  const std::string start = "Let's play Spider Tarvenko!\nCome play Vidaravod with me! I just won with ";
  const std::string end = " seconds and 322 moves.\n\nhttps://share.example/site/share/DARUVIVURARAREZ";
  EXPECT_EQ(clip.out.substr(0, start.size()), start) << clip.out;
  // Without this guard a shorter text would make the unsigned subtraction below wrap round.
  ASSERT_GE(clip.out.size(), end.size());
  EXPECT_EQ(clip.out.substr(clip.out.size() - end.size()), end) << clip.out;
  EXPECT_TRUE(fs::exists(shots / "shared_root.png"));
}

TEST_F(SocialE2E, RatingPromptOnTheSecondStartAndNotAgainTheSameDayAfterLater) {
  const fs::path settings = settingsFile(R"({"STORE_URL": "https://store.example/apps/spider"})");
  struct Start {
    const char* lang;
    bool asks;
  };
  // The order matters, as all three starts use one data directory: the first does not ask, the
  // second does and is answered "later", the third stays quiet because of that answer.
  const Start starts[] = {{"en", false}, {"pt", true}, {"en", false}};
  int n = 0;
  for (const Start& s : starts) {
    SCOPED_TRACE(++n);
    Process p(args(settings, s.lang));
    ASSERT_TRUE(p.started());
    p.write("wait 1.5\ntree\n");
    ASSERT_TRUE(p.waitForOutput("MainMenuView", 30));
    if (s.asks) p.write("wait 0.5\nshot rating_" + std::string(s.lang) + ".png\ntapon btnRateLater\nwait 0.3\n");
    p.write("log\nscreen\ntree\n");
    Outcome o;
    finished(p, o);
    // The first tree is printed before the answer, so the popup's name must be in the output
    // exactly when this start asks; the tree after the last `screen` must lack it either way.
    EXPECT_EQ(o.out.find("RatingPromptPopup") != std::string::npos, s.asks) << o.out.substr(0, 3000);
    EXPECT_EQ(afterLastScreen(o.out).find("RatingPromptPopup"), std::string::npos) << "none after later";
    EXPECT_EQ(o.out.find("rating stand-in: later") != std::string::npos, s.asks);
  }
}

TEST_F(SocialE2E, ACampaignShownWithItsPictureClosedAndNotShownAgainBeforeItsInterval) {
  // Declared first, so it outlives every process that may ask it for something.
  CampaignServer server;
  const std::string picture = readFile(SPIDER_E2E_PROMO_PICTURE);
  ASSERT_FALSE(picture.empty());
  // Carries the same values as the campaign stored below, `lastUpdate` included, so the program
  // can report it as unchanged.
  server.set(nlohmann::json{{"campaignId", "spring"},
                            {"crossPromotionTypeEnum", "DIRECT_LINK"},
                            {"displayInterval", 1},
                            {"crossPromotionValue", "https://other.example/game"},
                            {"imageURL", server.base() + "/img/promo.png"},
                            {"maxVisualization", 3},
                            {"lastUpdate", 4}}
                 .dump(),
             picture);
  // Received two days ago and never shown: due at the next start.
  double received = 0;
  {
    persistence::StoreDatabase db(data);
    persistence::LocalStorage storage(db);
    social::Campain kept;
    std::string why;
    // Milliseconds since the epoch, less 172,800,000 for two days; with a display interval of one
    // day the campaign is overdue.
    received = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count()) -
               2 * 86'400'000.0;
    ASSERT_EQ(social::Campain::fromAnswer(R"({"campaignId":"spring","crossPromotionTypeEnum":"DIRECT_LINK",
      "displayInterval":1,"crossPromotionValue":"https://other.example/game","imageURL":")" +
                                              server.base() + R"(/img/promo.png","maxVisualization":3,"lastUpdate":4})",
                                          received, kept, why),
              social::Campain::Answer::Campaign)
        << why;
    storage.saveEntry(social::Campain::STORE_NAME, social::Campain::STORE_KEY, kept.toStored());
  }
  const fs::path settings = settingsFile(R"({"PROMOTION_SERVER": ")" + server.base() + R"("})");
  {
    Process p(args(settings, "fr"));
    ASSERT_TRUE(p.started());
    p.write("wait 1\n");
    // Polled rather than waited for once, because the showing depends on answers that arrive in
    // real time.
    ASSERT_TRUE(poll(p, "log", "cross-promotion: shown (1 of 3)")) << "shown at the first main menu";
    p.write("wait 0.6\nshot promotion_fr.png\ntree\n");
    ASSERT_TRUE(p.waitForOutput("promoPicture", 5));
    p.write("tapon btnPromoClose\nwait 0.7\ntree\nscreen\n");
    Outcome o;
    finished(p, o);
    EXPECT_NE(o.out.find("{\"screen\": \"MainMenuView\", \"popup\": null, \"menu\": null}"), std::string::npos)
        << "closed; the back key or a tap did not leave the menu";
    // First and last occurrence coincide when the layer is listed only once: in the tree taken
    // before closing, not in the one after.
    EXPECT_EQ(o.out.rfind("CrossPromotionLayer"), o.out.find("CrossPromotionLayer")) << "gone after closing";
  }
  EXPECT_EQ(server.pictures(), 1) << "the picture fetched once, then kept";
  {
    persistence::StoreDatabase db(data);
    persistence::LocalStorage storage(db);
    auto kept = social::Campain::fromStored(
        persistence::LocalStorage::getPropertie(storage.getDataObject(social::Campain::STORE_NAME), "campain"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->currentVisualization, 1);
    // The bound is received plus one day, which is yesterday. A date still counted from the old
    // receipt would not exceed it; one counted from today's showing does.
    EXPECT_GT(kept->updateDateToShow, received + 86'400'000.0) << "the showing restarts the interval";
  }
  {
    Process p(args(settings, "en"));
    ASSERT_TRUE(p.started());
    const int before = server.requests();
    p.write("wait 1\n");
    // Waiting for this line ensures the server's answer has been handled before the tree is taken,
    // so the layer's absence is not merely a matter of looking too early.
    ASSERT_TRUE(poll(p, "log", "cross-promotion: campaign spring unchanged"));
    p.write("wait 1\nshot promotion_not_again_en.png\ntree\n");
    Outcome o;
    finished(p, o);
    EXPECT_EQ(o.out.find("CrossPromotionLayer"), std::string::npos) << "not again within the day";
    EXPECT_GT(server.requests(), before) << "asked again at the start";
  }
  // The count covers both starts: still one download in total.
  EXPECT_EQ(server.pictures(), 1) << "the kept picture served the second start";
}

}  // namespace
}  // namespace spider::e2e
