// Makes the program's WebKit browsers; all of them share one web context (one cache, one
// cookie jar).
#pragma once

#include <memory>
#include <string>

#include "browser/embedded_browser.h"
#include "browser/webkit/web_context.h"

namespace browser {

class WebKitBrowserFactory : public BrowserFactory {
 public:
  explicit WebKitBrowserFactory(std::shared_ptr<WebContext> context);
  std::unique_ptr<EmbeddedBrowser> Create(fw::Control& parent, std::string name) override;
  const std::shared_ptr<WebContext>& Context() const { return context_; }

 private:
  std::shared_ptr<WebContext> context_;
};

}  // namespace browser
