// What is wrong with a certificate, in words, for the traces; and the two rules every window
// shares about refused certificates.
#pragma once

#include <gio/gio.h>

#include <string>

namespace browser {

// "unknown authority, expired"; "unknown error" when no flag is set.
std::string CertificateErrors(GTlsCertificateFlags errors);

// Whether a failed load may hide a refused certificate: an https load the engine cancelled on
// its own (it does so now and then without naming the certificate), so the site is to be asked
// for its certificate (CertificateProbe).
bool MayHideRefusedCertificate(const std::string& address, const GError* error);

// The trace of a page not loaded for its site's certificate.
void TraceRefusedCertificate(const std::string& address, GTlsCertificateFlags errors);

}  // namespace browser
