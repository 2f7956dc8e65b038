/*
 * Checks how a navigation is traced back to who started it, and which referrer and referrer policy
 * go with that. Small builders make the three inputs: the state of the page in view, the facts of
 * the navigation, and the optional report of a click or form that a page sent beforehand. OriginOf
 * uses the report when it fits the navigation and otherwise falls back on the facts and the page's
 * state. The tables vary one input at a time around the same top page, so the expected values lean
 * on the constants and on the policies set in the builders.
 */
#include "browser/rules/navigation_origin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using browser::NavigationFacts;
using browser::NavigationOrigin;
using browser::OriginOf;
using browser::PageStart;
using browser::PageState;
using browser::ReferrerPolicy;
using Kind = NavigationFacts::Kind;

const std::string kTopSite = "https://partner.com";
const std::string kTopPage = "https://www.partner.com/login";

// The header policy differs from kDefaultReferrerPolicy in effect on the tables: a row expecting
// NoReferrerWhenDowngrade without a report shows that the view's document was used. Strangers says
// whether a frame of another site has been on the page, which decides if a reload can be credited
// to the top site.
PageState Page(bool strangers = false) {
  return PageState{.top_site = kTopSite,
                   .strangers = strangers,
                   .document = kTopPage,
                   .header_policy = "no-referrer-when-downgrade"};
}

// Everything but kind and address keeps its default, so a case sets just the fields it is about.
NavigationFacts Facts(Kind kind, std::string url) {
  NavigationFacts facts;
  facts.kind = kind;
  facts.url = std::move(url);
  return facts;
}

// The document policy "origin" is unlike the page's header policy, so the expected policy tells
// whether this report was used or passed over.
PageStart FrameClick(std::string address) {
  return PageStart{.top = false,
                   .site = "https://ads.com",
                   .document = "https://ads.com/banner?id=7",
                   .address = std::move(address),
                   .element_policy = "",
                   .document_policy = "origin",
                   .method = ""};
}

// The document is the one in view and both policies are empty, so the referrer policy has to come
// from the page's header.
PageStart TopForm(std::string address, std::string method) {
  return PageStart{.top = true,
                   .site = kTopSite,
                   .document = kTopPage,
                   .address = std::move(address),
                   .element_policy = "",
                   .document_policy = "",
                   .method = std::move(method)};
}

TEST(OriginOf, OneReportNamesWhoStartedANavigationAndItsReferrer) {
  // The fetch destination tells whose redirect it is: "iframe" keeps it from counting as the top
  // page's, while "document" makes it so even with strangers on the page. In the frame's case the
  // site stays empty although the report names one, yet the referrer and policy still come from
  // that report.
  NavigationFacts redirect_in_frame = Facts(Kind::Link, "https://s3.game.com/");
  redirect_in_frame.redirect = true;
  redirect_in_frame.fetch_destination = "iframe";
  NavigationFacts redirect_of_top = redirect_in_frame;
  redirect_of_top.fetch_destination = "document";
  NavigationFacts program = Facts(Kind::Other, "https://www.partner.com/login");
  program.program_load = true;
  NavigationFacts program_link = Facts(Kind::Link, "https://www.partner.com/login");
  // The program_load flag does not settle the matter alone. With kind Other the load counts as the
  // top page's and has no referrer; with kind Link the same address is treated as a page's link,
  // and the view's document is its referrer.
  program_link.program_load = true;
  NavigationFacts script_with_referer = Facts(Kind::Other, "https://s3.game.com/");
  script_with_referer.referer_site = "https://ads.com";
  NavigationFacts clicked_script = script_with_referer;
  // The gesture changes the referrer and its policy but not the site, which still comes from the
  // Referer.
  clicked_script.user_gesture = true;
  NavigationFacts reload_with_referer = Facts(Kind::Reload, "https://www.partner.com/login");
  reload_with_referer.referer_site = "https://ads.com";

  const struct {
    const char* what;
    NavigationFacts facts;
    bool strangers;
    std::optional<PageStart> start;
    bool top_page;
    // An empty site has two readings: with top_page true the top page itself is the starter, and
    // with top_page false nobody can tell who it was.
    std::string site;
    std::string referrer;
    ReferrerPolicy policy;
    std::string form_method;
  } cases[] = {
      {"a frame's link to where it said", Facts(Kind::Link, "https://s3.game.com/play"), false,
       FrameClick("https://s3.game.com/play"), false, "https://ads.com",
       "https://ads.com/banner?id=7", ReferrerPolicy::Origin, ""},
      {"a top form sent with GET: its fields replace the action's query",
       Facts(Kind::Form, "https://g.com/go?user=a#x"), false,
       TopForm("https://g.com/go?old=1", "GET"), true, "", kTopPage,
       ReferrerPolicy::NoReferrerWhenDowngrade, "GET"},
      {"a frame's click that went nowhere is not the next navigation's",
       Facts(Kind::Link, "https://s3.game.com/other"), false,
       FrameClick("https://s3.game.com/play"), false, kTopSite, kTopPage,
       ReferrerPolicy::NoReferrerWhenDowngrade, ""},
      {"a frame's redirect is never the top page's", redirect_in_frame, false,
       FrameClick("https://s3.game.com/"), false, "", "https://ads.com/banner?id=7",
       ReferrerPolicy::Origin, ""},
      {"the top page's own redirect", redirect_of_top, true, std::nullopt, true, "", kTopPage,
       ReferrerPolicy::NoReferrerWhenDowngrade, ""},
      {"the program's own load", program, true, std::nullopt, true, "", "",
       browser::kDefaultReferrerPolicy, ""},
      {"a link to the address the program asked for is still the page's", program_link, true,
       std::nullopt, false, "", kTopPage, ReferrerPolicy::NoReferrerWhenDowngrade, ""},
      {"a script without a report: the Referer's site", script_with_referer, false, std::nullopt,
       false, "https://ads.com", "", browser::kDefaultReferrerPolicy, ""},
      {"a script a click ran: the view's document is the referrer", clicked_script, false,
       std::nullopt, false, "https://ads.com", kTopPage, ReferrerPolicy::NoReferrerWhenDowngrade,
       ""},
      {"a reload on a page with no stranger is the top site's",
       Facts(Kind::Reload, "https://www.partner.com/login"), false, std::nullopt, false, kTopSite,
       "", browser::kDefaultReferrerPolicy, ""},
      {"a reload takes no Referer's word", reload_with_referer, false, std::nullopt, false,
       kTopSite, "", browser::kDefaultReferrerPolicy, ""},
      {"a history move on a page a stranger has been on: nobody can tell",
       Facts(Kind::BackForward, "https://www.partner.com/login"), true, std::nullopt, false, "", "",
       browser::kDefaultReferrerPolicy, ""},
      {"a form sent again names the view's document", Facts(Kind::FormAgain, "https://g.com/post"),
       true, std::nullopt, false, "", kTopPage, ReferrerPolicy::NoReferrerWhenDowngrade, ""},
  };
  for (const auto& c : cases) {
    // A report counts only if its address fits the navigation's. A GET form is matched without
    // query and fragment, so go?old=1 fits go?user=a#x. The click on /play does not fit /other, so
    // the answer is drawn from the page's state: no strangers, hence the top site, and an empty
    // form method.
    const browser::StartedBy started = OriginOf(c.facts, Page(c.strangers), c.start);
    const NavigationOrigin& origin = started.origin;
    EXPECT_EQ(origin.top_page, c.top_page) << c.what;
    EXPECT_EQ(origin.site, c.site) << c.what;
    EXPECT_EQ(origin.top_site, kTopSite) << c.what;
    EXPECT_EQ(origin.referrer, c.referrer) << c.what;
    EXPECT_EQ(origin.referrer_policy, c.policy) << c.what;
    EXPECT_EQ(started.form_method, c.form_method) << c.what;
  }
}

// The rows step down the order of precedence. An unknown value such as "bogus" counts as not
// given, so the search goes on to the header; a document other than the one in view cannot use
// that header and gets the default.
TEST(OriginOf, TheElementsPolicyComesBeforeTheDocumentsAndTheHeaderOnlyForTheViewsPage) {
  const struct {
    std::string element;
    std::string meta;
    std::string document;
    ReferrerPolicy policy;
  } cases[] = {
      {"no-referrer", "unsafe-url", kTopPage, ReferrerPolicy::NoReferrer},
      {"", "same-origin", kTopPage, ReferrerPolicy::SameOrigin},
      {"bogus", "", kTopPage, ReferrerPolicy::NoReferrerWhenDowngrade},
      {"", "", "https://ads.com/frame", browser::kDefaultReferrerPolicy},
  };
  for (const auto& c : cases) {
    // The address equals the navigation's, so the report is taken in each row and only the
    // policies and the document decide the result.
    PageStart start = TopForm("https://g.com/", "POST");
    start.element_policy = c.element;
    start.document_policy = c.meta;
    start.document = c.document;
    const NavigationOrigin origin =
        OriginOf(Facts(Kind::Form, "https://g.com/"), Page(), start).origin;
    EXPECT_EQ(origin.referrer_policy, c.policy) << c.element << "/" << c.meta << " " << c.document;
    EXPECT_EQ(origin.referrer, c.document);
    // The document a carried post names is trusted only as far as its site.
    const NavigationOrigin own = browser::OriginOfDocument(start, Page());
    // The report says top is true, but OriginOfDocument does not pass that on. It names the site
    // instead, where OriginOf leaves the site empty for a form of the top page.
    EXPECT_FALSE(own.top_page);
    EXPECT_EQ(own.site, kTopSite);
    EXPECT_EQ(own.referrer, c.document);
    EXPECT_EQ(own.referrer_policy, c.policy);
  }
}

TEST(IsStranger, AFrameOfAnotherSiteOrOfNoneIsAStranger) {
  EXPECT_FALSE(browser::IsStranger(kTopSite, kTopSite));
  EXPECT_TRUE(browser::IsStranger("https://ads.com", kTopSite));
  EXPECT_TRUE(browser::IsStranger("", kTopSite));
  // Two empty sites are equal as text but still strangers, so a plain comparison of the two would
  // not be enough.
  EXPECT_TRUE(browser::IsStranger("", ""));
}

}  // namespace
