/*
 * Turns a status number into a themed error page, with the number as heading and a fixed Chinese
 * explanation as message.
 */
#include "demo/error_page.h"

#include <string_view>

#include "demo/html_page.h"
#include "demo/text_encoding.h"

namespace demo {
namespace {

std::string_view Explanation(unsigned status) {
  switch (status) {
    case 400:
      return "请求无效";
    case 403:
      return "禁止访问";
    case 404:
      return "页面不存在";
    case 405:
      return "不支持的请求方法";
    case 411:
      return "请求缺少长度";
    case 413:
      return "请求内容过大";
    case 414:
      return "请求地址过长";
    case 415:
      return "不支持的内容类型";
    // Catches statuses without a text of their own, such as 500.
    default:
      return "服务器无法处理该请求";
  }
}

}  // namespace

std::string ErrorPage(unsigned status) {
  const std::string code = std::to_string(status);
  const std::string_view text = Explanation(status);
  std::string body = "<main class=\"page\"><div class=\"card\">\n";
  body += "<div class=\"crest\">VORNHAL · 暗夜纪元</div>\n";
  body += "<h1>" + code + "</h1>\n";
  // The text is escaped here because HtmlPage inserts the body as it is; the title below goes in
  // unescaped because HtmlPage escapes it.
  body += "<p class=\"message\">" + HtmlEscape(text) + "</p>\n</div></main>";
  return HtmlPage("Vornhal - " + code + " " + std::string(text), body);
}

}  // namespace demo
