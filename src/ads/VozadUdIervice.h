// SPDX-License-Identifier: MIT
// Downloads the ad configuration once per start, keeps the last good one in
// "vozadUdIOStore" under "smartAdObjectName", and answers with exactly one
// "tag_recieved_event": the new model, else the stored one, else none.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/SmartAdModel.h"
#include "engine/Event.h"
#include "net/HttpClient.h"

namespace spider::persistence {
class StoreDatabase;
}

namespace spider::ads {

class Logger;

class VozadUdIerviceEvent : public engine::Event {
 public:
  static constexpr const char* TAG_RECEIVED = "tag_recieved_event";  // spelled so
  explicit VozadUdIerviceEvent(std::optional<SmartAdModel> model)
      : engine::Event(TAG_RECEIVED), _model(std::move(model)) {}
  const std::optional<SmartAdModel>& smartAdModel() const { return _model; }

 private:
  std::optional<SmartAdModel> _model;
};

class VozadUdIervice : public engine::EventDispatcher {
 public:
  static constexpr const char* PATH = "/site/mobile/configuration/v2";
  static constexpr const char* STORE_NAME = "vozadUdIOStore";
  static constexpr const char* MODEL_KEY = "smartAdObjectName";
  static constexpr const char* UNKNOWN_COUNTRY = "ZZ";
  // Only the start of an answer goes into the log.
  static constexpr std::size_t LOGGED_BODY_BYTES = 2048;

  struct Services {
    net::HttpClient* http = nullptr;           // none: no request
    std::string server;                        // AD_CONFIG_SERVER; empty: no request
    std::string preferredLanguage;             // the device's first, as a tag ("pt-BR")
    persistence::StoreDatabase* database = nullptr;
    Logger* logger = nullptr;                  // tagged lines; plain trace lines without
    // Runs a task after the current call returns (the answer without a request).
    std::function<void(std::function<void()>)> post;
    std::chrono::milliseconds connectTimeout = net::Request::CONNECT_TIMEOUT;
    std::chrono::milliseconds totalTimeout = net::Request::TOTAL_TIMEOUT;
  };

  VozadUdIervice(Services services, std::string applicationName, std::string appVersion);
  ~VozadUdIervice() override;
  VozadUdIervice(const VozadUdIervice&) = delete;
  VozadUdIervice& operator=(const VozadUdIervice&) = delete;

  // Sends the request (or, without a server, answers from the store); the event follows
  // later, once.
  void initialize();

  // The region of a language tag when it is two ASCII letters ("pt-BR" gives "BR"), else
  // "ZZ".
  static std::string countryOf(const std::string& languageTag);
  // The request's address: the path and the percent-encoded query on the server.
  std::string requestUrl() const;

 private:
  void onAnswer(const net::Response& response);
  std::optional<SmartAdModel> storedModel();
  void store(const SmartAdModel& model);
  void finish(std::optional<SmartAdModel> model);
  void log(const std::string& tag, const std::string& message) const;

  Services _s;
  std::string _applicationName;
  std::string _appVersion;
  net::RequestId _request = 0;
  bool _answered = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);  // a posted answer checks it
};

}  // namespace spider::ads
