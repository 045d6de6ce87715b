// SPDX-License-Identifier: MIT
// The campaign picture's download and decoding.
#include "social/DirectLinkLoader.h"

#include "base/Trace.h"

namespace spider::social {

// Downloads one picture at a time and hands the decoded result, or a reason for refusing it, to
// the caller. load() sends the request, arrived() sorts the answer into refuse, try again or
// decode, and the worker's result returns to the main thread through _toMain. Both ways of
// finishing run cancel() before the callback, so that a callback may start another load. Each load
// has its own _generation, and late results that find theirs expired leave the loader alone.
DirectLinkLoader::DirectLinkLoader(net::HttpClient& http, engine::Juggler& clock, PictureWorker& worker,
                                   net::Post toMain)
    : _http(http), _clock(clock), _worker(worker), _toMain(std::move(toMain)) {}

DirectLinkLoader::~DirectLinkLoader() { cancel(); }

void DirectLinkLoader::cancel() {
  if (_request) _http.cancel(_request);
  _request = 0;
  if (_retry) _clock.remove(_retry);
  _retry = 0;
  // A decoding task already handed to the worker is not stopped here; dropping the only strong
  // pointer makes its result, and a late HTTP answer, return early.
  _generation.reset();
  _url.clear();
  _onPicture = nullptr;
  _onRefused = nullptr;
}

void DirectLinkLoader::load(const std::string& url, OnPicture onPicture, OnRefused onRefused) {
  cancel();
  _url = url;
  _onPicture = std::move(onPicture);
  _onRefused = std::move(onRefused);
  _generation = std::make_shared<int>(0);
  _attempts = 0;
  request();
}

void DirectLinkLoader::request() {
  _retry = 0;
  ++_attempts;
  net::Request r{_url};
  r.maxBodyBytes = PICTURE_MAX_BYTES;
  std::weak_ptr<int> generation = _generation;
  _request = _http.get(r, [this, generation](net::Response response) {
    if (generation.expired()) return;
    _request = 0;
    arrived(std::move(response));
  });
}

void DirectLinkLoader::arrived(net::Response response) {
  const std::string where = net::addressForLog(_url);
  if (response.error == net::Error::TooLarge) {
    // Taken out first because cancel() clears the callback and the address.
    auto refused = std::move(_onRefused);
    const std::string url = _url;
    cancel();
    if (refused) refused(url, "the picture is larger than " + std::to_string(PICTURE_MAX_BYTES) + " bytes");
    return;
  }
  if (!response.ok()) {
    trace("#CROSS-PROMO ERROR: " + std::to_string(static_cast<int>(response.error)) + " " + response.message +
          " (picture " + where + "); trying again in " + std::to_string(int(DELAY_IN_SECONDS)) + " s");
    // The address and callbacks stay set, so isLoading() remains true during the wait and the same
    // address is asked again, with no limit on attempts.
    _retry = _clock.delayedCall(DELAY_IN_SECONDS, [this] { request(); });
    return;
  }
  // Decoded on the worker; the result comes back through the main thread's queue and is
  // dropped there if the load was cancelled meanwhile.
  std::weak_ptr<int> generation = _generation;
  auto bytes = std::make_shared<std::string>(std::move(response.body));
  net::Post toMain = _toMain;
  // The worker's part uses only captured values. Members are read only back on the main thread,
  // after the generation check, since the loader may be gone by then.
  _worker.run([this, generation, bytes, toMain] {
    auto picture = std::make_shared<engine::Bitmap>();
    std::string why;
    const bool ok = decodePicture(*bytes, *picture, why);
    toMain([this, generation, picture, ok, why] {
      if (generation.expired()) return;
      const std::string url = _url;
      OnPicture onPicture = std::move(_onPicture);
      OnRefused onRefused = std::move(_onRefused);
      cancel();
      if (ok && onPicture) onPicture(url, picture);
      if (!ok && onRefused) onRefused(url, why);
    });
  });
}

}  // namespace spider::social
