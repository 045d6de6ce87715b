// SPDX-License-Identifier: MIT
// Fetches a campaign picture and decodes it off the frame thread. A request that fails
// (no answer, a time-out, a server error) is sent again every DELAY_IN_SECONDS; a picture
// that arrives but is too large or broken is refused once and never fetched again by
// this loader, so a bad file is not hammered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Juggler.h"
#include "net/HttpClient.h"
#include "social/PictureDecoder.h"

namespace spider::social {

class DirectLinkLoader {
 public:
  static constexpr double DELAY_IN_SECONDS = 10;

  using OnPicture = std::function<void(const std::string& url, std::shared_ptr<engine::Bitmap> picture)>;
  using OnRefused = std::function<void(const std::string& url, const std::string& why)>;

  // toMain hands a task from the worker thread to the main thread.
  DirectLinkLoader(net::HttpClient& http, engine::Juggler& clock, PictureWorker& worker, net::Post toMain);
  ~DirectLinkLoader();
  DirectLinkLoader(const DirectLinkLoader&) = delete;
  DirectLinkLoader& operator=(const DirectLinkLoader&) = delete;

  // Starts loading (dropping any load in progress); one of the two callbacks runs once,
  // on the main thread, unless cancelled first.
  void load(const std::string& url, OnPicture onPicture, OnRefused onRefused);
  void cancel();
  bool isLoading() const { return !_url.empty(); }
  const std::string& url() const { return _url; }
  int attempts() const { return _attempts; }

 private:
  void request();
  void arrived(net::Response response);

  net::HttpClient& _http;
  engine::Juggler& _clock;
  PictureWorker& _worker;
  net::Post _toMain;
  std::string _url;
  OnPicture _onPicture;
  OnRefused _onRefused;
  net::RequestId _request = 0;
  engine::AnimationId _retry = 0;
  int _attempts = 0;
  // Expires on cancel and on the end of the loader: late answers are dropped.
  std::shared_ptr<int> _generation;
};

}  // namespace spider::social
