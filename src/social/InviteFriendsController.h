// SPDX-License-Identifier: MIT
// Invite friends and share a won game: draws its own invitation popup over everything
// (social network, message and other-apps rows), answers its rows, close button and the
// back and menu keys, and opens the social network's feed dialog for a won game.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "native/SharingService.h"
#include "social/FacebookShare.h"
#include "social/InviteFriendsPopup.h"
#include "social/OverlayInput.h"
#include "social/ShareAssets.h"
#include "social/ShareMessage.h"

namespace spider::social {

// What the main menu hands over each time it opens (all texts already localised).
struct InviteSettings {
  double scale = 1;
  std::string appName;
  std::string title, smsTitle, othersTitle;
  std::string facebookMessage, smsMessage, subject, genericMessage;
  std::string fontName = "Arial";
};

class InviteFriendsController {
 public:
  static constexpr double FADE_IN = 0.3;
  static constexpr const char* INVITE_PATH = "/site/share/{game}";
  static constexpr const char* ICON_PATH = "/img/icons/apps/{APP_NAME}.png";

  struct Services {
    Services(engine::Engine& engine, ShareAssets& assets, ShareMessage& shares)
        : engine(engine), assets(assets), shares(shares) {}
    engine::Engine& engine;
    ShareAssets& assets;
    ShareMessage& shares;               // the sharing bridge
    native::SocialService* social = nullptr;
    std::string facebookAppId;          // a setting; empty: the network is off
    std::string shareSite, staticServer;  // settings; empty: no links
    bool dimSmsRow = false;             // an iPad
    TellPlayer tell;
    std::function<void()> onHidden;     // the popup left the stage
  };

  explicit InviteFriendsController(Services services);
  ~InviteFriendsController();
  InviteFriendsController(const InviteFriendsController&) = delete;
  InviteFriendsController& operator=(const InviteFriendsController&) = delete;

  // Keeps the texts, makes the three shares and builds a new popup.
  void init(const InviteSettings& settings);
  // Puts the popup over everything, transparent, and fades it in.
  void showPopup();
  // Takes the popup off the stage.
  void hide();
  bool isShown() const { return _shown; }
  // The feed dialog for a won game: the invite link of the alias as its link, the icon of
  // the application as its picture. Where the social network is off, the text goes to the
  // share chooser instead (with the invite link in place of "#URL#").
  void feedShare(const std::string& alias, const std::string& applicationName, const std::string& language,
                 const std::string& title, const std::string& description, const std::string& caption);
  // Whether the end-of-game screen can offer a share at all.
  bool canShare() const { return _s.shares.isSupported(); }
  // Drops the shares (the popup stays as built).
  void dispose();

  // site + "/site/share/" + alias, or "" without a site.
  static std::string getInviteLink(const std::string& site, const std::string& alias);
  // server + "/img/icons/apps/" + name + ".png", or "" without a server.
  static std::string getImageURL(const std::string& server, const std::string& applicationName);
  std::string getInviteLink(const std::string& alias) const { return getInviteLink(_s.shareSite, alias); }

  InviteFriendsPopup* popup() const { return _popup.get() ? _popup.get() : _shownPopup; }

 private:
  void onRow(InviteFriendsPopup::Row row);

  Services _s;
  InviteSettings _settings;
  std::unique_ptr<FacebookShare> _facebook;
  std::unique_ptr<SMSShare> _sms;
  std::unique_ptr<GenericShare> _generic;
  // Owned here while off the stage; the stage owns it while shown.
  std::unique_ptr<InviteFriendsPopup> _popup;
  InviteFriendsPopup* _shownPopup = nullptr;
  bool _shown = false;
  KeyTrap _keys;
};

}  // namespace spider::social
