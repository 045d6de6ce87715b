// SPDX-License-Identifier: MIT
// What the sharing, rating and promotion subsystem needs from the rest of the app: the
// shell's part, the stores, the HTTP client, the player notice, the native services and
// the settings. One per run, filled by the wiring; tests fill it with their fixtures.
#pragma once

#include <functional>
#include <string>

#include "native/DeviceServices.h"
#include "native/RatingService.h"
#include "native/SharingService.h"
#include "net/HttpClient.h"
#include "persistence/LocalStorage.h"
#include "shell/Const.h"
#include "shell/DeviceInfo.h"
#include "shell/Notice.h"
#include "shell/ShellContext.h"

namespace spider::social {

struct SocialContext : shell::ShellContext {
  SocialContext(const shell::ShellContext& shell, const shell::Const& settings, const shell::DeviceInfo& device,
                persistence::LocalStorage& storage, net::HttpClient& http, shell::Notice& notice)
      : shell::ShellContext(shell),
        settings(settings),
        device(device),
        storage(storage),
        http(http),
        notice(notice) {}

  const shell::Const& settings;
  const shell::DeviceInfo& device;
  persistence::LocalStorage& storage;
  net::HttpClient& http;
  shell::Notice& notice;
  // Any of these may be null: the subsystem then goes on without the service.
  native::ShareService* share = nullptr;
  native::SocialService* social = nullptr;
  native::RatingService* rating = nullptr;
  native::UrlOpener* urls = nullptr;
  // The device language, for the campaign request.
  std::string language = "en";
  // The device clock in milliseconds (campaign dates).
  std::function<double()> nowMs;
};

}  // namespace spider::social
