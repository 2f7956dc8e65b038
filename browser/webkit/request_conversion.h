// Translation between the engine's navigation requests and the browser's NavigationRequest.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <utility>
#include <vector>

#include "browser/embedded_browser.h"
#include "glib/owned.h"

namespace browser {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// "Name: value\r\n" per header, in the order the engine holds them; "" without headers.
std::string HeaderLines(SoupMessageHeaders* headers);
// The headers of "Name: value" lines (separated by "\r\n" or "\n"); lines without a name and a
// colon are skipped, blanks around the value dropped.
HeaderList ParseHeaderLines(const std::string& lines);

// The before-navigate request of a navigation the engine is about to make: the address as the
// engine gives it, the method (GET when the engine names none), the headers and the target
// frame. The engine does not hand over request bodies: post_data stays empty.
NavigationRequest RequestFromAction(WebKitNavigationAction* action);

// A load request for the engine: the address and the headers, with the Referer (and for a post
// the Origin) that a request from origin.referrer carries, unless the headers name them. The
// engine's load API sets neither a method nor a body: the load is a GET, and method and post_data
// are not carried.
glib::GObjectPtr<WebKitURIRequest> ToUriRequest(const NavigationRequest& request);

}  // namespace browser
