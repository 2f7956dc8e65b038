// Traces what a page's frames and other resources could not load because their site's
// certificate cannot be trusted (the engine refuses them without a word; the page's own
// address is answered by its window). Each refusal is traced.
#pragma once

#include <webkit2/webkit2.h>

#include "glib/signal_connection.h"

namespace browser {

class FrameCertificates {
 public:
  explicit FrameCertificates(WebKitWebView* view);
  FrameCertificates(const FrameCertificates&) = delete;
  FrameCertificates& operator=(const FrameCertificates&) = delete;

 private:
  static void OnResource(WebKitWebView* view, WebKitWebResource* resource,
                         WebKitURIRequest* request, gpointer self);
  static void OnRefused(WebKitWebResource* resource, GTlsCertificate* certificate,
                        GTlsCertificateFlags errors, gpointer view);

  glib::SignalConnection started_;
};

}  // namespace browser
