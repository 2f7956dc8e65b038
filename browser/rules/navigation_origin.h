// Where a navigation comes from: who started it (the top page, the program, or a document of
// which site) and the document whose address goes with it as the referrer, decided once from
// what the engine and the page reporter tell of it.
#pragma once

#include <optional>
#include <string>

#include "browser/rules/referrer_policy.h"

namespace browser {

// Where a navigation comes from, for the checks that trust only the top page and frames of its
// own site, and for the Referer and Origin a request handed on carries.
//   top_page: the top document started it, or the program did (Navigate), or it is a redirect
//     of the top page's own load.
//   site: otherwise the site (scheme and registrable domain, or the host where there is none)
//     of the document that started it, empty when the browser cannot tell.
//   top_site: the site of the top document.
//   referrer: the address of the document that held the link or form of a navigation the page
//     started (empty for the program's own loads, reloads and history moves), and
//   referrer_policy: the policy in force for it (the element's, else the document's, else its
//     header's, else the default).
struct NavigationOrigin {
  bool top_page = false;
  std::string site;
  std::string top_site;
  std::string referrer;
  ReferrerPolicy referrer_policy = kDefaultReferrerPolicy;
};

// A link click or form submission a document reported just before the engine asks about the
// navigation it starts.
struct PageStart {
  bool top = false;             // the document is the top one
  std::string site;             // the site of the document's origin
  std::string document;         // the document's address
  std::string address;          // where the link or form goes
  std::string element_policy;   // the link's or form's referrerpolicy (or rel="noreferrer")
  std::string document_policy;  // the document's <meta name="referrer">
  std::string method;           // "GET" or "POST" for a form, "" for a link
};

// What the engine tells of the navigation it asks about.
struct NavigationFacts {
  enum class Kind { Link, Form, FormAgain, BackForward, Reload, Other };
  Kind kind = Kind::Other;
  std::string url;
  bool redirect = false;
  bool user_gesture = false;
  // The request's Sec-Fetch-Dest header: "document" for the top page's own load, "iframe" for
  // a frame's (the engine sets it and no page can).
  std::string fetch_destination;
  // The site of the Referer the engine gave the request; empty without one.
  std::string referer_site;
  // The program asked for this very address with Navigate and it has not started yet.
  bool program_load = false;
};

// What is known of the page the navigation leaves.
struct PageState {
  std::string top_site;
  // A document of another site, or of none (a sandboxed frame), has been on the page since the
  // top document committed.
  bool strangers = false;
  // The view's own address, and the policy of its Referrer-Policy header.
  std::string document;
  std::string header_policy;
};

struct StartedBy {
  NavigationOrigin origin;
  // The method of a submitted form, which the engine does not name; empty for others.
  std::string form_method;
};

// Who started the navigation. The last reported start belongs to it when it goes where the
// start said (a form sent with GET replaces the query of its action); otherwise it belongs to a
// click or a form that went nowhere, and is dropped. In order:
//   - a redirect is the top page's only when it loads the top document (Sec-Fetch-Dest): a
//     frame's redirect was chosen by the server of whatever the frame loaded;
//   - the program's own load is the top page's;
//   - a matching start names its document: the top one, or a frame of its site;
//   - a link, a form or a script without a matching start: the site of the Referer;
//   - otherwise (reloads, history moves, navigations without a Referer) the top page's site,
//     while no document of another site or of none has been on the page.
// The referrer is the matching start's document for a navigation the page started (a link, a
// form, a script run by a click), else the view's own document; none for the others.
StartedBy OriginOf(const NavigationFacts& facts, const PageState& page,
                   const std::optional<PageStart>& start);

// The origin of a navigation a document started that is known to be its own (a form post the
// engine carries): the document's site, and never the top page as such, so the checks trust it
// as far as they trust that site.
NavigationOrigin OriginOfDocument(const PageStart& start, const PageState& page);

// Whether a document that starts in a frame makes the page one with a stranger on it: of
// another site than the top document, or of none.
bool IsStranger(const std::string& site, const std::string& top_site);

}  // namespace browser
