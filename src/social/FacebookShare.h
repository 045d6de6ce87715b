// SPDX-License-Identifier: MIT
// The social network through the device's social service: the app-request (invite)
// dialog and the feed dialog, each after a login when the player is not logged in.
// Every report of the network is traced; nothing here is shown as sent that was not.
#pragma once

#include <memory>
#include <string>

#include "native/SharingService.h"
#include "social/ShareMessage.h"

namespace spider::social {

class FacebookShare {
 public:
  // service may be null. Without an app id the network is off: nothing is initialised
  // and every dialog is refused with a trace line.
  FacebookShare(native::SocialService* service, std::string appId, TellPlayer tell);
  FacebookShare(const FacebookShare&) = delete;
  FacebookShare& operator=(const FacebookShare&) = delete;

  bool isSupported() const;
  // The invite dialog with that message and title.
  void notification(const std::string& message, const std::string& appTitle);
  // The feed dialog: title, caption, an empty second line, description, link, picture.
  void feed(const std::string& title, const std::string& description, const std::string& caption,
            const std::string& link, const std::string& picture);

 private:
  // Runs `open` now when logged in, else after a login that succeeded.
  void afterLogin(std::function<void()> open);
  void reportInvite(const native::DialogResult& r);
  void reportFeed(const native::DialogResult& r);
  void traceReport(const native::DialogResult& r);

  native::SocialService* _service;
  std::string _appId;
  TellPlayer _tell;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace spider::social
