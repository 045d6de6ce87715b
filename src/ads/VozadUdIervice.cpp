// SPDX-License-Identifier: MIT
// The configuration download and the last good configuration.
#include "ads/VozadUdIervice.h"

#include "ads/Logger.h"
#include "ads/SmartAdModelParser.h"
#include "base/Trace.h"
#include "net/Url.h"
#include "persistence/SharedObjectStore.h"

namespace spider::ads {

// initialize() sends one request or, without a server or client, turns to the stored
// configuration; onAnswer() parses the body and falls back to the stored model when the download
// or the parsing fails. These paths meet in finish(), which dispatches the event once in the
// object's life. Listeners belong on the object before initialize(), because without a post
// function the event is dispatched inside that call.
VozadUdIervice::VozadUdIervice(Services services, std::string applicationName, std::string appVersion)
    : _s(std::move(services)), _applicationName(std::move(applicationName)), _appVersion(std::move(appVersion)) {}

VozadUdIervice::~VozadUdIervice() {
  // The response callback holds a bare this, so an open request must not outlive the object; 0
  // means none is open.
  if (_request && _s.http) _s.http->cancel(_request);
}

std::string VozadUdIervice::countryOf(const std::string& tag) {
  const std::size_t dash = tag.find_first_of("-_");
  if (dash == std::string::npos) return UNKNOWN_COUNTRY;
  // Takes the piece after the first separator: "pt_br.UTF-8" is cut at 2 and 5, giving "br" and
  // then "BR". "zh-Hans-CN" yields "Hans", which is not two letters, and so "ZZ".
  const std::size_t end = tag.find_first_of("-_.@", dash + 1);
  std::string region = tag.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
  if (region.size() != 2) return UNKNOWN_COUNTRY;
  for (char& c : region) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (!lower && !upper) return UNKNOWN_COUNTRY;
    if (lower) c = static_cast<char>(c - 'a' + 'A');
  }
  return region;
}

std::string VozadUdIervice::requestUrl() const {
  return net::makeUrl(_s.server, PATH,
                      {{"applicationName", _applicationName},
                       {"country", countryOf(_s.preferredLanguage)},
                       {"version", _appVersion}});
}

void VozadUdIervice::log(const std::string& tag, const std::string& message) const {
  if (_s.logger) _s.logger->d(tag, message);
  else trace("[" + tag + "] " + message);
}

void VozadUdIervice::initialize() {
  if (_s.server.empty() || !_s.http) {
    log("VozadUdIervice", "no configuration server set; using the stored configuration");
    // The destructor releases _life, so a task that runs later sees the weak pointer expired and
    // does not touch this.
    std::weak_ptr<int> alive = _life;
    auto answer = [this, alive] {
      if (!alive.expired()) finish(storedModel());
    };
    if (_s.post) _s.post(answer);
    else answer();
    return;
  }
  const std::string url = requestUrl();
  // The query is not logged: the address names the server and the path only.
  log("VozadUdIervice", "URL: " + net::addressForLog(url));
  net::Request request{url};
  request.connectTimeout = _s.connectTimeout;
  request.totalTimeout = _s.totalTimeout;
  _request = _s.http->get(request, [this](net::Response response) {
    // Cleared first, so that the destructor does not cancel a request that has already answered.
    _request = 0;
    onAnswer(response);
  });
}

void VozadUdIervice::onAnswer(const net::Response& response) {
  if (!response.ok()) {
    std::string reason = net::errorName(response.error);
    if (response.error == net::Error::HttpStatus) reason += " " + std::to_string(response.status);
    log("VozadUdiService", "onError - code: ioError (" + reason + ")");
    finish(storedModel());
    return;
  }
  const bool cut = response.body.size() > LOGGED_BODY_BYTES;
  log("VozadUdiService", "received: " + response.body.substr(0, LOGGED_BODY_BYTES) + (cut ? " [...]" : ""));
  std::optional<SmartAdModel> model = SmartAdModelParser::toSmartAdModel(response.body);
  // An unreadable body falls back to the stored model, which is then written back; with neither,
  // nothing is stored and the event carries no model.
  if (!model) model = storedModel();
  if (model) store(*model);
  finish(std::move(model));
}

std::optional<SmartAdModel> VozadUdIervice::storedModel() {
  if (!_s.database) return std::nullopt;
  persistence::SharedObjectStore store(*_s.database, STORE_NAME);
  store.registerTypes({"String", "Array", SmartAdModel::CLASS_NAME});
  return store.readObject<SmartAdModel>(MODEL_KEY);
}

void VozadUdIervice::store(const SmartAdModel& model) {
  if (!_s.database) return;
  persistence::SharedObjectStore store(*_s.database, STORE_NAME);
  store.registerTypes({"String", "Array", SmartAdModel::CLASS_NAME});
  // A failed write is only logged, and the event still delivers the model.
  if (!store.writeObject(MODEL_KEY, model)) log("VozadUdiService", "the configuration could not be stored");
}

void VozadUdIervice::finish(std::optional<SmartAdModel> model) {
  if (_answered) return;
  // Set before the dispatch, so a listener that calls back into this object cannot cause a second
  // event.
  _answered = true;
  VozadUdIerviceEvent event(std::move(model));
  dispatchEvent(event);
}

}  // namespace spider::ads
