#include "tests/display/browser_webkit/browser_fixture.h"

#include <algorithm>

namespace browser_test {

using browser::EmbeddedBrowser;
using browser::NavigationRequest;

BrowserFixture::BrowserFixture()
    : context(std::make_shared<browser::WebContext>((data_.Path() / "data").string(),
                                                    (data_.Path() / "cache").string())),
      factory(context) {
  form.SetBounds(0, 0, 800, 600);
  panel.SetBounds(0, 0, 800, 600);
  form.Show();
  Recreate();
}

BrowserFixture::~BrowserFixture() {
  DestroyBrowser();
  host.ProcessPending();
}

void BrowserFixture::Recreate() {
  made_ = factory.Create(panel, "WebBrowser1");
  browser_ = static_cast<browser::WebKitBrowser*>(made_.get());
  browser_->SetBounds(0, 0, 800, 600);
  Watch(*browser_);
  host.ProcessPending();
}

void BrowserFixture::Watch(EmbeddedBrowser& watched) {
  watched.OnBeforeNavigate2 = [this](EmbeddedBrowser& sender, NavigationRequest& request,
                                     bool& cancel) {
    before.push_back(request);
    if (cancel_if) cancel = cancel_if(request);
    if (on_before) on_before(sender, request);
  };
  watched.OnNavigateComplete2 = [this](EmbeddedBrowser& sender, const std::string& url) {
    events.push_back("navigate(" + url + ") location=" + sender.LocationURL() +
                     " document=" + std::to_string(sender.HasDocument()));
  };
  watched.OnDocumentComplete = [this](EmbeddedBrowser& sender, const std::string& url) {
    events.push_back("document(" + url + ") busy=" + std::to_string(sender.Busy()) +
                     " location=" + sender.LocationURL() + " title=" + sender.DocumentTitle());
  };
  watched.OnDownloadComplete = [this](EmbeddedBrowser&) { events.push_back("download"); };
  watched.OnTitleChange = [this](EmbeddedBrowser&, const std::string& title) {
    events.push_back("title(" + title + ")");
  };
}

void BrowserFixture::Load(const std::string& url) {
  const int documents = Count("document(" + url + ")");
  Browser().Navigate(url);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + url + ")") > documents; }))
      << "no document-complete for " << url;
}

std::string BrowserFixture::LinkPage(const std::string& href, bool new_window) {
  return "<html><head><title>links</title><style>a{position:fixed;left:0;top:0;right:0;"
         "bottom:0;display:block}</style></head><body><a href=\"" +
         href + "\"" + (new_window ? " target=\"_blank\"" : "") + ">go</a></body></html>";
}

bool BrowserFixture::WaitNavigateComplete(const std::string& url) {
  return RunUntil([&] { return Count("navigate(" + url + ")") > 0; });
}

bool BrowserFixture::WaitTitle(const std::string& title) {
  return RunUntil([&] { return Count("title(" + title + ")") > 0; });
}

int BrowserFixture::Count(const std::string& event_prefix) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.starts_with(event_prefix);
  }));
}

}  // namespace browser_test
