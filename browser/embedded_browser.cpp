/*
 * Carries page events from a browser implementation to the handlers its window has set. An unset
 * handler is skipped, since calling an empty std::function throws, and a set one runs inside
 * Guard. The two calls that return an answer start from false, so without a handler a navigation
 * goes ahead and an address is not the window's own.
 */
#include "browser/embedded_browser.h"

namespace browser {

bool EmbeddedBrowser::RaiseBeforeNavigate(NavigationRequest& request) {
  bool cancel = false;
  if (OnBeforeNavigate2) Guard([&] { OnBeforeNavigate2(*this, request, cancel); });
  return cancel;
}

void EmbeddedBrowser::RaiseNavigateComplete(const std::string& url) {
  if (OnNavigateComplete2) Guard([&] { OnNavigateComplete2(*this, url); });
}

void EmbeddedBrowser::RaiseDocumentComplete(const std::string& url) {
  if (OnDocumentComplete) Guard([&] { OnDocumentComplete(*this, url); });
}

void EmbeddedBrowser::RaiseDownloadComplete() {
  if (OnDownloadComplete) Guard([&] { OnDownloadComplete(*this); });
}

void EmbeddedBrowser::RaiseTitleChange(const std::string& title) {
  if (OnTitleChange) Guard([&] { OnTitleChange(*this, title); });
}

void EmbeddedBrowser::RaisePageEnded(PageEnd why) {
  if (OnPageEnded) Guard([&] { OnPageEnded(*this, why); });
}

void EmbeddedBrowser::RaiseFullScreenChange(bool full_screen) {
  if (OnFullScreenChange) Guard([&] { OnFullScreenChange(*this, full_screen); });
}

void EmbeddedBrowser::RaiseExternalAddress(const ExternalAddress& address) {
  if (OnExternalAddress) Guard([&] { OnExternalAddress(*this, address); });
}

void EmbeddedBrowser::RaiseDesktopAddress(const std::string& url) {
  if (OnDesktopAddress) Guard([&] { OnDesktopAddress(*this, url); });
}

bool EmbeddedBrowser::AskIsOwnAddress(const std::string& url) {
  bool own = false;
  // own is assigned once the handler has returned, so a throw leaves it false. In
  // RaiseBeforeNavigate the handler writes cancel directly, and a true set before a throw stays.
  if (IsOwnAddress) Guard([&] { own = IsOwnAddress(*this, url); });
  return own;
}

}  // namespace browser
