// SPDX-License-Identifier: MIT
// The maker's current promotion of another app: asks the promotion server for the
// campaign at start-up (again every DELAY_IN_SECONDS until an answer comes), keeps it and
// its picture in "com.drelvik.crosspromotion", and shows the picture full-screen when the
// showing rules allow: the interval in days since the last showing has passed (or test
// mode is on) and the showings are fewer than the most allowed. A tap on the picture
// opens the campaign's link. Sends "promo_showed", "promo_closed" and "promo_clicked".
// Shown at one moment only: the first time the main menu is on the screen after start-up
// (waiting there, while the menu stays, for a campaign or picture still on its way).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "native/DeviceServices.h"
#include "net/HttpClient.h"
#include "persistence/LocalStorage.h"
#include "social/Campain.h"
#include "social/DirectLinkLoader.h"
#include "social/ImageCache.h"
#include "social/OverlayInput.h"
#include "social/PictureDecoder.h"
#include "social/PromotionLayer.h"

namespace spider::social {

class Crosspromotion {
 public:
  static constexpr double DELAY_IN_SECONDS = 10;
  static constexpr double MS_PER_DAY = 86'400'000;
  static constexpr const char* REQUEST_PATH = "/site/crosspromotion/getCampaign";
  static constexpr const char* REJECTED_KEY = "refusedImageURL";

  struct Services {
    Services(engine::Engine& engine, net::HttpClient& http, persistence::LocalStorage& storage)
        : engine(engine), http(http), storage(storage) {}
    engine::Engine& engine;
    net::HttpClient& http;
    persistence::LocalStorage& storage;
    native::UrlOpener* urls = nullptr;
    std::string server;      // PROMOTION_SERVER
    std::string testServer;  // PROMOTION_TEST_SERVER: when set, asked instead, and the interval is not waited for
    std::function<double()> nowMs;  // the device clock
    std::function<engine::TextureRegion()> closeButtonArt;
    // True while something else covers the stage (the rating prompt, the invitation):
    // the promotion waits for it to go.
    std::function<bool()> covered;
  };

  Crosspromotion(Services services, std::string applicationName, std::string language);
  ~Crosspromotion();
  Crosspromotion(const Crosspromotion&) = delete;
  Crosspromotion& operator=(const Crosspromotion&) = delete;

  // Reads the kept campaign and picture and sends the request. Nothing without a server.
  void start();

  // Shows the picture full-screen when the rules allow; false when it did not.
  bool showPromotion();
  void hidePromotion();

  // The main menu's moments (see the file's top).
  void mainMenuShown();
  void mainMenuLeft();
  // Something that covered the stage went away: the moment may have come.
  void coverLifted() { tryTheMoment(); }
  void setCovered(std::function<bool()> covered) { _s.covered = std::move(covered); }

  // --- for the automation and tests ---
  bool testMode() const { return !_s.testServer.empty(); }
  std::string requestAddress() const;
  const Campain& campaign() const { return _campaign; }
  bool hasPicture() const { return _picture != nullptr; }
  bool isDue() const;
  bool isShown() const { return _layer != nullptr && !_closing; }
  PromotionLayer* layer() const { return _layer; }
  const DirectLinkLoader& loader() const { return _loader; }
  int requestsSent() const { return _requests; }
  // Answers handled (any outcome).
  int answers() const { return _answers; }

 private:
  enum class Moment { Waiting, Passed };
  void request();
  void answered(net::Response response);
  void takeCampaign(const Campain& received);
  void storeCampaign();
  void pictureNeeded();
  void readKeptPicture();
  void pictureArrived(const std::string& url, std::shared_ptr<engine::Bitmap> picture);
  void pictureRefused(const std::string& url, const std::string& why);
  void dropPicture();
  void tryTheMoment();
  void onTap(PromotionLayer::Tap tap);
  void removeLayer();
  void forgetKeptPicture();
  double now() const { return _s.nowMs ? _s.nowMs() : 0; }

  Services _s;
  std::string _applicationName, _language;
  Campain _campaign;
  std::shared_ptr<engine::Bitmap> _picture;  // decoded, held only while it may be shown
  std::string _pictureUrl;                   // the address _picture came from
  std::string _refusedPicture;               // a picture address that gave a bad file
  std::string _storedPicture;                // the address of the picture in the store
  bool _started = false;
  bool _readingKept = false;
  int _requests = 0;
  int _answers = 0;
  net::RequestId _request = 0;
  engine::AnimationId _retry = 0;
  PictureWorker _worker;
  DirectLinkLoader _loader;
  PromotionLayer* _layer = nullptr;  // owned by the stage
  bool _closing = false;
  engine::AnimationId _closedTimer = 0;
  KeyTrap _keys;
  Moment _moment = Moment::Waiting;
  bool _menuShown = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace spider::social
