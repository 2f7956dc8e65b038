/*
 * Maps a decoded request to a status and a page. Route looks at the exact path first and the
 * method second, so an unknown path is 404 under any method. The handlers fetch values through
 * Field, have the parse and check functions judge them, and give the page builders only what was
 * accepted. Nothing is stored between requests: a successful login exists only as the server list
 * sent back.
 */
#include "demo/site_routes.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "demo/error_page.h"
#include "demo/field_checks.h"
#include "demo/game_page.h"
#include "demo/link_sites.h"
#include "demo/login_page.h"

namespace demo {
namespace {

// Shown in the game for a game address without a user name.
constexpr std::string_view kGuestName = "游客";

// A missing key gives nullopt, a key without a value an empty view. The view points into the map,
// so it must not outlive the request's fields.
std::optional<std::string_view> Field(const Fields& fields, std::string_view key) {
  const auto it = fields.find(key);
  if (it == fields.end()) return std::nullopt;
  return std::string_view(it->second);
}

SiteResponse Error(unsigned status) {
  return {status, ErrorPage(status), {}};
}

SiteResponse WrongMethod(std::string_view allow) {
  return {405, ErrorPage(405), std::string(allow)};
}

// Letter case and parameters do not matter: "Application/X-WWW-Form-Urlencoded ; charset=UTF-8"
// matches. Without a semicolon, find returns npos and substr keeps the whole text.
bool IsFormEncoded(std::string_view content_type) {
  const std::string_view media = content_type.substr(0, content_type.find(';'));
  constexpr std::string_view kForm = "application/x-www-form-urlencoded";
  std::string_view trimmed = media;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  // Given both end iterators, std::equal also compares lengths, so a mere prefix does not match.
  return std::equal(trimmed.begin(), trimmed.end(), kForm.begin(), kForm.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::string_view UserNameError(UserNameProblem problem) {
  switch (problem) {
    case UserNameProblem::kEmpty:
      return "请输入用户名";
    case UserNameProblem::kTooLong:
      return "用户名过长";
    case UserNameProblem::kBadCharacters:
      return "用户名含有无效字符";
    case UserNameProblem::kNone:
      break;
  }
  // LoginPage takes an empty text as no error and leaves the error line out.
  return {};
}

SiteResponse ShowLogin(const SiteRequest& request) {
  const auto channel = ParseChannel(Field(request.query, "channel").value_or(""));
  if (!channel) return Error(400);
  return {200, LoginPage(*channel), {}};
}

// The password is only tested for being present: it is neither kept nor shown again.
SiteResponse Login(const SiteRequest& request, std::string_view base_url) {
  if (!IsFormEncoded(request.content_type)) return Error(415);
  const auto channel = ParseChannel(Field(request.form, "channel").value_or(""));
  if (!channel) return Error(400);
  const std::string_view user = Field(request.form, "user").value_or("");
  const UserNameProblem problem = CheckUserName(user);
  if (problem != UserNameProblem::kNone) {
    // A name that failed the check is not put back into the form.
    return {200, LoginPage(*channel, UserNameError(problem)), {}};
  }
  // The name has passed its check by now, so it may refill the form. A missing password field
  // counts as an empty one.
  if (Field(request.form, "password").value_or("").empty()) {
    return {200, LoginPage(*channel, "请输入密码", user), {}};
  }
  return {200, ServerListPage(base_url, *channel, user), {}};
}

SiteResponse Game(const SiteRequest& request) {
  const auto server = ParseServerNumber(Field(request.query, "server").value_or(""));
  if (!server) return Error(404);
  const std::string_view user = Field(request.query, "user").value_or("");
  // A missing or empty name plays as the guest; an unusable one leaves the switch and ends in 400.
  switch (CheckUserName(user)) {
    case UserNameProblem::kNone:
      return {200, GamePage(*server, user), {}};
    case UserNameProblem::kEmpty:
      return {200, GamePage(*server, kGuestName), {}};
    case UserNameProblem::kTooLong:
    case UserNameProblem::kBadCharacters:
      break;
  }
  return Error(400);
}

}  // namespace

SiteResponse Route(const SiteRequest& request, std::string_view base_url) {
  const bool get = request.method == "GET";
  if (request.path == "/login") {
    if (get) return ShowLogin(request);
    if (request.method == "POST") return Login(request, base_url);
    return WrongMethod("GET, POST");
  }
  if (request.path == "/game") {
    return get ? Game(request) : WrongMethod("GET");
  }
  if (const LinkSite* site = FindLinkSite(request.path)) {
    return get ? SiteResponse{200, LinkSitePage(*site), {}} : WrongMethod("GET");
  }
  return Error(404);
}

}  // namespace demo
