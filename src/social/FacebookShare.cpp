// SPDX-License-Identifier: MIT
// The social network's invite and feed dialogs.
#include "social/FacebookShare.h"

#include "base/Trace.h"

namespace spider::social {

// Opens the social service's invite and feed dialogs and passes their outcome to the trace and the
// player. notification() and feed() check isSupported(), then go through afterLogin(), and the
// dialog's result ends in reportInvite() or reportFeed(). The callbacks hold a weak pointer to
// _life, so that one arriving after this object is gone does nothing. _tell receives message keys
// such as "share.failed" and may be empty.
FacebookShare::FacebookShare(native::SocialService* service, std::string appId, TellPlayer tell)
    : _service(service), _appId(std::move(appId)), _tell(std::move(tell)) {
  if (isSupported()) _service->initFacebook(_appId);
}

bool FacebookShare::isSupported() const {
  // The null test must stay first, because the next two terms call through _service.
  return _service && _service->isSupported() && _service->isFacebookSupported() && !_appId.empty();
}

// Call only after isSupported() returned true: _service is used here without a null test. When the
// login fails, `open` is dropped and the player is told, so the dialog is not tried again by
// itself.
void FacebookShare::afterLogin(std::function<void()> open) {
  if (_service->isLoggedIn()) return open();
  std::weak_ptr<int> alive = _life;
  _service->login([this, alive, open = std::move(open)](bool ok, const std::string& error) {
    if (alive.expired()) return;
    if (!ok) {
      trace("SHARE - FACEBOOK:: login //// " + error);
      if (_tell) _tell("share.failed");
      return;
    }
    open();
  });
}

void FacebookShare::notification(const std::string& message, const std::string& appTitle) {
  if (!isSupported()) {
    trace("[FacebookShare] not supported here (no social service or no app id); no invite sent");
    if (_tell) _tell("share.unavailable");
    return;
  }
  // Checked twice on the way: once when the login answers and again when the dialog does, as the
  // object may go away during either wait.
  std::weak_ptr<int> alive = _life;
  afterLogin([this, alive, message, appTitle] {
    _service->appRequestDialog(message, appTitle, [this, alive](const native::DialogResult& r) {
      if (!alive.expired()) reportInvite(r);
    });
  });
}

void FacebookShare::feed(const std::string& title, const std::string& description, const std::string& caption,
                         const std::string& link, const std::string& picture) {
  if (!isSupported()) {
    trace("[FacebookShare] not supported here (no social service or no app id); nothing posted");
    if (_tell) _tell("share.unavailable");
    return;
  }
  // The feed dialog shows the caption, then an empty second line, then the description.
  native::FeedPost post{title, caption, description, link, picture};
  std::weak_ptr<int> alive = _life;
  // The post is captured by value, because the login may finish after feed() has returned and its
  // reference arguments have ended.
  afterLogin([this, alive, post] {
    _service->feedDialog(post, [this, alive](const native::DialogResult& r) {
      if (!alive.expired()) reportFeed(r);
    });
  });
}

void FacebookShare::traceReport(const native::DialogResult& r) {
  trace("SHARE - FACEBOOK:: " + r.errorCode + " //// " + r.message);
}

void FacebookShare::reportInvite(const native::DialogResult& r) {
  traceReport(r);
  using Kind = native::DialogResult::Kind;
  // Only a failure or a move to the browser is told to the player; a cancelled or finished invite
  // is just traced.
  switch (r.kind) {
    case Kind::Canceled: trace("[FacebookShare] The Invite Dialog was canceled."); return;
    case Kind::Failed:
      trace("[FacebookShare] The Invite Dialog has failed:" + r.message);
      if (_tell) _tell("share.failed");
      return;
    case Kind::Opened:
      trace("[FacebookShare] The Invite Dialog was opened in the browser.");
      if (_tell) _tell("share.opened_browser");
      return;
    case Kind::Finished: {
      trace("[FacebookShare] Successfully invited friends dialog:" + r.data);
      std::string ids;
      // The comma goes before each id but the first: "12" and "34" give "12,34", and an empty list
      // gives an empty text.
      for (const std::string& id : r.invited) ids += (ids.empty() ? "" : ",") + id;
      trace("[FacebookShare] Invited these people :" + ids);
      return;
    }
  }
}

void FacebookShare::reportFeed(const native::DialogResult& r) {
  traceReport(r);
  using Kind = native::DialogResult::Kind;
  // Cancelled and finished posts get no message; traceReport() has already recorded them.
  if (r.kind == Kind::Failed && _tell) _tell("share.failed");
  if (r.kind == Kind::Opened && _tell) _tell("share.opened_browser");
}

}  // namespace spider::social
