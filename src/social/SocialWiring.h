// SPDX-License-Identifier: MIT
// Puts sharing, rating and promotion into the app: holds `Crosspromotion`,
// `MoreGamesController` and `InviteFriendsController` in the container in their listed
// places, `RateBoxController` beside them (set up once the ad configuration has been
// applied: call setUpRatingPrompt then), and sends the campaign request.
#pragma once

#include "native/DesktopRating.h"
#include "social/SocialContext.h"

namespace spider::social {

// Call once, after the models exist and before the screens (they take these controllers).
// The context must outlive the container's instances.
void wireSocial(SocialContext& context);

// The ad controller reports that its configuration is applied: the rating prompt is
// configured and told about this launch.
void setUpRatingPrompt(SocialContext& context);

// What the desktop's rating stand-in is lent: the counts in the store
// "com.tarvenko.spider.ratingprompt", the prompt drawn by this subsystem, the address
// opener and the STORE_URL setting. Call after wireSocial.
native::DesktopRatingHost desktopRatingHost(SocialContext& context);

}  // namespace spider::social
