// What is wrong with a certificate, in words, for the traces.
#pragma once

#include <gio/gio.h>

#include <string>

namespace browser {

// "unknown authority, expired"; "unknown error" when no flag is set.
std::string CertificateErrors(GTlsCertificateFlags errors);

}  // namespace browser
