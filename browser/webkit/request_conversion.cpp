/*
 * Carries a navigation from the engine into a NavigationRequest and back into a request the engine
 * can load. Between the two the headers travel as plain text lines, written by HeaderLines and
 * read again by ParseHeaderLines. On the way back ToUriRequest adds the source headers that the
 * text does not name already.
 */
#include "browser/webkit/request_conversion.h"

#include <strings.h>

#include <algorithm>

#include "browser/rules/referrer_policy.h"
#include "browser/rules/trim.h"
#include "browser/webkit/page_watch/navigation_action.h"

namespace browser {

namespace {

void AppendHeaderLine(const char* name, const char* value, gpointer lines) {
  auto* text = static_cast<std::string*>(lines);
  text->append(name).append(": ").append(value).append("\r\n");
}

bool HasHeader(const HeaderList& headers, const char* name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    // Header names ignore case, so a "referer" in the list counts as "Referer".
    return strcasecmp(header.first.c_str(), name) == 0;
  });
}

// The Referer and, for a post, the Origin the engine sends when the page itself navigates:
// the launcher hands such a navigation on as a new request, which would go without them.
void AddSourceHeaders(const NavigationRequest& request, HeaderList& headers) {
  const std::string& referrer = request.origin.referrer;
  // Without a referrer there is no source to name, so a post gets no Origin either.
  if (referrer.empty()) return;
  const ReferrerPolicy policy = request.origin.referrer_policy;
  if (!HasHeader(headers, "Referer")) {
    const std::string referer = ReferrerFor(referrer, request.url, policy);
    // An empty answer means no header at all, not a header with an empty value.
    if (!referer.empty()) headers.emplace_back("Referer", referer);
  }
  // The method counts here although the load itself becomes a GET: it tells how the page meant to
  // send.
  if (strcasecmp(request.method.c_str(), "POST") == 0 && !HasHeader(headers, "Origin")) {
    const std::string origin = OriginFor(referrer, request.url, policy);
    if (!origin.empty()) headers.emplace_back("Origin", origin);
  }
}

}  // namespace

std::string HeaderLines(SoupMessageHeaders* headers) {
  std::string lines;
  if (headers) soup_message_headers_foreach(headers, AppendHeaderLine, &lines);
  return lines;
}

HeaderList ParseHeaderLines(const std::string& lines) {
  HeaderList headers;
  std::size_t start = 0;
  while (start < lines.size()) {
    // Splitting at "\n" alone serves both line endings; the "\r" of a "\r\n" is still on the line
    // when it reaches Trim. In "A: 1\r\nB:2" the first line ends at 5 and the second, having no
    // "\n", at the size of 9, which sets start to 10 and ends the loop.
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::string_view line = std::string_view(lines).substr(start, end - start);
    start = end + 1;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty()) continue;
    // Copies are stored because the views point into lines. Repeated names stay separate entries
    // in their order.
    headers.emplace_back(std::string(name), std::string(Trim(line.substr(colon + 1))));
  }
  return headers;
}

NavigationRequest RequestFromAction(WebKitNavigationAction* action) {
  NavigationRequest request;
  WebKitURIRequest* uri_request = webkit_navigation_action_get_request(action);
  request.url = ActionAddress(action);
  // A null method or frame name leaves the field as NavigationRequest sets it up. Nothing here
  // fills request.origin, so ToUriRequest adds no source headers unless the caller sets a
  // referrer.
  if (const char* method = webkit_uri_request_get_http_method(uri_request)) request.method = method;
  request.headers = HeaderLines(webkit_uri_request_get_http_headers(uri_request));
  if (const char* frame = webkit_navigation_action_get_frame_name(action)) {
    request.target_frame = frame;
  }
  return request;
}

glib::GObjectPtr<WebKitURIRequest> ToUriRequest(const NavigationRequest& request) {
  glib::GObjectPtr<WebKitURIRequest> uri_request =
      glib::Adopt(webkit_uri_request_new(request.url.c_str()));
  // Only HTTP requests have headers; "about:blank" and the like go without.
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uri_request.get())) {
    HeaderList lines = ParseHeaderLines(request.headers);
    // Runs after parsing, so that a Referer or Origin named in the text wins over the derived one.
    AddSourceHeaders(request, lines);
    for (const auto& [name, value] : lines) {
      // Appending instead of replacing keeps headers that occur more than once.
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
  }
  return uri_request;
}

}  // namespace browser
