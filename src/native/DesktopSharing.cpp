// SPDX-License-Identifier: MIT
// Desktop stand-ins for the sharing and social services.
#include "native/DesktopSharing.h"

#include "base/Trace.h"
#include "net/Url.h"

namespace spider::native {
namespace {
// Shares text by copying it to the clipboard, and opens social dialogs as web addresses in the
// browser. Both services work out the result at once, log it, then hand it to the caller's
// callback through the post function, so the callback is not called directly from the request. The
// social service needs initFacebook() with a non-empty id first; until then its dialogs and login
// report this text.
constexpr const char* NO_APP_ID = "unsupported: no app id (FB_ID) is configured";
}

DesktopShareService::DesktopShareService(Post post, Clipboard clipboard, bool simulatedPhone)
    : _post(std::move(post)), _clipboard(std::move(clipboard)), _phone(simulatedPhone) {}

void DesktopShareService::smsShare(const std::string& message, ShareDone done) {
  if (!_phone) {
    trace("share stand-in: sms share asked; unsupported: this device has no SMS composer");
    // Goes through the same posted answer as a success, so the caller has one path to handle.
    return answer({ShareOutcome::Failed, "unsupported: this device has no SMS composer"}, std::move(done));
  }
  copy("sms share", message, std::move(done));
}

void DesktopShareService::genericShare(const std::string& subject, const std::string& message,
                                       const std::string&, ShareDone done) {
  // "Hi" and "Look" are copied as "Hi\nLook"; without a subject the message goes alone, with no
  // blank first line. The unnamed third argument is not used.
  copy("generic share", subject.empty() ? message : subject + "\n" + message, std::move(done));
}

void DesktopShareService::copy(const std::string& what, const std::string& text, ShareDone done) {
  ShareResult result;
  if (!_clipboard) {
    result = {ShareOutcome::Failed, "no clipboard on this machine"};
  } else if (_clipboard(text)) {
    result = {ShareOutcome::Sent, "copied to the clipboard", true};
  } else {
    result = {ShareOutcome::Failed, "the clipboard refused the text"};
  }
  // Only the length and the outcome are logged, not the shared text. This must stay before the
  // move of result below.
  trace("share stand-in: " + what + " of " + std::to_string(text.size()) + " bytes: " + result.detail);
  answer(std::move(result), std::move(done));
}

// done and result are moved into the closure because the caller's locals may be gone when it runs.
// An empty done is allowed, but _post itself is called unchecked and must be set.
void DesktopShareService::answer(ShareResult result, ShareDone done) {
  _post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

// The opener is borrowed, not owned: it may be null, which open() reports as "no_browser", but
// otherwise must outlive the service.
DesktopSocialService::DesktopSocialService(Post post, UrlOpener* urls) : _post(std::move(post)), _urls(urls) {}

void DesktopSocialService::initFacebook(const std::string& appId) {
  _appId = appId;
  trace(std::string("social stand-in: ") +
        (appId.empty() ? "no app id: the dialogs stay off" : "app id set: the dialogs open in the browser"));
}

void DesktopSocialService::publishInstall() {
  trace("social stand-in: publish install asked; not published: the web dialogs have no install event");
}

void DesktopSocialService::login(std::function<void(bool, const std::string&)> done) {
  // Only asked while isLoggedIn() is false, that is without an app id.
  trace(std::string("social stand-in: login asked; failed: ") + NO_APP_ID);
  // Captures only the callback, not this, so the answer does not depend on the service still
  // existing.
  _post([done = std::move(done)] {
    if (done) done(false, NO_APP_ID);
  });
}

std::string DesktopSocialService::appRequestAddress(const std::string& appId, const std::string& message,
                                                    const std::string& title) {
  return net::makeUrl(DIALOG_BASE, "/apprequests",
                      {{"app_id", appId}, {"display", "page"}, {"message", message}, {"title", title}});
}

std::string DesktopSocialService::feedAddress(const std::string& appId, const FeedPost& post) {
  // app_id and display are sent in every case; the loop adds only the fields that are filled. A
  // post with just a title and a link yields app_id, display, name and link.
  net::QueryParams query{{"app_id", appId}, {"display", "page"}};
  // Pointers avoid copying the texts; they refer into post and are used only within this call.
  const std::pair<const char*, const std::string*> fields[] = {{"name", &post.title},
                                                               {"caption", &post.caption},
                                                               {"description", &post.description},
                                                               {"link", &post.link},
                                                               {"picture", &post.picture}};
  for (const auto& [key, value] : fields)
    if (!value->empty()) query.emplace_back(key, *value);
  return net::makeUrl(DIALOG_BASE, "/feed", query);
}

void DesktopSocialService::appRequestDialog(const std::string& message, const std::string& title, DialogDone done) {
  // An empty address is the signal to open() that no app id is set, so no dialog address is built
  // without one.
  open("invite dialog", _appId.empty() ? "" : appRequestAddress(_appId, message, title), std::move(done));
}

void DesktopSocialService::feedDialog(const FeedPost& post, DialogDone done) {
  open("feed dialog", _appId.empty() ? "" : feedAddress(_appId, post), std::move(done));
}

void DesktopSocialService::open(const std::string& what, const std::string& url, DialogDone done) {
  DialogResult result;
  // Failure is the starting value, so the first two branches only fill in the code and the
  // message.
  result.kind = DialogResult::Kind::Failed;
  if (url.empty()) {
    result.errorCode = "unsupported";
    result.message = NO_APP_ID;
  } else if (!_urls) {
    result.errorCode = "no_browser";
    result.message = "no browser to open the dialog in";
  } else {
    OpenResult opened = _urls->open(url);
    // Opened means the opener accepted the address; what the player then does in the dialog is not
    // known here. DesktopUrlOpener refuses addresses over 2048 bytes, so a very long message can
    // end as "not_opened".
    result.kind = opened.opened ? DialogResult::Kind::Opened : DialogResult::Kind::Failed;
    if (!opened.opened) result.errorCode = "not_opened";
    result.message = opened.detail;
  }
  // Logs what and the message but not url, which carries the app id and the player's texts.
  trace("social stand-in: " + what + " asked; " + (result.kind == DialogResult::Kind::Opened ? "" : "not opened: ") +
        result.message);
  answer(std::move(result), std::move(done));
}

void DesktopSocialService::answer(DialogResult result, DialogDone done) {
  // As in the share service, the closure owns all it needs and an empty done is skipped.
  _post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

}  // namespace spider::native
