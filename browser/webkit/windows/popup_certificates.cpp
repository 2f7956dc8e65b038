#include "browser/webkit/windows/popup_certificates.h"

#include "browser/webkit/page_end/certificate_errors.h"
#include "glib/trace_address.h"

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
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
      !g_str_has_prefix(address.c_str(), "https://")) {
    return FALSE;  // the engine's own error page
  }
  // The engine gives up on some handshakes without naming the certificate.
  auto* certificates = static_cast<PopupCertificates*>(self);
  certificates->probe_.Start(address, [certificates, address](GTlsCertificateFlags errors) {
    if (errors != 0) certificates->Refuse(address, errors);
  });
  return TRUE;
}

void PopupCertificates::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* certificates = static_cast<PopupCertificates*>(self);
  if (event == WEBKIT_LOAD_STARTED) certificates->probe_.Cancel();
  if (event == WEBKIT_LOAD_COMMITTED) certificates->notice_.Hide();
}

void PopupCertificates::Refuse(const std::string& address, GTlsCertificateFlags errors) {
  g_warning("the certificate of %s cannot be trusted (%s): page not loaded",
            glib::TraceAddress(address).c_str(), CertificateErrors(errors).c_str());
  notice_.Show(kCertificateNotice);
}

}  // namespace browser
