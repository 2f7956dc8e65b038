#include "browser/fake/fake_browser.h"

#include <algorithm>
#include <stdexcept>

#include "framework/form.h"

namespace browser {

// The browsers a factory made and that still live; each browser takes itself out when it dies.
struct FakeBrowserRegistry {
  std::vector<FakeBrowser*> browsers;
};

namespace {

std::string Flag(bool value) {
  return value ? "1" : "0";
}

}  // namespace

FakeBrowser::FakeBrowser(fw::Control& parent, std::string name)
    : EmbeddedBrowser(parent, std::move(name), fw::ControlKind::Browser),
      form_name_(parent.OwnerForm().Name()) {}

FakeBrowser::~FakeBrowser() {
  if (auto registry = registry_.lock()) {
    auto& list = registry->browsers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void FakeBrowser::Navigate(const std::string& url) {
  calls_.push_back("Navigate(" + url + ")");
  NavigationRequest request;
  request.url = url;
  StartNavigation(std::move(request), true);
}

void FakeBrowser::Navigate(const NavigationRequest& request) {
  calls_.push_back("Navigate5(" + request.url + "," + request.method + "," + request.headers + ")");
  requests_.push_back(request);
  StartNavigation(request, true);
}

bool FakeBrowser::StartNavigation(NavigationRequest request, bool by_call) {
  // The handler may rewrite the request's text; the navigation keeps the address it was given.
  const std::string url = request.url;
  if (RaiseBeforeNavigate(request)) return true;
  pending_ = url;
  pending_by_call_ = by_call;
  busy_ = true;
  return false;
}

void FakeBrowser::Stop() {
  calls_.push_back("Stop");
  if (pending_by_call_ && pending_ == "about:blank") return;
  pending_.reset();
  busy_ = false;
}

void FakeBrowser::SetAutomationVisible(bool visible) {
  calls_.push_back("SetAutomationVisible(" + Flag(visible) + ")");
  automation_visible_ = visible;
}

void FakeBrowser::RunScript(const std::string& code) {
  calls_.push_back("RunScript(" + code + ")");
  if (has_document_) scripts_.push_back(code);
}

void FakeBrowser::SetOpensNewWindows(bool enabled) {
  calls_.push_back("SetOpensNewWindows(" + Flag(enabled) + ")");
  opens_new_windows_ = enabled;
}

void FakeBrowser::ShowNotice(const std::string& text) {
  calls_.push_back("ShowNotice(" + text + ")");
  notice_ = text;
}

std::vector<std::string> FakeBrowser::CallsOf(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls_) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

bool FakeBrowser::PageNavigates(NavigationRequest request) {
  return StartNavigation(std::move(request), false);
}

bool FakeBrowser::PageNavigates(const std::string& url) {
  NavigationRequest request;
  request.url = url;
  return PageNavigates(std::move(request));
}

void FakeBrowser::Complete(const std::string& url) {
  pending_.reset();
  busy_ = true;
  NavigateComplete(url);
  busy_ = false;
  DocumentComplete(url);
  DownloadComplete();
}

bool FakeBrowser::CompletePending() {
  if (!pending_) return false;
  const std::string url = *pending_;
  Complete(url);
  return true;
}

void FakeBrowser::NavigateComplete(const std::string& url) {
  location_ = url;
  notice_.clear();
  has_document_ = true;
  RaiseNavigateComplete(url);
}

void FakeBrowser::DocumentComplete(const std::string& url) {
  RaiseDocumentComplete(url);
}

void FakeBrowser::DownloadComplete() {
  RaiseDownloadComplete();
}

void FakeBrowser::TitleChange(const std::string& title) {
  title_ = title;
  RaiseTitleChange(title);
}

void FakeBrowser::PageEnds(PageEnd why) {
  pending_.reset();
  busy_ = false;
  RaisePageEnded(why);
}

void FakeBrowser::FullScreenChange(bool full_screen) {
  RaiseFullScreenChange(full_screen);
}

FakeBrowserFactory::FakeBrowserFactory() : registry_(std::make_shared<FakeBrowserRegistry>()) {}

FakeBrowserFactory::~FakeBrowserFactory() = default;

std::unique_ptr<EmbeddedBrowser> FakeBrowserFactory::Create(fw::Control& parent, std::string name) {
  auto browser = std::make_unique<FakeBrowser>(parent, std::move(name));
  browser->registry_ = registry_;
  registry_->browsers.push_back(browser.get());
  if (OnCreate) OnCreate(*browser);
  return browser;
}

std::vector<FakeBrowser*> FakeBrowserFactory::Browsers() const {
  return registry_->browsers;
}

FakeBrowser* FakeBrowserFactory::Find(const std::string& path) const {
  FakeBrowser* found = nullptr;
  for (FakeBrowser* browser : registry_->browsers) {
    const bool match =
        path == browser->Name() || path == browser->FormName() + "." + browser->Name();
    if (!match) continue;
    if (found) return nullptr;
    found = browser;
  }
  return found;
}

FakeBrowser& FakeBrowserFactory::Get(const std::string& path) const {
  FakeBrowser* browser = Find(path);
  if (!browser) throw std::out_of_range("no single fake browser named " + path);
  return *browser;
}

}  // namespace browser
