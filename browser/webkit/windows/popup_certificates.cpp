/*
 * Two ways lead to Refuse: the engine's TLS signal, which brings the error flags along, and an
 * ordinary load failure that may hide a refused certificate, for which probe_ has to find the
 * flags. A starting load ends an open question, and a committed one takes the notice down.
 */
#include "browser/webkit/windows/popup_certificates.h"

#include "browser/webkit/page_end/certificate_errors.h"

namespace browser {

PopupCertificates::PopupCertificates(WebKitWebView* view, GtkOverlay* overlay)
    : notice_(overlay),
      refused_(view, "load-failed-with-tls-errors", G_CALLBACK(OnRefused), this),
      failed_(view, "load-failed", G_CALLBACK(OnFailed), this),
      load_(view, "load-changed", G_CALLBACK(OnLoadChanged), this) {}

gboolean PopupCertificates::OnRefused(WebKitWebView*, char* uri, GTlsCertificate*,
                                      GTlsCertificateFlags errors, gpointer self) {
  static_cast<PopupCertificates*>(self)->Refuse(uri ? uri : "", errors);
  return TRUE;  // no engine error page: the notice says it
}

gboolean PopupCertificates::OnFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                                     gpointer self) {
  const std::string address = uri ? uri : "";
  if (!MayHideRefusedCertificate(address, error)) return FALSE;  // the failure's own road
  auto* certificates = static_cast<PopupCertificates*>(self);
  // The address is captured by value because uri belongs to the signal emission. Flags of 0 mean
  // the probe found nothing wrong with the certificate, and then no notice is shown.
  certificates->probe_.Start(address, [certificates, address](GTlsCertificateFlags errors) {
    if (errors != 0) certificates->Refuse(address, errors);
  });
  return TRUE;
}

void PopupCertificates::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* certificates = static_cast<PopupCertificates*>(self);
  // Without this, a late answer about the previous address could lay its notice over the new load.
  if (event == WEBKIT_LOAD_STARTED) certificates->probe_.Cancel();
  if (event == WEBKIT_LOAD_COMMITTED) certificates->notice_.Hide();
}

void PopupCertificates::Refuse(const std::string& address, GTlsCertificateFlags errors) {
  TraceRefusedCertificate(address, errors);
  notice_.Show(kCertificateNotice);
}

}  // namespace browser
