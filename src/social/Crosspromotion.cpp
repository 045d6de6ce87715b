// SPDX-License-Identifier: MIT
// The promotion campaign: request, answer, store, picture, showing and closing.
#include "social/Crosspromotion.h"

#include "base/Trace.h"
#include "shell/Events.h"

namespace spider::social {
namespace {

void say(const std::string& line) { trace("cross-promotion: " + line); }

}  // namespace

// services is moved from by the first initializer, so the loader takes its parts from _s. The
// loader's callback captures the engine, not this, and brings tasks back to the main thread.
Crosspromotion::Crosspromotion(Services services, std::string applicationName, std::string language)
    : _s(std::move(services)),
      _applicationName(std::move(applicationName)),
      _language(std::move(language)),
      _loader(_s.http, _s.engine.juggler(), _worker,
              [&engine = _s.engine](net::Task t) { engine.postToMainThread(std::move(t)); }),
      _keys(_s.engine) {}

// The retry and closing timers capture this, so they go before the object does. Work already
// handed to the worker is not recalled here; its results check _life when they reach the main
// thread.
Crosspromotion::~Crosspromotion() {
  if (_request) _s.http.cancel(_request);
  if (_retry) _s.engine.juggler().remove(_retry);
  if (_closedTimer) _s.engine.juggler().remove(_closedTimer);
  removeLayer();
}

std::string Crosspromotion::requestAddress() const {
  const std::string& server = testMode() ? _s.testServer : _s.server;
  // start takes an empty address as no server configured.
  if (server.empty()) return "";
  return net::makeUrl(server, REQUEST_PATH,
                      {{"applicationName", _applicationName}, {"locale", _language}, {"version", "1.0"}});
}

void Crosspromotion::start() {
  if (_started) return;
  // Later calls return above, so a single request chain runs. What was kept is loaded before the
  // request goes out, because the answer is compared with it.
  _started = true;
  if (requestAddress().empty()) {
    say("no PROMOTION_SERVER configured; nothing is fetched or shown");
    // Gives up the one chance to show, so tryTheMoment does nothing from here on.
    _moment = Moment::Passed;
    return;
  }
  const persistence::Value kept = _s.storage.getDataObject(Campain::STORE_NAME);
  const persistence::Value stored = persistence::LocalStorage::getPropertie(kept, Campain::STORE_KEY);
  std::string why;
  if (!stored.is_null()) {
    if (auto campaign = Campain::fromStored(stored, &why)) _campaign = *campaign;
    else say("the kept campaign is unreadable (" + why + "); starting from none");
  }
  const persistence::Value picture = persistence::LocalStorage::getPropertie(kept, ImageCache::STORE_KEY);
  if (picture.is_object() && picture.contains("imageURL") && picture["imageURL"].is_string())
    _storedPicture = picture["imageURL"].get<std::string>();
  const persistence::Value refused = persistence::LocalStorage::getPropertie(kept, REJECTED_KEY);
  if (refused.is_string()) _refusedPicture = refused.get<std::string>();
  // Unpacked only when it may be shown this run: it is the largest thing the game keeps.
  if (isDue()) readKeptPicture();
  request();
}

void Crosspromotion::request() {
  // The timer that may have led here has fired. Left non-zero, _retry would make tryTheMoment
  // believe that something is still to come.
  _retry = 0;
  ++_requests;
  std::weak_ptr<int> alive = _life;
  _request = _s.http.get(net::Request{requestAddress()}, [this, alive](net::Response r) {
    if (alive.expired()) return;
    // Cleared before answered runs, because tryTheMoment at its end takes a non-zero _request as
    // an answer still pending.
    _request = 0;
    answered(std::move(r));
  });
}

void Crosspromotion::answered(net::Response response) {
  ++_answers;
  if (!response.ok()) {
    trace("#CROSS-PROMO ERROR: " + std::to_string(static_cast<int>(response.error)) + " " + response.message);
    // Repeats for as long as transfers fail. The kept campaign can still be shown meanwhile, since
    // the main menu and a kept picture call tryTheMoment on their own.
    _retry = _s.engine.juggler().delayedCall(DELAY_IN_SECONDS, [this] { request(); });
    return;
  }
  Campain received;
  std::string why;
  switch (Campain::fromAnswer(response.body, now(), received, why)) {
    case Campain::Answer::NoCampaign:
      say("no campaign now");
      // The empty campaign is stored over the kept one, so the next start finds nothing to show
      // either.
      _campaign = Campain();
      dropPicture();
      storeCampaign();
      break;
    case Campain::Answer::Malformed:
      // Asking again would only bring the same answer; the kept campaign stays.
      say("the answer was refused: " + why);
      break;
    case Campain::Answer::Campaign:
      takeCampaign(received);
      break;
  }
  tryTheMoment();
}

void Crosspromotion::takeCampaign(const Campain& received) {
  if (received.id == _campaign.id) {
    if (received.lastUpdate != _campaign.lastUpdate) {
      say("campaign " + received.id + " was updated");
      // The count starts again from the received 0 but the last showing time stays: a campaign at
      // 3 of 3 can be shown again after the update, once its interval has passed.
      _campaign.copy(received);
    } else if (received.imageURL != _campaign.imageURL) {
      // A new picture under the same version is still the picture to show.
      say("campaign " + received.id + " has a new picture");
      _campaign.imageURL = received.imageURL;
    } else {
      say("campaign " + received.id + " unchanged");
    }
  } else {
    say("new campaign " + received.id);
    // The whole record is taken, receipt time included, so a new campaign waits out its interval
    // first. The refused address belonged to the old one and is cleared in memory and in the
    // store.
    _campaign = received;
    if (!_refusedPicture.empty()) _s.storage.saveEntry(Campain::STORE_NAME, REJECTED_KEY, nullptr);
    _refusedPicture.clear();
  }
  storeCampaign();
  pictureNeeded();
}

void Crosspromotion::storeCampaign() {
  if (!_s.storage.saveEntry(Campain::STORE_NAME, Campain::STORE_KEY, _campaign.toStored()))
    say("the campaign could not be kept");
}

// Memory and store are cleared together, because pictureNeeded relies on _storedPicture to tell
// what the store holds.
void Crosspromotion::forgetKeptPicture() {
  _storedPicture.clear();
  _s.storage.saveEntry(Campain::STORE_NAME, ImageCache::STORE_KEY, nullptr);
}

void Crosspromotion::pictureNeeded() {
  // A picture can be in memory, in the store or on its way in the loader. First whatever belongs
  // to another address is dropped; a fetch starts if none of the three has the right one.
  const std::string& url = _campaign.imageURL;
  const std::string storedUrl = _storedPicture;
  // A picture of another address belongs to another campaign or version: it goes.
  if (_picture && _pictureUrl != url) _picture.reset();
  if (!storedUrl.empty() && storedUrl != url) forgetKeptPicture();
  if (_loader.isLoading() && _loader.url() != url) _loader.cancel();
  if (!_campaign.isDirectLink() || url.empty()) return;
  if (_picture || _loader.isLoading() || _readingKept) return;
  // The store has the picture already: it is unpacked if it may be shown now, otherwise left
  // packed.
  if (storedUrl == url) {
    if (isDue()) readKeptPicture();
    return;
  }
  if (url == _refusedPicture) {
    say("the picture was refused before; not fetched again until the campaign changes");
    return;
  }
  say("fetching the picture " + net::addressForLog(url));
  _loader.load(
      url, [this](const std::string& u, std::shared_ptr<engine::Bitmap> p) { pictureArrived(u, std::move(p)); },
      [this](const std::string& u, const std::string& why) { pictureRefused(u, why); });
}

void Crosspromotion::readKeptPicture() {
  if (_readingKept || _picture) return;
  const persistence::Value kept = _s.storage.getDataObject(Campain::STORE_NAME);
  auto stored = std::make_shared<persistence::Value>(persistence::LocalStorage::getPropertie(kept, ImageCache::STORE_KEY));
  if (!stored->is_object()) return;
  // Set on the main thread before the worker starts, so a second call can't begin the same
  // reading; the posted task clears it.
  _readingKept = true;
  std::weak_ptr<int> alive = _life;
  engine::Engine& engine = _s.engine;
  // Unpacking runs on the worker, which uses just its own captures. this is carried through and
  // touched back on the main thread, after the alive check.
  _worker.run([this, alive, stored, &engine] {
    std::string why;
    std::optional<ImageCache> cache = ImageCache::fromStored(*stored, why);
    auto picture = cache ? std::make_shared<engine::Bitmap>(cache->getBitmap()) : nullptr;
    const std::string url = cache ? cache->imageURL : "";
    engine.postToMainThread([this, alive, picture, url, why] {
      if (alive.expired()) return;
      _readingKept = false;
      if (picture && url == _campaign.imageURL) {
        _picture = picture;
        _pictureUrl = url;
        return tryTheMoment();
      }
      if (!picture) {
        say(why + "; it will be fetched again");
        forgetKeptPicture();
      }
      // The campaign's picture changed while the kept one was read.
      pictureNeeded();
    });
  });
}

void Crosspromotion::pictureArrived(const std::string& url, std::shared_ptr<engine::Bitmap> picture) {
  // The campaign may have changed during the download, and then this picture is not the one to
  // show.
  if (url != _campaign.imageURL) return;
  say("picture ready (" + std::to_string(picture->width) + "x" + std::to_string(picture->height) + ")");
  _picture = picture;
  _pictureUrl = url;
  // Packed for the store on the worker; stored on the main thread, if still current.
  std::weak_ptr<int> alive = _life;
  engine::Engine& engine = _s.engine;
  // The worker has its own share of the picture, so the reset further down does not take it away
  // while it is being packed.
  _worker.run([this, alive, picture, url, &engine] {
    std::string why;
    auto stored = std::make_shared<std::optional<nlohmann::json>>(ImageCache::fromBitmapData(*picture, url).toStored(why));
    engine.postToMainThread([this, alive, stored, url, why] {
      // Compared again, because the campaign can change during packing and the old picture would
      // then be stored beside the new campaign.
      if (alive.expired() || url != _campaign.imageURL) return;
      if (!*stored) return say(why + "; it is kept for this run only");
      if (_s.storage.saveEntry(Campain::STORE_NAME, ImageCache::STORE_KEY, std::move(**stored)))
        _storedPicture = url;
      else
        say("the picture could not be kept");
    });
  });
  // Held only while it may still be shown this run.
  if (_moment == Moment::Passed || !isDue()) _picture.reset();
  tryTheMoment();
}

void Crosspromotion::pictureRefused(const std::string& url, const std::string& why) {
  say("the picture " + net::addressForLog(url) + " was refused: " + why);
  // Kept in the store too, so a later start does not fetch the same picture again. takeCampaign
  // clears it when a campaign with another id arrives.
  _refusedPicture = url;
  _s.storage.saveEntry(Campain::STORE_NAME, REJECTED_KEY, url);
}

void Crosspromotion::dropPicture() {
  _loader.cancel();
  _picture.reset();
  if (!_storedPicture.empty()) forgetKeptPicture();
}

// Shown on day 10 with an interval of 3, a campaign is due again from day 13. With a most showings
// of 0 or less it is not due at all. Test mode skips the interval, but not the count.
bool Crosspromotion::isDue() const {
  if (_campaign.isEmpty() || !_campaign.isDirectLink()) return false;
  if (_campaign.currentVisualization >= _campaign.maxVisualization) return false;
  if (testMode()) return true;
  return _campaign.updateDateToShow + double(_campaign.interval) * MS_PER_DAY <= now();
}

// Tests the conditions of isDue itself, so it can be called without that check before it. False
// means nothing was shown and nothing was counted.
bool Crosspromotion::showPromotion() {
  if (_layer) return false;
  if (!testMode() && _campaign.updateDateToShow + double(_campaign.interval) * MS_PER_DAY > now()) return false;
  if (!_picture) return false;
  // At most the most showings (the count starts at 0).
  if (_campaign.isEmpty() || !_campaign.isDirectLink() ||
      _campaign.currentVisualization >= _campaign.maxVisualization)
    return false;
  engine::TextureRegion close = _s.closeButtonArt ? _s.closeButtonArt() : engine::TextureRegion{};
  auto layer = std::make_unique<PromotionLayer>(_s.engine, _picture, close, [this](PromotionLayer::Tap t) { onTap(t); });
  // The stage takes the ownership; _layer is a bare pointer, in use until removeLayer resets it.
  _layer = _s.engine.stage().add(std::move(layer));
  _layer->slideIn();
  _closing = false;
  _keys.arm([this] { hidePromotion(); });
  // Counted and stored when the showing starts, so a game closed with the promotion still up has
  // it counted: 2 of 3 becomes 3 of 3 here, and isDue is false afterwards.
  _campaign.updateDateToShow = now();
  ++_campaign.currentVisualization;
  storeCampaign();
  say("shown (" + std::to_string(_campaign.currentVisualization) + " of " +
      std::to_string(_campaign.maxVisualization) + ")");
  shell::CrosspromotionEvent showed(shell::CrosspromotionEvent::SHOWED);
  _s.engine.bus().dispatchEvent(showed);
  return true;
}

void Crosspromotion::onTap(PromotionLayer::Tap tap) {
  // A tap while the layer slides out is ignored, so a double tap opens the link once.
  if (!_layer || _closing) return;
  hidePromotion();
  if (tap != PromotionLayer::Tap::Picture) return;
  const std::string& link = _campaign.crossPromotionValue;
  // Without an address opener the tap is still logged and CLICKED is still sent, with the detail
  // saying why nothing opened.
  native::OpenResult opened = _s.urls ? _s.urls->open(link) : native::OpenResult{false, "no address opener"};
  say(std::string("the picture was tapped; its link was ") + (opened.opened ? "opened" : opened.detail));
  shell::CrosspromotionEvent clicked(shell::CrosspromotionEvent::CLICKED);
  _s.engine.bus().dispatchEvent(clicked);
}

// Closing takes two steps: the slide starts now, and the timer removes the layer after
// SLIDE_SECONDS. _closing keeps a second call in between from starting another timer.
void Crosspromotion::hidePromotion() {
  if (!_layer || _closing) return;
  _closing = true;
  _keys.disarm();
  // The callback is empty because the timer below does the clearing up.
  _layer->slideOut([] {});
  _closedTimer = _s.engine.juggler().delayedCall(PromotionLayer::SLIDE_SECONDS, [this] {
    _closedTimer = 0;
    removeLayer();
    // The picture was for this one showing.
    _picture.reset();
    shell::CrosspromotionEvent closed(shell::CrosspromotionEvent::CLOSED);
    _s.engine.bus().dispatchEvent(closed);
  });
}

// The destructor calls this too, possibly in mid-slide. The tweens of the layer and its direct
// children go first, while _layer still points to it.
void Crosspromotion::removeLayer() {
  _keys.disarm();
  if (!_layer) return;
  _s.engine.juggler().removeTweens(_layer);
  for (int i = 0; i < _layer->numChildren(); ++i) _s.engine.juggler().removeTweens(_layer->childAt(i));
  _s.engine.stage().removeChild(_layer);
  _layer = nullptr;
  _closing = false;
}

void Crosspromotion::mainMenuShown() {
  _menuShown = true;
  tryTheMoment();
}

// Leaving the menu uses up the chance of this run, whether or not anything was shown. A layer
// still on screen keeps _picture until the closing timer resets it.
void Crosspromotion::mainMenuLeft() {
  _menuShown = false;
  if (_moment == Moment::Waiting) say("the main menu was left before a campaign could be shown");
  _moment = Moment::Passed;
  if (!_layer) _picture.reset();
}

// Called when an answer, a picture or the main menu arrives, in whichever order they come. _moment
// leaves Waiting once and does not return, so one showing at most comes from here.
void Crosspromotion::tryTheMoment() {
  if (_moment != Moment::Waiting || !_menuShown) return;
  if (!isDue()) {
    // Nothing more can arrive once the answer is in and no picture is on its way.
    if (_request == 0 && _retry == 0 && !_loader.isLoading() && !_readingKept) _moment = Moment::Passed;
    return;
  }
  // Returns with the moment still Waiting, so a later call can show the promotion once the picture
  // is there or the cover is gone.
  if (!_picture || (_s.covered && _s.covered())) return;
  // Set before showing, so a handler of the SHOWED event that leads back here finds the moment
  // used.
  _moment = Moment::Passed;
  showPromotion();
}

}  // namespace spider::social
