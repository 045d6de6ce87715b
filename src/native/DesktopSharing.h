// SPDX-License-Identifier: MIT
// Desktop stand-ins for sharing: the text goes to the clipboard when there is one, and
// the social network cannot be reached, so its login fails.
#pragma once

#include "native/Post.h"
#include "native/SharingService.h"

namespace spider::native {

// Puts text on the system clipboard; false when it could not. Empty when there is none.
using Clipboard = std::function<bool(const std::string& text)>;

class DesktopShareService : public ShareService {
 public:
  DesktopShareService(Post post, Clipboard clipboard);
  bool isSupported() const override { return true; }
  void smsShare(const std::string& message, ShareDone done) override;
  void genericShare(const std::string& subject, const std::string& message,
                    const std::string& buttonTitle, ShareDone done) override;

 private:
  void copy(const std::string& what, const std::string& text, ShareDone done);
  Post _post;
  Clipboard _clipboard;
};

class DesktopSocialService : public SocialService {
 public:
  explicit DesktopSocialService(Post post);
  bool isSupported() const override { return true; }
  bool isFacebookSupported() const override { return true; }
  void initFacebook(const std::string& appId) override;
  void publishInstall() override;
  bool isLoggedIn() const override { return false; }
  void login(std::function<void(bool ok, const std::string& error)> done) override;
  void appRequestDialog(const std::string& message, const std::string& title,
                        DialogDone done) override;
  void feedDialog(const FeedPost& post, DialogDone done) override;

  bool initialised() const { return _initialised; }

 private:
  void fail(const std::string& what, DialogDone done);
  Post _post;
  bool _initialised = false;
};

}  // namespace spider::native
