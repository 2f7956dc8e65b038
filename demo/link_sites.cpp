/*
 * Serves a handful of fixed link pages out of one constant table. FindLinkSite turns a request
 * path into a table row, and LinkSitePage wraps that row's markup in a card and hands it to
 * HtmlPage together with the styles below. Nothing changes at run time, so requests share no
 * mutable state, and the router reaches a new row without a change of its own.
 */
#include "demo/link_sites.h"

#include <array>

#include "demo/html_page.h"
#include "demo/text_encoding.h"

namespace demo {
namespace {

constexpr std::string_view kSiteCss = R"css(
.card{max-width:640px}
.card h1{margin-bottom:.3em}
.lead{text-align:center;color:#c9b48a;margin:0 0 18px}
ul.rows{list-style:none;margin:0;padding:0}
ul.rows li{display:flex;justify-content:space-between;padding:9px 4px;border-bottom:1px dashed #4a3215}
ul.rows li:last-child{border-bottom:none}
.tag{color:#e0b860;margin-right:8px}
)css";

// The array's size follows from its rows. The content goes out as it stands, so a literal
// ampersand or angle bracket in it must already be written as an entity.
constexpr std::array kSites{
    LinkSite{"/site/game", "游戏官网",
             R"(<p class="lead">永夜降临，古老的封印正在崩裂。拿起你的剑，守护最后的灯火。</p>
<ul class="rows">
<li><span><span class="tag">[公告]</span>新服「全屏服务器」今日开启</span><span class="muted">今日</span></li>
<li><span><span class="tag">[活动]</span>血月之夜：宝石掉落翻倍</span><span class="muted">三日内</span></li>
<li><span><span class="tag">[更新]</span>幽魂古堡副本开放</span><span class="muted">本周</span></li>
</ul>)"},
    LinkSite{"/site/topup", "快速充值",
             R"(<p class="lead">演示站点：以下套餐仅供展示，不会产生任何交易。</p>
<ul class="rows">
<li><span>60 魂晶</span><span class="muted">¥6</span></li>
<li><span>300 魂晶 + 赠 30</span><span class="muted">¥30</span></li>
<li><span>980 魂晶 + 赠 120</span><span class="muted">¥98</span></li>
<li><span>月卡 · 暗夜守望</span><span class="muted">¥30</span></li>
</ul>)"},
    LinkSite{"/site/service", "客服中心",
             R"(<p class="lead">遇到问题？守夜人随时为你答疑。</p>
<ul class="rows">
<li><span>忘记密码怎么办？</span><span class="muted">演示站点任意密码均可登录</span></li>
<li><span>如何切换服务器？</span><span class="muted">重新登录后选择</span></li>
<li><span>游戏中如何暂停？</span><span class="muted">Enter 暂停，Esc 继续</span></li>
</ul>)"},
    LinkSite{"/site/forum", "火爆论坛",
             R"(<p class="lead">勇者们的酒馆，故事与攻略在此流传。</p>
<ul class="rows">
<li><span><span class="tag">[精华]</span>新手必看：宝石收集路线全解析</span><span class="muted">1024 回复</span></li>
<li><span><span class="tag">[讨论]</span>血月荒原哪条路最快？</span><span class="muted">256 回复</span></li>
<li><span><span class="tag">[同人]</span>暗影要塞的最后一夜</span><span class="muted">88 回复</span></li>
</ul>)"},
};

}  // namespace

std::span<const LinkSite> LinkSites() {
  return kSites;
}

// The match is exact: /site/game is found, /site/game/ is not. The result points into the constant
// table, so it stays valid for the whole run.
const LinkSite* FindLinkSite(std::string_view path) {
  for (const LinkSite& site : kSites) {
    if (site.path == path) return &site;
  }
  return nullptr;
}

std::string LinkSitePage(const LinkSite& site) {
  std::string body = "<main class=\"page\"><div class=\"card\">\n";
  body += "<div class=\"crest\">VORNHAL · 暗夜纪元</div>\n";
  body += "<h1>" + HtmlEscape(site.heading) + "</h1>\n";
  body += site.content;
  body += "\n</div></main>";
  // The title gets the raw heading because HtmlPage escapes it; escaping here as well would make
  // entities visible in the title.
  return HtmlPage("Vornhal - " + std::string(site.heading), body, kSiteCss);
}

}  // namespace demo
