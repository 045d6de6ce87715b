// SPDX-License-Identifier: MIT
// The desktop stand-in for push notifications: a desktop has none, so it says it is
// unsupported, and a registration asked anyway is refused through the listener.
#pragma once

#include "native/DeviceServices.h"
#include "native/Post.h"

namespace spider::native {

class DesktopPushService : public PushService {
 public:
  static constexpr const char* NO_SERVICE = "no push service on this machine";

  explicit DesktopPushService(Post post) : _post(std::move(post)) {}
  bool isSupported() const override { return false; }
  void setListener(PushListener listener) override { _listener = std::move(listener); }
  void onDeviceReady() override;
  void registerForPush() override;
  void clearLocalNotifications() override;

 private:
  Post _post;
  PushListener _listener;
};

}  // namespace spider::native
