/*
 * Assembles a complete HTML document from a title, a body and optional extra CSS and body
 * attributes. The shared theme goes in first and the page's own CSS after it, so with equal
 * specificity the page wins. Only the title is escaped; the other parts are inserted raw, so
 * callers must escape any text they place in them.
 */
#include "demo/html_page.h"

#include "demo/text_encoding.h"

namespace demo {
namespace {

// Dark fantasy look: near-black earth, ember glow, tarnished gold and parchment text.
constexpr std::string_view kThemeCss = R"css(
*{box-sizing:border-box}
html,body{margin:0;min-height:100%}
body{background:#0e0905 radial-gradient(ellipse at 50% 0%,#3a1410 0%,#1a0c07 45%,#0e0905 80%) fixed;
color:#e8d9b5;font:15px/1.6 "Noto Serif CJK SC","Noto Sans CJK SC",serif}
a{color:#e0b860}
h1,h2{color:#e0b860;font-weight:700;letter-spacing:.15em;text-shadow:0 0 12px #8b1a1a,0 2px 2px #000;margin:0 0 .6em}
.page{min-height:100vh;display:flex;flex-direction:column;align-items:center;justify-content:center;padding:24px}
.card{width:100%;max-width:420px;padding:28px 32px;background:rgba(24,13,8,.92);
border:1px solid #6b4a1f;border-radius:6px;box-shadow:0 0 0 3px #1a0c07,0 0 0 4px #4a3215,0 12px 40px #000}
.crest{font-size:13px;color:#9c8660;letter-spacing:.4em;text-align:center;margin-bottom:6px}
.card h1{text-align:center}
label{display:block;margin:14px 0 4px;color:#c9b48a}
input{width:100%;padding:9px 10px;font:inherit;color:#f3e6c4;background:#120905;
border:1px solid #5a3d1a;border-radius:3px;outline:none}
input:focus{border-color:#e0b860;box-shadow:0 0 6px #8b5a1a}
button{width:100%;margin-top:22px;padding:10px;font:inherit;font-weight:700;letter-spacing:.3em;
color:#1a0c07;background:linear-gradient(#f0cf7a,#b98a35);border:1px solid #6b4a1f;border-radius:3px;cursor:pointer}
button:hover{background:linear-gradient(#ffe095,#c99a45)}
.error{margin:14px 0 0;padding:8px 10px;color:#ffb4a8;background:#3a0f0b;border:1px solid #8b1a1a;border-radius:3px}
.hint{margin-top:16px;font-size:13px;color:#8a7656;text-align:center}
.muted{color:#9c8660}
.message{margin:0;text-align:center;font-size:17px;color:#c9b48a}
)css";

}  // namespace

std::string HtmlPage(std::string_view title, std::string_view body, std::string_view page_css,
                     std::string_view body_attributes) {
  std::string page;
  // A size estimate that saves reallocations: 256 stands for the fixed tags, title and attributes.
  // A longer title does no harm, as the string grows.
  page.reserve(kThemeCss.size() + page_css.size() + body.size() + 256);
  page += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n";
  page += "<title>" + HtmlEscape(title) + "</title>\n<style>";
  page += kThemeCss;
  page += page_css;
  page += "</style>\n</head>\n<body";
  // Appended straight after the tag name, so a non-empty value must begin with a space, as
  // GamePage's does; an empty one leaves a plain body tag.
  page += body_attributes;
  page += ">\n";
  page += body;
  page += "\n</body>\n</html>\n";
  return page;
}

}  // namespace demo
