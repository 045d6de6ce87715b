// SPDX-License-Identifier: MIT
// The invitation popup's controller and the share of a won game.
#include "social/InviteFriendsController.h"

#include "base/TextTokens.h"
#include "base/Trace.h"

namespace spider::social {
namespace {

// Runs the invitation popup and shares won games. init() builds the popup and its sharing channels
// and must come before showPopup(); row taps then reach a channel through onRow(). The popup
// belongs to _popup while hidden and to the stage while shown, when _shownPopup points to it, and
// showPopup() and hide() move it between the two. feedShare() works apart from the popup and falls
// back to the share chooser when the social network is off.
std::string joined(std::string base, const std::string& path) {
  // No base means no address at all, rather than a bare path. Otherwise trailing slashes go and
  // the path brings its own: "srv//" and "/a" give "srv/a".
  if (base.empty()) return "";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}


}  // namespace

InviteFriendsController::InviteFriendsController(Services services) : _s(std::move(services)), _keys(_s.engine) {}

// A popup still on the stage would outlive the controller with callbacks pointing to it, so it is
// taken back first. This also runs onHidden when the popup was shown.
InviteFriendsController::~InviteFriendsController() { hide(); }

std::string InviteFriendsController::getInviteLink(const std::string& site, const std::string& alias) {
  std::string path = INVITE_PATH;
  path = fillToken(path, "{game}", alias);
  return joined(site, path);
}

std::string InviteFriendsController::getImageURL(const std::string& server, const std::string& applicationName) {
  std::string path = ICON_PATH;
  path = fillToken(path, "{APP_NAME}", applicationName);
  return joined(server, path);
}

void InviteFriendsController::init(const InviteSettings& settings) {
  _settings = settings;
  _facebook = std::make_unique<FacebookShare>(_s.social, _s.facebookAppId, _s.tell);
  _sms = std::make_unique<SMSShare>(_s.shares);
  _generic = std::make_unique<GenericShare>(_s.shares);
  const bool wasShown = _shown;
  // Has to run before the new popup is made: hide() puts the old one back into _popup and would
  // overwrite the new one.
  hide();
  InvitePopupTexts texts;
  texts.title = settings.title;
  texts.smsTitle = settings.smsTitle;
  texts.othersTitle = settings.othersTitle;
  texts.fontName = settings.fontName;
  _popup = std::make_unique<InviteFriendsPopup>(_s.engine, _s.assets, settings.scale, texts, _s.dimSmsRow);
  _popup->setOnRow([this](InviteFriendsPopup::Row row) { onRow(row); });
  _popup->setOnClose([this] { hide(); });
  if (wasShown) showPopup();
}

void InviteFriendsController::showPopup() {
  if (_shown) return;
  if (!_popup) {
    trace("invite: the popup was never built (init first); nothing shown");
    return;
  }
  // _popup is null from here until hide(), so the stage is the sole owner.
  _shownPopup = _s.engine.stage().add(std::move(_popup));
  _shownPopup->setAlpha(0);
  _s.engine.juggler().tween(_shownPopup, FADE_IN)->fadeTo(1);
  _shown = true;
  _keys.arm([this] { hide(); });
}

void InviteFriendsController::hide() {
  _keys.disarm();
  if (!_shown) return;
  _shown = false;
  // The fade-in may still be running and works on the popup, so it ends before the popup leaves
  // the stage.
  _s.engine.juggler().removeTweens(_shownPopup);
  std::unique_ptr<engine::DisplayObject> back = _s.engine.stage().removeChild(_shownPopup);
  _shownPopup = nullptr;
  // The cast holds because showPopup() adds nothing but an InviteFriendsPopup. The object is kept,
  // not destroyed, so it can be shown again and hide() can be called from its own callbacks.
  _popup.reset(static_cast<InviteFriendsPopup*>(back.release()));
  // Comes last, when the state is settled, so the handler may call showPopup() again.
  if (_s.onHidden) _s.onHidden();
}

void InviteFriendsController::onRow(InviteFriendsPopup::Row row) {
  switch (row) {
    case InviteFriendsPopup::Row::Facebook:
      if (_facebook) _facebook->notification(_settings.facebookMessage, _settings.appName);
      return;
    case InviteFriendsPopup::Row::Sms:
      if (_sms) _sms->share(_settings.smsMessage);
      return;
    case InviteFriendsPopup::Row::Others:
      if (_generic) _generic->share(_settings.subject, _settings.genericMessage);
      // Only this row closes the popup; the other two leave it open behind their dialogs.
      hide();
      return;
  }
}

void InviteFriendsController::feedShare(const std::string& alias, const std::string& applicationName,
                                        const std::string&, const std::string& title,
                                        const std::string& description, const std::string& caption) {
  const std::string link = getInviteLink(alias);
  // Made on demand, so a won game can be shared before init() or after dispose().
  if (!_facebook) _facebook = std::make_unique<FacebookShare>(_s.social, _s.facebookAppId, _s.tell);
  if (_facebook->isSupported()) {
    _facebook->feed(title, description, caption, link, getImageURL(_s.staticServer, applicationName));
    return;
  }
  // Without the social network a won game still goes out through the share chooser,
  // which has no link of its own to put where the text asks for one.
  std::string text = description;
  // With an empty link, "Won!\n#URL#" becomes "Won!\n", and the trimming below leaves "Won!".
  text = fillToken(text, "#URL#", link);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  trace("invite: the social network is off; the won game goes to the share chooser");
  GenericShare(_s.shares).share(_settings.subject, text);
}

// Drops the channels but not the popup. onRow() tests each channel for null, so a later tap shares
// nothing, and the end of FacebookShare makes its pending answers do nothing.
void InviteFriendsController::dispose() {
  _facebook.reset();
  _sms.reset();
  _generic.reset();
}

}  // namespace spider::social
