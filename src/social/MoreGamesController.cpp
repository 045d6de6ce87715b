// SPDX-License-Identifier: MIT
// The store search for the maker's apps.
#include "social/MoreGamesController.h"

#include "base/Trace.h"
#include "net/Url.h"

namespace spider::social {

// Turns the publisher setting into a store search address and hands it to the opener, logging the
// outcome either way. The opener is not owned, so one that is given must outlive the controller.
MoreGamesController::MoreGamesController(bool landscape, bool portrait, native::UrlOpener* urls,
                                         std::string publisher)
    : _landscape(landscape), _portrait(portrait), _urls(urls), _publisher(std::move(publisher)) {}

std::string MoreGamesController::storeSearchAddress() const {
  if (_publisher.empty()) return "";
  // Encoding keeps a space or an ampersand inside the search term: "A B" ends the address as
  // "pub:A%20B".
  return STORE_SEARCH + net::percentEncode(_publisher);
}

void MoreGamesController::showMoreGames() {
  const std::string address = storeSearchAddress();
  if (address.empty()) {
    trace("more games: no store publisher configured (STORE_PUBLISHER); nothing opened");
    return;
  }
  if (!_urls) {
    trace("more games: nothing can open addresses here");
    return;
  }
  native::OpenResult opened = _urls->open(address);
  trace("more games: " + (opened.opened ? std::string("opened the store search") : opened.detail));
}

}  // namespace spider::social
