// SPDX-License-Identifier: MIT
// The sharing bridge and the SMS and generic shares.
#include "social/ShareMessage.h"

#include "base/Trace.h"

namespace spider::social {

// Passes shares to the device's service and turns the results into traces and short player
// notices. The two small share classes check for support and then call the bridge, which checks
// again before it touches the service. Results come back through callbacks that end in report,
// provided the bridge still exists.
ShareMessage::ShareMessage(native::ShareService* service, std::string deviceMaker, TellPlayer tell)
    : _service(service), _maker(std::move(deviceMaker)), _tell(std::move(tell)) {
  if (!_service) trace("ERROR - Extension context is null. Please check if extension.xml is setup correctly.");
}

bool ShareMessage::isSupported() const {
  // A case-sensitive search anywhere in the maker text: "Android Linux" passes, "android" does
  // not.
  const bool mobile = _maker.find("iOS") != std::string::npos || _maker.find("Android") != std::string::npos;
  return _service && mobile && _service->isSupported();
}

// The order matters: isSupported has ruled out a null service before it is used here.
bool ShareMessage::isSmsSupported() const { return isSupported() && _service->isSmsSupported(); }

void ShareMessage::smsShare(const std::string& message) {
  if (!isSmsSupported()) {
    trace("[#SHARE]: no SMS on this device; nothing sent");
    if (_tell) _tell("share.unavailable");
    return;
  }
  // The token _life is destroyed with this object, so a result arriving afterwards finds the weak
  // pointer expired and is dropped before it reaches a member.
  std::weak_ptr<int> alive = _life;
  _service->smsShare(message, [this, alive](const native::ShareResult& r) {
    if (!alive.expired()) report(r);
  });
}

void ShareMessage::genericShare(const std::string& subject, const std::string& message,
                                const std::string& buttonTitle) {
  if (!isSupported()) {
    trace("[#SHARE]: no sharing service; nothing shared");
    return;
  }
  std::weak_ptr<int> alive = _life;
  _service->genericShare(subject, message, buttonTitle, [this, alive](const native::ShareResult& r) {
    if (!alive.expired()) report(r);
  });
}

void ShareMessage::report(const native::ShareResult& result) {
  switch (result.outcome) {
    case native::ShareOutcome::Sent:
      trace(std::string("[#SHARE]: Sent") + (result.onClipboard ? " (copied to the clipboard)" : ""));
      // A sent message brings a notice only when it went to the clipboard, where the player still
      // has to paste it.
      if (result.onClipboard && _tell) _tell("share.copied");
      return;
    case native::ShareOutcome::Canceled:
      trace("[#SHARE]: Canceled");
      return;
    case native::ShareOutcome::Failed:
      trace("[#SHARE]: Failed: " + result.detail);
      if (_tell) _tell("share.failed");
      return;
  }
}

void SMSShare::share(const std::string& message) {
  if (!_message.isSupported()) {
    trace("[#SHARE]: sms share: the sharing service is not supported here");
    return;
  }
  _message.smsShare(message);
}

void GenericShare::share(const std::string& subject, const std::string& message) {
  if (!_message.isSupported()) {
    trace("[#SHARE]: generic share: the sharing service is not supported here");
    return;
  }
  _message.genericShare(subject, message, "");
}

}  // namespace spider::social
