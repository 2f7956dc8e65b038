#include "browser/webkit/page_end/certificate_errors.h"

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
  for (const auto& error : kErrors) {
    if ((errors & error.flag) == 0) continue;
    if (!words.empty()) words += ", ";
    words += error.words;
  }
  return words.empty() ? "unknown error" : words;
}

}  // namespace browser
