// SPDX-License-Identifier: MIT
// The sharing, rating and promotion instances, in one list.
#include "social/SocialWiring.h"

#include "base/Trace.h"
#include "shell/Events.h"
#include "social/Crosspromotion.h"
#include "social/InviteFriendsController.h"
#include "social/MoreGamesController.h"
#include "social/RateBoxController.h"
#include "social/RatingPromptPopup.h"
#include "social/ReviewBoxHelper.h"
#include "social/ShareAssets.h"
#include "social/ShareMessage.h"

namespace spider::social {
namespace {
// Creates the sharing, rating and promotion objects, puts them in the container and ties them
// together with callbacks. Objects that others refer to are made first, and the promotion starts
// last, once its view of the other popups is in place. The promotion, the invitation and the
// rating prompt share the screen by asking each other whether they are shown. Setting up the
// rating prompt is a separate later step, and the desktop host lends the stored counts and the
// presenter to the rating service.
constexpr const char* RATING_COUNTS_STORE = "com.tarvenko.spider.ratingprompt";
constexpr const char* RATING_COUNTS_KEY = "data";
}  // namespace

void wireSocial(SocialContext& c) {
  shell::SingletonContainer& box = c.container;
  SocialContext* ctx = &c;
  // Callbacks keep the context's address, not a copy, and read through it when called.
  TellPlayer tell = [ctx](const std::string& key) { ctx->notice.show(ctx->getString(key)); };

  ShareAssets& assets = box.hold(std::make_unique<ShareAssets>(c.views), "ShareAssets");
  ShareMessage& shares =
      box.hold(std::make_unique<ShareMessage>(c.share, c.device.facts().manufacturer, tell), "ShareMessage");

  Crosspromotion::Services promo{c.engine, c.http, c.storage};
  promo.urls = c.urls;
  promo.server = c.settings.PROMOTION_SERVER;
  promo.testServer = c.settings.PROMOTION_TEST_SERVER;
  promo.nowMs = c.nowMs;
  // Fetched when the promotion asks for it, not during wiring.
  promo.closeButtonArt = [ctx] { return ctx->views.texture("promo_btnClose"); };
  Crosspromotion* promotion = &box.hold(std::make_unique<Crosspromotion>(std::move(promo), shell::Const::APPLICATION, c.language),
                        "Crosspromotion");

  box.hold(std::make_unique<MoreGamesController>(true, false, c.urls, c.settings.STORE_PUBLISHER),
           "MoreGamesController");

  InviteFriendsController::Services share{c.engine, assets, shares};
  share.social = c.social;
  share.facebookAppId = c.settings.FB_ID;
  share.shareSite = c.settings.SHARE_SITE;
  share.staticServer = c.settings.STATIC_SERVER;
  share.dimSmsRow = c.device.isIpad();
  share.tell = tell;
  // Hiding the invitation may free the screen, so the promotion is told to look again.
  share.onHidden = [promotion] { promotion->coverLifted(); };
  InviteFriendsController* invite = &box.hold(std::make_unique<InviteFriendsController>(std::move(share)), "InviteFriendsController");

  ReviewBoxHelper& helper = box.hold(std::make_unique<ReviewBoxHelper>(c.rating), "ReviewBoxHelper");
  box.hold(std::make_unique<RateBoxController>(helper, c.text), "RateBoxController");
  // The rating prompt waits for a promotion on the screen to go, and the other way round.
  RatingPromptPresenter* presenter = &box.hold(
      std::make_unique<RatingPromptPresenter>(c.views, [promotion] { return promotion->layer() != nullptr; }),
      "RatingPromptPresenter");
  presenter->setOnClosed([promotion] { promotion->coverLifted(); });
  // resume asks the busy check once more, so the promotion's layer must already be null when this
  // event arrives; otherwise the prompt goes on waiting.
  box.handle(presenter, shell::CrosspromotionEvent::CLOSED, [presenter](engine::Event&) { presenter->resume(); });
  // A waiting prompt counts as a cover too, so the promotion sees the screen as taken even before
  // the prompt is drawn.
  promotion->setCovered([invite, presenter] { return invite->isShown() || presenter->isShown() || presenter->isWaiting(); });

  // Kept last, so that the handler and the cover check are in place before the promotion does
  // anything.
  promotion->start();
}

void setUpRatingPrompt(SocialContext& c) { c.container.get<RateBoxController>().init(); }

native::DesktopRatingHost desktopRatingHost(SocialContext& c) {
  native::DesktopRatingHost host;
  persistence::LocalStorage* storage = &c.storage;
  host.loadCounts = [storage] {
    const persistence::Value v =
        persistence::LocalStorage::getPropertie(storage->getDataObject(RATING_COUNTS_STORE), RATING_COUNTS_KEY);
    // A missing entry or one of another type gives empty text; get would throw on a value that is
    // not a string.
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  host.saveCounts = [storage](const std::string& text) {
    return storage->saveEntry(RATING_COUNTS_STORE, RATING_COUNTS_KEY, text);
  };
  // Looked up once, here, and kept as a pointer by the callback, so the presenter must outlive the
  // host's use of it.
  RatingPromptPresenter* presenter = &c.container.get<RatingPromptPresenter>();
  host.showPrompt = [presenter](const native::RatingPromptSettings& texts,
                                std::function<void(native::RatingAnswer)> answer) {
    presenter->show(texts, std::move(answer));
  };
  host.urls = c.urls;
  host.storeUrl = c.settings.STORE_URL;
  return host;
}

}  // namespace spider::social
