// A page window's answer to a site whose certificate cannot be trusted, as the program's two
// main windows answer it: the page is not loaded, the window lays the notice
// kCertificateNotice over it until the next page commits, and the trace names the site and what
// is wrong with its certificate. A load the engine cancels on its own is asked about with a
// CertificateProbe, as the main windows do.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "browser/webkit/page_end/certificate_probe.h"
#include "browser/webkit/page_end/page_notice.h"
#include "glib/signal_connection.h"

namespace browser {

inline constexpr const char* kCertificateNotice = "该网站的安全证书不受信任，无法安全连接。";

class PopupCertificates {
 public:
  // Watches view's loads; the notice goes into overlay, over the view.
  PopupCertificates(WebKitWebView* view, GtkOverlay* overlay);
  PopupCertificates(const PopupCertificates&) = delete;
  PopupCertificates& operator=(const PopupCertificates&) = delete;

  bool NoticeShown() const { return notice_.Shown(); }

 private:
  static gboolean OnRefused(WebKitWebView* view, char* uri, GTlsCertificate* certificate,
                            GTlsCertificateFlags errors, gpointer self);
  static gboolean OnFailed(WebKitWebView* view, WebKitLoadEvent event, char* uri, GError* error,
                           gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  void Refuse(const std::string& address, GTlsCertificateFlags errors);

  PageNotice notice_;
  CertificateProbe probe_;
  glib::SignalConnection refused_;
  glib::SignalConnection failed_;
  glib::SignalConnection load_;
};

}  // namespace browser
