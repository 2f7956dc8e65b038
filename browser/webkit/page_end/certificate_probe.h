// Asks a site for its certificate on a connection of its own and tells what is wrong with it.
// The engine reports some certificates it refuses only as a cancelled load (the handshake it
// gave up on), without naming the certificate: the probe finds out whether that was the cause.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

#include "glib/owned.h"

namespace browser {

class CertificateProbe {
 public:
  // What the site's certificate is refused for; none when the handshake succeeded or the
  // site could not be reached at all.
  using Answer = std::function<void(GTlsCertificateFlags errors)>;

  CertificateProbe() = default;
  ~CertificateProbe();
  CertificateProbe(const CertificateProbe&) = delete;
  CertificateProbe& operator=(const CertificateProbe&) = delete;

  // Connects to the https address's host; answer is called once, unless the probe is cancelled
  // or started again first.
  void Start(const std::string& address, Answer answer);
  void Cancel();

 private:
  glib::GObjectPtr<GCancellable> cancellable_;
};

}  // namespace browser
