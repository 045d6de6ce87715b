// SPDX-License-Identifier: MIT
// Desktop stand-ins for sharing. The share chooser is the clipboard: a share is sent when
// the clipboard took the text. Only a simulated phone composes text messages. The social
// network's dialogs are its web dialogs, opened in the browser, and only with an app id.
#pragma once

#include "native/DeviceServices.h"
#include "native/Post.h"
#include "native/SharingService.h"

namespace spider::native {

// Puts text on the system clipboard; false when it could not. Empty when there is none.
using Clipboard = std::function<bool(const std::string& text)>;

class DesktopShareService : public ShareService {
 public:
  // simulatedPhone: the device the window stands for is a phone, which has an SMS composer.
  DesktopShareService(Post post, Clipboard clipboard, bool simulatedPhone);
  bool isSupported() const override { return true; }
  bool isSmsSupported() const override { return _phone; }
  void smsShare(const std::string& message, ShareDone done) override;
  void genericShare(const std::string& subject, const std::string& message,
                    const std::string& buttonTitle, ShareDone done) override;

 private:
  void copy(const std::string& what, const std::string& text, ShareDone done);
  void answer(ShareResult result, ShareDone done);
  Post _post;
  Clipboard _clipboard;
  bool _phone;
};

class DesktopSocialService : public SocialService {
 public:
  static constexpr const char* DIALOG_BASE = "https://www.facebook.com/dialog";

  // urls may be null: no dialog can then be opened.
  DesktopSocialService(Post post, UrlOpener* urls);
  bool isSupported() const override { return true; }
  // The web dialogs can be reached from any desktop; without an app id they refuse.
  bool isFacebookSupported() const override { return true; }
  void initFacebook(const std::string& appId) override;
  void publishInstall() override;
  // The web dialog signs the player in within the browser: no login step comes first,
  // once there is an app id to open the dialogs with.
  bool isLoggedIn() const override { return !_appId.empty(); }
  void login(std::function<void(bool ok, const std::string& error)> done) override;
  void appRequestDialog(const std::string& message, const std::string& title,
                        DialogDone done) override;
  void feedDialog(const FeedPost& post, DialogDone done) override;

  // The web dialogs' addresses, query values percent-encoded.
  static std::string appRequestAddress(const std::string& appId, const std::string& message,
                                       const std::string& title);
  static std::string feedAddress(const std::string& appId, const FeedPost& post);

 private:
  void open(const std::string& what, const std::string& url, DialogDone done);
  void answer(DialogResult result, DialogDone done);
  Post _post;
  UrlOpener* _urls;
  std::string _appId;
};

}  // namespace spider::native
