/*
 * Turns the flags GIO raises against a certificate into words, puts them in the trace of a page
 * not loaded, and recognises the cancelled https loads behind which such a refusal may lie.
 */
#include "browser/webkit/page_end/certificate_errors.h"

#include "glib/trace_address.h"

namespace browser {

std::string CertificateErrors(GTlsCertificateFlags errors) {
  static constexpr struct {
    GTlsCertificateFlags flag;
    const char* words;
  } kErrors[] = {
      {G_TLS_CERTIFICATE_UNKNOWN_CA, "unknown authority"},
      {G_TLS_CERTIFICATE_BAD_IDENTITY, "made out to another host"},
      {G_TLS_CERTIFICATE_NOT_ACTIVATED, "not valid yet"},
      {G_TLS_CERTIFICATE_EXPIRED, "expired"},
      {G_TLS_CERTIFICATE_REVOKED, "revoked"},
      {G_TLS_CERTIFICATE_INSECURE, "insecure algorithm"},
      {G_TLS_CERTIFICATE_GENERIC_ERROR, "unusable"},
  };
  std::string words;
  // The words follow the table's order: REVOKED with BAD_IDENTITY gives "made out to another host,
  // revoked".
  for (const auto& error : kErrors) {
    if ((errors & error.flag) == 0) continue;
    if (!words.empty()) words += ", ";
    words += error.words;
  }
  // A set flag that the table lacks ends up here too.
  return words.empty() ? "unknown error" : words;
}

bool MayHideRefusedCertificate(const std::string& address, const GError* error) {
  // A null error matches nothing, so it gives false.
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) &&
         g_str_has_prefix(address.c_str(), "https://");
}

void TraceRefusedCertificate(const std::string& address, GTlsCertificateFlags errors) {
  g_warning("the certificate of %s cannot be trusted (%s): page not loaded",
            glib::TraceAddress(address).c_str(), CertificateErrors(errors).c_str());
}

}  // namespace browser
