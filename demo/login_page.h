// The demo partner's login page and the server list shown after a login.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// The login form for `channel`, posting user name, password and channel to /login. `error`
// (plain text) is shown above the button when not empty; `user` refills the name field.
std::string LoginPage(int channel, std::string_view error = {}, std::string_view user = {});

// "选择服务器": one link per game server, each pointing at the launch address of the kind
// `channel` uses, for the logged-in `user`.
std::string ServerListPage(std::string_view base_url, int channel, std::string_view user);

}  // namespace demo
