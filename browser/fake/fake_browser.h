// The scripted browser of the unit tests: records every call the code under test makes, keeps
// its state where the test can set it and raises the browser's events when the test says so.
//
// Calls() lists the calls in order, one text each:
//   "Navigate(<url>)"                      the one-argument form
//   "Navigate5(<url>,<method>,<headers>)"  the five-argument form (full request in Requests())
//   "Stop"
//   "RunScript(<code>)"                    recorded with or without a document; Scripts() holds
//                                          only those that ran (a document was there)
//   "SetAutomationVisible(0|1)"
//   "SetOpensNewWindows(0|1)"
//   "ShowNotice(<text>)"                   NoticeText() holds it until a page commits
//
// Navigation behaves as the system's browser control does:
//   - Navigate (either form) raises OnBeforeNavigate2 before it returns. Called inside a
//     before-navigate handler, the new event is nested: it reaches the handler while the outer
//     one is still running.
//   - A navigation the handler cancels is dropped: LocationURL, Busy and the pending navigation
//     stay as they were.
//   - A navigation that goes ahead becomes the pending one and makes the browser Busy; it
//     completes only when the test says so (CompletePending or Complete). Stop drops the
//     pending navigation and clears Busy, except a navigation to "about:blank" that Navigate
//     started: like the WebKit browser, Stop leaves that one to complete, so "Navigate
//     about:blank, then Stop" still ends on an empty page.
//   - RunScript runs only with a document (HasDocument), as the real control does.
//
// Events the test raises:
//   PageNavigates(request)  a navigation started by the page (a link, a form, a script):
//                           raises OnBeforeNavigate2 and returns the handler's cancel flag.
//   Complete(url)           a whole page load: navigate-complete (LocationURL = url, a document
//                           exists), then Busy clears and document-complete and download-complete
//                           follow.
//   CompletePending()       Complete() for the pending navigation, if there is one.
//   PageEnds(why)           the page's process is gone: the pending navigation and Busy end,
//                           then OnPageEnded.
//   NavigateComplete(url), DocumentComplete(url), DownloadComplete(), TitleChange(title):
//                           one event each, for orders Complete() does not give (a frame's
//                           document-complete while Busy, say).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/embedded_browser.h"

namespace browser {

struct FakeBrowserRegistry;

class FakeBrowser : public EmbeddedBrowser {
 public:
  FakeBrowser(fw::Control& parent, std::string name);
  ~FakeBrowser() override;

  void Navigate(const std::string& url) override;
  void Navigate(const NavigationRequest& request) override;
  void Stop() override;
  std::string LocationURL() const override { return location_; }
  bool Busy() const override { return busy_; }
  void SetAutomationVisible(bool visible) override;
  bool AutomationVisible() const override { return automation_visible_; }
  void RunScript(const std::string& code) override;
  std::string DocumentTitle() const override { return has_document_ ? title_ : std::string(); }
  bool HasDocument() const override { return has_document_; }
  void SetOpensNewWindows(bool enabled) override;
  bool OpensNewWindows() const { return opens_new_windows_; }
  void ShowNotice(const std::string& text) override;
  // The notice covering the page; empty when none does.
  const std::string& NoticeText() const { return notice_; }

  // The name of the form the browser lives on.
  const std::string& FormName() const { return form_name_; }

  // What the code under test did.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls that start with prefix, in order.
  std::vector<std::string> CallsOf(const std::string& prefix) const;
  void ClearCalls() { calls_.clear(); }
  // Every five-argument navigation, as it was passed.
  const std::vector<NavigationRequest>& Requests() const { return requests_; }
  // Scripts that ran in a document, in order.
  const std::vector<std::string>& Scripts() const { return scripts_; }
  // The navigation under way: started, not cancelled, not yet completed or stopped.
  const std::optional<std::string>& PendingURL() const { return pending_; }

  // State the test sets directly (no event is raised).
  void SetLocationURL(std::string url) { location_ = std::move(url); }
  void SetBusy(bool busy) { busy_ = busy; }
  void SetDocumentTitle(std::string title) { title_ = std::move(title); }
  void SetHasDocument(bool has_document) { has_document_ = has_document; }

  // Events.
  bool PageNavigates(NavigationRequest request);
  bool PageNavigates(const std::string& url);
  void Complete(const std::string& url);
  bool CompletePending();
  void NavigateComplete(const std::string& url);
  void DocumentComplete(const std::string& url);
  void DownloadComplete();
  void TitleChange(const std::string& title);
  void PageEnds(PageEnd why);
  void FullScreenChange(bool full_screen);

 private:
  friend class FakeBrowserFactory;

  // Raises before-navigate; unless cancelled the navigation becomes the pending one. Returns
  // cancel.
  bool StartNavigation(NavigationRequest request, bool by_call);

  std::string form_name_;
  std::weak_ptr<FakeBrowserRegistry> registry_;
  std::vector<std::string> calls_;
  std::vector<NavigationRequest> requests_;
  std::vector<std::string> scripts_;
  std::optional<std::string> pending_;
  bool pending_by_call_ = false;  // the pending navigation came from Navigate
  std::string location_;
  std::string title_;
  std::string notice_;
  bool busy_ = false;
  bool has_document_ = false;
  bool automation_visible_ = true;
  bool opens_new_windows_ = false;
};

// Makes FakeBrowsers and keeps track of the living ones, so a test can reach the browser a
// window made for itself.
class FakeBrowserFactory : public BrowserFactory {
 public:
  FakeBrowserFactory();
  ~FakeBrowserFactory() override;

  std::unique_ptr<EmbeddedBrowser> Create(fw::Control& parent, std::string name) override;

  // Runs on every browser right after it is made (to preset its state, say).
  std::function<void(FakeBrowser&)> OnCreate;

  // The living browsers, in the order they were made.
  std::vector<FakeBrowser*> Browsers() const;
  // A browser by "<form name>.<browser name>" ("Form2.WebBrowser1") or by its name alone;
  // nullptr when there is none, or when a name alone fits more than one.
  FakeBrowser* Find(const std::string& path) const;
  // As Find, but a missing or ambiguous browser throws std::out_of_range.
  FakeBrowser& Get(const std::string& path) const;

 private:
  std::shared_ptr<FakeBrowserRegistry> registry_;
};

}  // namespace browser
