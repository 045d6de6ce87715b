// SPDX-License-Identifier: MIT
// Desktop stand-ins for the sharing and social services.
#include "native/DesktopSharing.h"

#include "base/Trace.h"

namespace spider::native {
namespace {
constexpr const char* NO_NETWORK = "no social network account on this machine";
}

DesktopShareService::DesktopShareService(Post post, Clipboard clipboard)
    : _post(std::move(post)), _clipboard(std::move(clipboard)) {}

void DesktopShareService::smsShare(const std::string& message, ShareDone done) {
  copy("sms share", message, std::move(done));
}

void DesktopShareService::genericShare(const std::string& subject, const std::string& message,
                                       const std::string&, ShareDone done) {
  copy("generic share", subject.empty() ? message : subject + "\n" + message, std::move(done));
}

void DesktopShareService::copy(const std::string& what, const std::string& text, ShareDone done) {
  ShareResult result;
  if (!_clipboard) {
    result = {ShareOutcome::Failed, "no clipboard on this machine"};
  } else if (_clipboard(text)) {
    result = {ShareOutcome::Copied, "text copied to the clipboard"};
  } else {
    result = {ShareOutcome::Failed, "the clipboard refused the text"};
  }
  trace("share stand-in: " + what + " of " + std::to_string(text.size()) + " bytes: " + result.detail);
  _post([done = std::move(done), result] {
    if (done) done(result);
  });
}

DesktopSocialService::DesktopSocialService(Post post) : _post(std::move(post)) {}

void DesktopSocialService::initFacebook(const std::string& appId) {
  _initialised = true;
  trace(std::string("social stand-in: init asked, app id ") + (appId.empty() ? "empty" : "set"));
}

void DesktopSocialService::publishInstall() {
  trace(std::string("social stand-in: publish install asked; not published: ") + NO_NETWORK);
}

void DesktopSocialService::login(std::function<void(bool, const std::string&)> done) {
  trace(std::string("social stand-in: login asked; failed: ") + NO_NETWORK);
  _post([done = std::move(done)] {
    if (done) done(false, NO_NETWORK);
  });
}

void DesktopSocialService::appRequestDialog(const std::string&, const std::string&, DialogDone done) {
  fail("invite dialog", std::move(done));
}

void DesktopSocialService::feedDialog(const FeedPost&, DialogDone done) {
  fail("feed dialog", std::move(done));
}

void DesktopSocialService::fail(const std::string& what, DialogDone done) {
  trace("social stand-in: " + what + " asked; not opened: not logged in");
  DialogResult result;
  result.kind = DialogResult::Kind::Failed;
  result.errorCode = "not_logged_in";
  result.message = NO_NETWORK;
  _post([done = std::move(done), result] {
    if (done) done(result);
  });
}

}  // namespace spider::native
