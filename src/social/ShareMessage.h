// SPDX-License-Identifier: MIT
// The app's bridge to the device's sharing service (the SMS composer and the share
// chooser), and the two shares that go through it. Status reports are traced; what the
// player should know (the text was copied, the share failed) is told through `tell`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "native/SharingService.h"

namespace spider::social {

// Shows the player a short line by its text key ("share.copied").
using TellPlayer = std::function<void(const std::string& key)>;

class ShareMessage {
 public:
  static constexpr const char* EXTENSION_ID = "com.drelvik.mobile.share.ShareMessage";

  // service may be null (the device has none); deviceMaker is the runtime's maker text.
  ShareMessage(native::ShareService* service, std::string deviceMaker, TellPlayer tell);
  ShareMessage(const ShareMessage&) = delete;
  ShareMessage& operator=(const ShareMessage&) = delete;

  // The service exists and the device is an iOS or Android one.
  bool isSupported() const;
  // Supported, and the device composes text messages.
  bool isSmsSupported() const;
  // "smsShare": the SMS composer with the text.
  void smsShare(const std::string& message);
  // "genericShare": the share chooser.
  void genericShare(const std::string& subject, const std::string& message, const std::string& buttonTitle);

 private:
  void report(const native::ShareResult& result);
  native::ShareService* _service;
  std::string _maker;
  TellPlayer _tell;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

class SMSShare {
 public:
  explicit SMSShare(ShareMessage& message) : _message(message) {}
  // Does nothing (traced) where the device cannot share.
  void share(const std::string& message);

 private:
  ShareMessage& _message;
};

class GenericShare {
 public:
  explicit GenericShare(ShareMessage& message) : _message(message) {}
  void share(const std::string& subject, const std::string& message);

 private:
  ShareMessage& _message;
};

}  // namespace spider::social
