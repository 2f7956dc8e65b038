/*
 * Turns the engine's facts, the page's state and the last reported start into an origin that
 * CheckLaunch can judge. OriginOf first settles who started the navigation, then fills in the
 * referrer separately. Nothing is kept between calls, so the caller supplies current state each
 * time.
 */
#include "browser/rules/navigation_origin.h"

namespace browser {

namespace {

// The address without its query and fragment.
std::string WithoutQuery(const std::string& address) {
  return address.substr(0, address.find_first_of("?#"));
}

bool StartedByThePage(const NavigationFacts& facts) {
  switch (facts.kind) {
    case NavigationFacts::Kind::Link:
    case NavigationFacts::Kind::Form:
    case NavigationFacts::Kind::FormAgain:
      return true;
    case NavigationFacts::Kind::Other:
      // A script run by a click; the program's own loads carry no user gesture.
      return facts.user_gesture;
    default:
      return false;  // reloads and history moves
  }
}

// The element's own policy, else the document's meta, else its header (when the document is
// the view's own), else the default.
ReferrerPolicy PolicyOf(const PageStart& start, const PageState& page) {
  std::optional<ReferrerPolicy> policy = ParseReferrerPolicy(start.element_policy);
  if (!policy) policy = ParseReferrerPolicy(start.document_policy);
  // The header came with the view's own document, so a frame's document must not take its policy.
  if (!policy && start.document == page.document) {
    policy = ParseReferrerPolicy(page.header_policy);
  }
  return policy.value_or(kDefaultReferrerPolicy);
}

}  // namespace

StartedBy OriginOf(const NavigationFacts& facts, const PageState& page,
                   const std::optional<PageStart>& start) {
  StartedBy started;
  NavigationOrigin& origin = started.origin;
  origin.top_site = page.top_site;
  // Both sides lose their query: a start for "/s?a=1" matches a navigation to "/s?q=2".
  const bool matches = start && WithoutQuery(start->address) == WithoutQuery(facts.url);

  // Tested first, so a matching start cannot lend its trust to a redirect; a frame's redirect
  // keeps an empty site, which CheckLaunch refuses.
  if (facts.redirect) {
    origin.top_page = facts.fetch_destination == "document";
  } else if (facts.program_load && facts.kind == NavigationFacts::Kind::Other) {
    origin.top_page = true;
  } else if (matches) {
    origin.top_page = start->top;
    if (!start->top) origin.site = start->site;
  } else if ((facts.kind == NavigationFacts::Kind::Link ||
              facts.kind == NavigationFacts::Kind::Form ||
              facts.kind == NavigationFacts::Kind::Other) &&
             !facts.referer_site.empty()) {
    origin.site = facts.referer_site;
  } else if (!page.strangers) {
    // With no top site known, CheckLaunch's comparison of sites could never succeed, so top_page
    // carries the trust instead.
    origin.top_page = page.top_site.empty();
    origin.site = page.top_site;
  }

  if (StartedByThePage(facts)) {
    PageStart document;
    if (matches) {
      document = *start;
    } else {
      // Only the address is set, so PolicyOf falls through to the view's header policy.
      document.document = page.document;
    }
    origin.referrer = document.document;
    origin.referrer_policy = PolicyOf(document, page);
    if (matches) started.form_method = start->method;
  }
  return started;
}

NavigationOrigin OriginOfDocument(const PageStart& start, const PageState& page) {
  // Stays false even when start.top is set, so CheckLaunch has to compare the sites.
  return NavigationOrigin{.top_page = false,
                          .site = start.site,
                          .top_site = page.top_site,
                          .referrer = start.document,
                          .referrer_policy = PolicyOf(start, page)};
}

bool IsStranger(const std::string& site, const std::string& top_site) {
  // The empty test comes first because two empty sites would otherwise compare equal.
  return site.empty() || site != top_site;
}

}  // namespace browser
