/*
 * Builds the bodies of two pages by appending fixed markup and run-time values to one string, then
 * hands each body with its own style sheet to HtmlPage for the surrounding document. HtmlPage
 * takes the body as finished markup, so text values go through HtmlEscape here, while numbers are
 * appended as they are. The two functions share no state; the channel travels from the form's
 * hidden field in the post to /login.
 */
#include "demo/login_page.h"

#include "demo/field_checks.h"
#include "demo/game_servers.h"
#include "demo/html_page.h"
#include "demo/text_encoding.h"

namespace demo {
namespace {

// In the launcher's 675 x 360 page panel every server shows without scrolling.
constexpr std::string_view kServerListCss = R"css(
.card{max-width:520px}
.welcome{text-align:center;margin:0 0 16px}
.servers{list-style:none;margin:0;padding:0}
.servers li{margin:10px 0}
.server{display:flex;justify-content:space-between;align-items:center;padding:12px 16px;text-decoration:none;
color:#f3e6c4;background:linear-gradient(90deg,#2a140c,#170b06);border:1px solid #5a3d1a;border-radius:4px}
.server:hover,.server:focus{border-color:#e0b860;box-shadow:0 0 10px #8b1a1a;outline:none}
.server .name{font-weight:700;letter-spacing:.1em}
.server .note{font-size:13px;color:#c9a45c}
@media (max-height:480px){
.page{padding:6px}
.card{padding:8px 24px}
.crest{font-size:12px;margin-bottom:0}
.card h1{font-size:20px;margin:0}
.welcome{margin:0 0 4px;line-height:1.4}
.servers li{margin:6px 0}
.server{padding:6px 14px;line-height:1.4}
}
)css";

// The launcher's page panel is 675 x 360: on a page that low the whole form stays in view
// without scrolling, the error line included.
constexpr std::string_view kLoginCss = R"css(
@media (max-height:480px){
body{line-height:1.35}
.page{padding:6px}
.card{padding:10px 24px}
.crest{font-size:12px;margin-bottom:0}
.card h1{font-size:20px;margin:0 0 2px}
label{margin:4px 0 2px;font-size:14px}
input{padding:4px 8px}
button{margin-top:10px;padding:5px}
.error{margin:6px 0 0;padding:2px 8px;font-size:13px}
.hint{margin:6px 0 0;font-size:12px}
}
)css";

}  // namespace

std::string LoginPage(int channel, std::string_view error, std::string_view user) {
  std::string body = R"(<main class="page"><div class="card">
<div class="crest">VORNHAL · 暗夜纪元</div>
<h1>账号登录</h1>
<form id="login" method="post" action="/login">
<input type="hidden" name="channel" value=")";
  body += std::to_string(channel);
  body += R"(">
<label for="user">用户名</label>
<input id="user" name="user" type="text" maxlength=")";
  // The browser counts UTF-16 units here, not bytes, so this limit is looser than the byte limit:
  // 64 Chinese characters fit the field but take 192 bytes in UTF-8. No name within the byte limit
  // is cut short.
  body += std::to_string(kMaxUserNameBytes);
  body += R"(" autocomplete="username" autofocus value=")";
  // Escaping keeps a quote in the name from ending the attribute: a"b is written as a&quot;b. The
  // password field below gets no value, so a password is not sent back.
  body += HtmlEscape(user);
  body += R"(">
<label for="password">密码</label>
<input id="password" name="password" type="password" autocomplete="current-password">
)";
  if (!error.empty()) {
    body += "<p class=\"error\" id=\"error\" role=\"alert\">" + HtmlEscape(error) + "</p>\n";
  }
  body += R"(<button type="submit">登录</button>
</form>
<p class="hint">演示伙伴站点 · 任意用户名和密码均可登录</p>
</div></main>)";
  return HtmlPage("Vornhal - 账号登录", body, kLoginCss);
}

std::string ServerListPage(std::string_view base_url, int channel, std::string_view user) {
  std::string body = R"(<main class="page"><div class="card">
<div class="crest">VORNHAL · 暗夜纪元</div>
<h1>选择服务器</h1>
<p class="welcome">欢迎归来，<b id="player">)";
  body += HtmlEscape(user);
  body += "</b></p>\n<ul class=\"servers\">\n";
  for (const GameServer& server : GameServers()) {
    // The address is already percent-encoded for its query; HtmlEscape is a second layer for the
    // attribute. It turns & between parameters into &amp;, which the browser turns back before
    // following the link.
    body += "<li><a class=\"server\" id=\"server-" + std::to_string(server.number) + "\" href=\"" +
            HtmlEscape(LaunchAddress(base_url, channel, server, user)) + "\">";
    body += "<span class=\"name\">" + HtmlEscape(server.name) + "</span>";
    body += "<span class=\"note\">" + HtmlEscape(server.note) + "</span></a></li>\n";
  }
  body += "</ul>\n</div></main>";
  return HtmlPage("Vornhal - 选择服务器", body, kServerListCss);
}

}  // namespace demo
