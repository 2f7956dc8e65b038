/*
 * Hands the same context pointer to every browser it creates and keeps its own reference, so the
 * context outlives the individual Create calls.
 */
#include "browser/webkit/webkit_browser_factory.h"

#include "browser/webkit/webkit_browser.h"

namespace browser {

WebKitBrowserFactory::WebKitBrowserFactory(std::shared_ptr<WebContext> context)
    : context_(std::move(context)) {}

std::unique_ptr<EmbeddedBrowser> WebKitBrowserFactory::Create(fw::Control& parent,
                                                              std::string name) {
  return std::make_unique<WebKitBrowser>(parent, std::move(name), context_);
}

}  // namespace browser
