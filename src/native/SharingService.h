// SPDX-License-Identifier: MIT
// The device's sharing services: the social service (Facebook login, invite and feed
// dialogs) and the sharing service (SMS composer, share chooser). Answers come later.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace spider::native {

// What became of a share, as the device saw it.
enum class ShareOutcome { Sent, Canceled, Failed };

struct ShareResult {
  ShareOutcome outcome = ShareOutcome::Failed;
  std::string detail;  // why it failed, where it went
  // Sent by putting the text on the clipboard, for the player to paste where they like.
  bool onClipboard = false;
};

using ShareDone = std::function<void(const ShareResult&)>;

class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual bool isSupported() const = 0;
  // The device can compose a text message (phones; not tablets or desktops).
  virtual bool isSmsSupported() const { return isSupported(); }
  // Opens the SMS composer with the text.
  virtual void smsShare(const std::string& message, ShareDone done) = 0;
  // Opens the share chooser.
  virtual void genericShare(const std::string& subject, const std::string& message,
                            const std::string& buttonTitle, ShareDone done) = 0;
};

struct DialogResult {
  // Opened: handed to a browser, where what the player does is not seen.
  enum class Kind { Finished, Canceled, Failed, Opened } kind = Kind::Failed;
  std::string errorCode;
  std::string message;
  std::string data;
  std::vector<std::string> invited;  // ids of invited people (app-request dialog)
};

using DialogDone = std::function<void(const DialogResult&)>;

struct FeedPost {
  std::string title, caption, description, link, picture;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool isSupported() const = 0;
  virtual bool isFacebookSupported() const = 0;
  virtual void initFacebook(const std::string& appId) = 0;
  // Tells the social network that the app was installed (its own statistics).
  virtual void publishInstall() = 0;
  virtual bool isLoggedIn() const = 0;
  virtual void login(std::function<void(bool ok, const std::string& error)> done) = 0;
  virtual void appRequestDialog(const std::string& message, const std::string& title,
                                DialogDone done) = 0;
  virtual void feedDialog(const FeedPost& post, DialogDone done) = 0;
};

}  // namespace spider::native
