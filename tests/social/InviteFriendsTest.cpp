// SPDX-License-Identifier: MIT
// The invitation popup: its layout in landscape, portrait and on an iPad, what each row
// does, the back and menu keys with the popup shown and hidden, the social network's
// login rule, the links, and the share of a won game with and without the network.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "social/InviteFriendsController.h"

namespace spider::social::testing {
namespace {

// Reads the texts through the context, so wire() must have run first, and in the language of the
// fixture's bundle. Each message gets the app name as its placeholder value. The SMS text ends in
// the share link after one space, and the chooser uses that same string.
InviteSettings englishTexts(SocialFixture& f) {
  InviteSettings s;
  s.scale = f.views.drawScale();
  s.appName = "Spider Tarvenko";
  auto t = [&f](const char* key, std::vector<std::string> p = {}) { return f.context->getString(key, p); };
  s.title = t("share.share_title");
  s.smsTitle = t("share.sms_title");
  s.othersTitle = t("share.others_title");
  s.facebookMessage = t("share.facebook_msg", {"Spider Tarvenko"});
  s.smsMessage = t("share.sms_msg", {"Spider Tarvenko"}) + " https://share.example/site/share/DARUVIVURARAREZ";
  s.subject = t("share.subject", {"Spider Tarvenko"});
  s.genericMessage = s.smsMessage;
  return s;
}

// Wires the real art and the network's app id, then hands the texts to the controller, so a test
// can show the popup at once. A test of the case without an id builds a plain SocialFixture
// instead.
struct InviteRig : SocialFixture {
  explicit InviteRig(std::string language = "en", int w = 960, int h = 640, std::string device = "")
      : SocialFixture(std::move(language), true, w, h, std::move(device)) {
    // Set before wire(), which builds the context from these settings.
    settings.FB_ID = "123456789012345";
    wire();
    invite().init(englishTexts(*this));
  }
  InviteFriendsController& invite() { return get<InviteFriendsController>(); }
  // Asks the controller again on each call, so the pointer belongs to the current popup. Fetch it
  // after showPopup() and don't keep it past a hide.
  InviteFriendsPopup* popup() { return invite().popup(); }
};

TEST(InvitePopup, LaysOutTheRowsInEachOrientationAndDimsSmsOnIpad) {
  struct Case {
    const char* what;
    int w, h;
    const char* device;
    engine::Rect panel;
    bool dimmed;
  };
  // The panel is centred and takes 0.7 of both sides in landscape, 0.9 of the width and 0.45 of
  // the height in portrait. At 960 x 640 that is 672 x 448 with (960 - 672) / 2 = 144 on the left.
  // At 1024 x 768 it is 716.8 x 537.6 at 153.6, 115.2, and each number is rounded to 717, 538, 154
  // and 115.
  const Case cases[] = {
      {"landscape", 960, 640, "", {144, 96, 672, 448}, false},
      {"portrait", 640, 960, "", {32, 264, 576, 432}, false},
      {"iPad, on whole units", 1024, 768, "ipad", {154, 115, 717, 538}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InviteRig r("en", c.w, c.h, c.device);
    r.invite().showPopup();
    // Just past the 0.3 s fade, so the alpha below has settled at 1.
    r.advance(0.35);
    InviteFriendsPopup* p = r.popup();
    ASSERT_NE(p, nullptr);
    const engine::Rect B = p->panel();
    EXPECT_NEAR(B.x, c.panel.x, 1e-6);
    EXPECT_NEAR(B.y, c.panel.y, 1e-6);
    EXPECT_NEAR(B.width, c.panel.width, 1e-6);
    EXPECT_NEAR(B.height, c.panel.height, 1e-6);
    EXPECT_NEAR(p->overlay()->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(p->alpha(), 1, 1e-9) << "faded in over 0.3 s";
    // The title band takes a fifth of the height and three rows a quarter each, which leaves 5%
    // free at the bottom. In landscape the title is 89.6 high and the rows start at 185.6, 297.6
    // and 409.6.
    EXPECT_NEAR(p->title()->width(), B.width, 1e-6);
    EXPECT_NEAR(p->title()->height(), B.height / 5, 1e-6);
    // Bounds taken against nullptr are in stage coordinates, the same space as the panel
    // rectangle.
    const engine::Rect close = p->closeButton()->getBounds(nullptr);
    EXPECT_NEAR(close.right(), B.right(), 0.5);
    EXPECT_NEAR(close.y, B.y, 0.5);
    // Negative means not measured yet: the first row's icon sets the left edge that the other two
    // must share.
    double iconX = -1;
    for (int i = 0; i < 3; ++i) {
      const auto row = static_cast<InviteFriendsPopup::Row>(i);
      const engine::Rect area = p->row(row)->getBounds(nullptr);
      EXPECT_NEAR(area.width, B.width, 1e-6);
      EXPECT_NEAR(area.height, 0.25 * B.height, 1e-6);
      EXPECT_NEAR(area.y, B.y + B.height / 5 + i * 0.25 * B.height, 1e-6);
      // In landscape the label starts at 816 - 504 = 312, which leaves the left quarter of the row
      // to the icon.
      EXPECT_NEAR(p->label(row)->x(), B.right() - 0.75 * B.width, 1e-6) << "the text box at the panel's right edge";
      const engine::Rect icon = p->icon(row)->getBounds(nullptr);
      if (iconX < 0) iconX = icon.x;
      EXPECT_NEAR(icon.x, iconX, 1e-6) << "the icons line up";
      EXPECT_NEAR(icon.y + icon.height / 2, area.y + area.height / 2, 0.5) << "centred in the row";
      // The iPad case fades the SMS row alone, its icon further than its label; the other rows
      // keep full alpha there too.
      const bool dim = c.dimmed && row == InviteFriendsPopup::Row::Sms;
      EXPECT_NEAR(p->icon(row)->alpha(), dim ? 0.1 : 1, 1e-9);
      EXPECT_NEAR(p->label(row)->alpha(), dim ? 0.25 : 1, 1e-9);
    }
    // The size is part of the name, as in invite_960x640.png and invite_ipad1024x768.png, so no
    // case overwrites another's picture.
    EXPECT_TRUE(r.shot(std::string("invite_") + c.device + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png"));
  }
}

// Each case gets a fresh rig and popup, so the recorded lists hold what this one tap caused and
// nothing from an earlier row.
TEST(InvitePopup, EachRowDoesItsShareAndTheOtherRowAndCloseHide) {
  struct Case {
    const char* name;
    // Whether the popup is still up after the tap: the network and SMS rows leave it open, the
    // chooser row and the close button take it down.
    bool staysShown;
    std::function<void(InviteRig&)> check;
  };
  const Case cases[] = {
      {InviteFriendsPopup::FACEBOOK_ROW, true,
       [](InviteRig& r) {
         // RecordingSocial joins message and dialog title with a bar, so this one string checks
         // both; the title is the app name.
         EXPECT_EQ(r.social.invites, std::vector<std::string>{
                                         "Come play Spider Tarvenko with me. I love playing on my smartphone and "
                                         "tablet! | Spider Tarvenko"});
       }},
      {InviteFriendsPopup::SMS_ROW, true,
       [](InviteRig& r) {
         EXPECT_EQ(r.share.smsTexts, std::vector<std::string>{
                                         "Come play Spider Tarvenko with me. I love playing on my smartphone and "
                                         "tablet! https://share.example/site/share/DARUVIVURARAREZ"});
         // The recording service answers Sent at once, so the player notice is already set by the
         // time of this check.
         EXPECT_EQ(r.notice.text(), "Copied to the clipboard: paste it anywhere to share");
       }},
      {InviteFriendsPopup::OTHERS_ROW, false,
       [](InviteRig& r) {
         EXPECT_EQ(r.share.subjects, std::vector<std::string>{"Let's play Spider Tarvenko!"});
         ASSERT_EQ(r.share.generic.size(), 1u);
       }},
      {InviteFriendsPopup::CLOSE_BUTTON, false,
       [](InviteRig& r) {
         EXPECT_TRUE(r.share.generic.empty());
         EXPECT_TRUE(r.social.invites.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InviteRig r;
    r.invite().showPopup();
    r.advance(0.35);
    // A missing button ends the test here, since the checks after it would say nothing about the
    // row.
    ASSERT_TRUE(r.tap(c.name));
    r.advance(0.1);
    EXPECT_EQ(r.invite().isShown(), c.staysShown);
    // The controller's own state and the stage must agree: a popup that counts as hidden but is
    // still a child would fail here.
    EXPECT_EQ(r.find(InviteFriendsPopup::NAME) != nullptr, c.staysShown);
    c.check(r);
  }
}

TEST(InvitePopup, BackAndMenuKeysHideItAndStopThere) {
  struct Case {
    const char* what;
    bool shown;
    engine::Key key;
    // How many of the first key presses get past the popup to the listener below: none while it is
    // shown, one while it is hidden.
    int reachesBelow;
  };
  const Case cases[] = {
      {"back, shown", true, engine::Key::Back, 0},
      {"menu, shown", true, engine::Key::Menu, 0},
      {"back, hidden", false, engine::Key::Back, 1},
      {"menu, hidden", false, engine::Key::Menu, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InviteRig r;
    // Counts the keys that reach the stage listener. It is added before the popup is shown, so the
    // popup has to stop the key even for a listener older than itself.
    int below = 0;
    // The screen under it listened first, as the main menu does.
    r.engine.stage().addEventListener(engine::events::KEY_DOWN, [&](engine::Event&) { ++below; });
    if (c.shown) r.invite().showPopup();
    r.key(c.key);
    EXPECT_EQ(below, c.reachesBelow);
    EXPECT_FALSE(r.invite().isShown());
    // The popup is down by now in all four cases, so the count goes from 0 to 1 where it was shown
    // and from 1 to 2 where it was hidden.
    r.key(c.key);
    EXPECT_EQ(below, c.reachesBelow + 1) << "a second key goes on to the screen";
  }
}

TEST(InvitePopup, TheNetworkLogsInFirstAndIsOffWithoutAnAppId) {
  {
    InviteRig r;
    r.social.loggedIn = false;
    // RecordingSocial copies this flag into loggedIn on login, so the player is still logged out
    // after the first tap and the second tap has to log in again.
    r.social.loginWorks = false;
    r.invite().showPopup();
    r.tap(InviteFriendsPopup::FACEBOOK_ROW);
    EXPECT_EQ(r.social.logins, 1);
    EXPECT_TRUE(r.social.invites.empty()) << "a failed login drops the request";
    r.social.loginWorks = true;
    // Needs no second showPopup(), because this row leaves the popup open.
    r.tap(InviteFriendsPopup::FACEBOOK_ROW);
    EXPECT_EQ(r.social.invites.size(), 1u) << "the dialog opens once the login succeeded";
    EXPECT_EQ(r.social.appIds.back(), "123456789012345");
  }
  // A plain fixture sets no FB_ID. RecordingSocial still reports the network as supported, so the
  // refusal below comes from the missing id.
  SocialFixture f("en", true);
  f.wire();
  auto& invite = f.get<InviteFriendsController>();
  invite.init(englishTexts(f));
  invite.showPopup();
  // Made right before the tap, so the line it finds was written by the tap and not by the wiring.
  TraceCapture log;
  f.tap(InviteFriendsPopup::FACEBOOK_ROW);
  EXPECT_TRUE(f.social.invites.empty());
  EXPECT_TRUE(f.social.appIds.empty()) << "nothing is initialised without an app id";
  EXPECT_TRUE(log.contains("[FacebookShare] not supported"));
  EXPECT_EQ(f.notice.text(), "Not available on this device");
}

TEST(InvitePopup, LinksFollowTheTemplates) {
  // The site ends in a slash here and the static server below does not; both must give exactly one
  // slash before the path.
  EXPECT_EQ(InviteFriendsController::getInviteLink("https://share.example/", "DARUVIVURARAREZ"),
            "https://share.example/site/share/DARUVIVURARAREZ");
  EXPECT_EQ(InviteFriendsController::getImageURL("https://static.example", "DARUVIVUR_ARAREZ_ANDROID_PHONE"),
            "https://static.example/img/icons/apps/DARUVIVUR_ARAREZ_ANDROID_PHONE.png");
  // Without this rule the result would be the bare path /site/share/X, which leads nowhere outside
  // a site.
  EXPECT_EQ(InviteFriendsController::getInviteLink("", "X"), "") << "no link without a site";
}

TEST(WonGameShare, GoesToTheFeedWithTheNetworkAndToTheChooserWithout) {
  // #URL# marks the place of the link. The feed post carries the link in a field of its own and
  // keeps the mark in its text, while the chooser has one text, so the mark is replaced there.
  const std::string body = "I won with 1234 points.\n\n#URL#";
  {
    InviteRig r;
    r.invite().feedShare("DARUVIVURARAREZ", "DARUVIVUR_ARAREZ_ANDROID_PHONE", "en", body, body, "");
    ASSERT_EQ(r.social.feeds.size(), 1u);
    const native::FeedPost& post = r.social.feeds[0];
    EXPECT_EQ(post.title, body);
    EXPECT_EQ(post.description, body);
    EXPECT_EQ(post.caption, "");
    EXPECT_EQ(post.link, "https://share.example/site/share/DARUVIVURARAREZ");
    EXPECT_EQ(post.picture, "https://static.example/img/icons/apps/DARUVIVUR_ARAREZ_ANDROID_PHONE.png");
    EXPECT_TRUE(r.share.generic.empty());
  }
  SocialFixture f;
  f.wire();
  // This controller never had init() called: feedShare builds its link from the settings and its
  // arguments, not from the popup's texts.
  f.get<InviteFriendsController>().feedShare("DARUVIVURARAREZ", "X", "en", body, body, "");
  ASSERT_EQ(f.share.generic.size(), 1u);
  EXPECT_EQ(f.share.generic[0], "I won with 1234 points.\n\nhttps://share.example/site/share/DARUVIVURARAREZ");
  EXPECT_TRUE(f.social.feeds.empty());
}

TEST(InvitePopup, InGerman) {
  InviteRig r("de");
  // Despite the helper's name these are German texts, since the rig loaded the de bundle. The rig
  // has called init() already, so this also runs a second init().
  InviteSettings s = englishTexts(r);
  r.invite().init(s);
  r.invite().showPopup();
  r.advance(0.35);
  EXPECT_EQ(r.popup()->label(InviteFriendsPopup::Row::Others)->text(), "Andere");
  EXPECT_TRUE(r.shot("invite_de.png"));
}

}  // namespace
}  // namespace spider::social::testing
