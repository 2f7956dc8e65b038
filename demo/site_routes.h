// Which page the demo site answers a request with. Works on decoded values only, so the
// whole site can be exercised without a socket; DemoServer feeds it from libsoup.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace demo {

using Fields = std::map<std::string, std::string, std::less<>>;

struct SiteRequest {
  std::string_view method;  // "GET" or "POST" (others are refused before routing)
  std::string_view path;    // decoded, without query
  const Fields& query;
  const Fields& form;             // decoded urlencoded body of a POST, else empty
  std::string_view content_type;  // the Content-Type header, empty when not sent
};

struct SiteResponse {
  unsigned status = 200;
  std::string body;   // UTF-8 HTML
  std::string allow;  // the Allow header of a 405, else empty
};

// The pages, with `base_url` the server's "http://127.0.0.1:PORT":
//   GET  /login?channel=N[&...]     login form for channel N (400 without a valid channel)
//   POST /login  channel, user, password (urlencoded): the server list, or the login form
//                again with the reason when the user name or password is unusable
//   GET  /game?server=N&user=U[&...] the game (404 for an unknown server number)
//   GET  /site/game, /site/topup, /site/service, /site/forum  the link pages
//   anything else: 404; a known path with the wrong method: 405.
SiteResponse Route(const SiteRequest& request, std::string_view base_url);

}  // namespace demo
