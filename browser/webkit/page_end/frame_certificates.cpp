/*
 * Hooks each resource the view starts to load and writes a trace when one is refused for its
 * certificate. The view travels along as the handler's data, so the trace can name the page as
 * well as the resource.
 */
#include "browser/webkit/page_end/frame_certificates.h"

#include "browser/webkit/page_end/certificate_errors.h"
#include "glib/trace_address.h"

namespace browser {

FrameCertificates::FrameCertificates(WebKitWebView* view)
    : started_(view, "resource-load-started", G_CALLBACK(OnResource), this) {}

void FrameCertificates::OnResource(WebKitWebView* view, WebKitWebResource* resource,
                                   WebKitURIRequest*, gpointer) {
  // Tied to the view: a resource outliving it calls nothing.
  g_signal_connect_object(resource, "failed-with-tls-errors", G_CALLBACK(OnRefused), view,
                          GConnectFlags(0));
}

void FrameCertificates::OnRefused(WebKitWebResource* resource, GTlsCertificate*,
                                  GTlsCertificateFlags errors, gpointer view_pointer) {
  auto* view = WEBKIT_WEB_VIEW(view_pointer);
  // Without this a refusal of the page's own document would be traced here as one of its
  // resources.
  if (resource == webkit_web_view_get_main_resource(view)) return;  // the window answers it
  // Either address may be null; the trace then gets an empty one.
  const char* address = webkit_web_resource_get_uri(resource);
  const char* page = webkit_web_view_get_uri(view);
  g_message("the certificate of %s cannot be trusted (%s): not loaded in %s",
            glib::TraceAddress(address ? address : "").c_str(), CertificateErrors(errors).c_str(),
            glib::TraceAddress(page ? page : "").c_str());
}

}  // namespace browser
