#include "browser/webkit/page_end/certificate_probe.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <optional>
#include <string>

#include "glib/owned.h"
#include "gui_support.h"

namespace browser_test {
namespace {

// A self-signed certificate made out to 127.0.0.1, with its key: nobody trusts it.
constexpr const char* kSelfSigned = R"(
-----BEGIN CERTIFICATE-----
MIIBfzCCASWgAwIBAgIUYmfFiOS9H7pexBU6hVDqL3Kn1JMwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNjE5MDYyN1oYDzIxMjYxMTIy
MTkwNjI3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAT47oxDVeMValXnrZDQ21Fuuy4ruMNSUu01ctyFfyks1MwbjeTasnSs
MfmyyQLpPMntfg2/DQG3ChTojhJNbwW0o1MwUTAdBgNVHQ4EFgQUurHyviwWnO0A
DDX7V0uQRUvzx94wHwYDVR0jBBgwFoAUurHyviwWnO0ADDX7V0uQRUvzx94wDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiEAx9hu+6oQOD1y42LK64UU
NBkOHk/+VN62AbsCNsTlNvICIDcE0kvr128A2OgvD97CaVGxjrFVUe8elmJh59iz
wKDQ
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg2i36XQG8hGlgz/ik
tJg2jtO9jON8l1saShkUP6NJNgyhRANCAAT47oxDVeMValXnrZDQ21Fuuy4ruMNS
Uu01ctyFfyks1MwbjeTasnSsMfmyyQLpPMntfg2/DQG3ChTojhJNbwW0
-----END PRIVATE KEY-----
)";

// A loopback https site with the certificate above.
class UntrustedSite {
 public:
  UntrustedSite() {
    GError* error = nullptr;
    certificate_ = glib::Adopt(g_tls_certificate_new_from_pem(kSelfSigned, -1, &error));
    EXPECT_EQ(error, nullptr) << (error ? error->message : "");
    g_clear_error(&error);
    server_ = glib::Adopt(soup_server_new("tls-certificate", certificate_.get(), nullptr));
    soup_server_listen_local(server_.get(), 0, SOUP_SERVER_LISTEN_HTTPS, &error);
    EXPECT_EQ(error, nullptr) << (error ? error->message : "");
    g_clear_error(&error);
    GSList* uris = soup_server_get_uris(server_.get());
    if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/game"; }

 private:
  glib::GObjectPtr<GTlsCertificate> certificate_;
  glib::GObjectPtr<SoupServer> server_;
  int port_ = 0;
};

std::optional<GTlsCertificateFlags> Probe(browser::CertificateProbe& probe,
                                          const std::string& address) {
  std::optional<GTlsCertificateFlags> answer;
  probe.Start(address, [&answer](GTlsCertificateFlags errors) { answer = errors; });
  EXPECT_TRUE(RunUntil([&answer] { return answer.has_value(); }));
  return answer;
}

TEST(CertificateProbeTest, TellsWhatIsWrongWithTheSitesCertificate) {
  UntrustedSite site;
  browser::CertificateProbe probe;
  const std::optional<GTlsCertificateFlags> errors = Probe(probe, site.Url());
  ASSERT_TRUE(errors.has_value());
  EXPECT_NE(*errors & G_TLS_CERTIFICATE_UNKNOWN_CA, 0);
}

TEST(CertificateProbeTest, SiteThatCannotBeReachedHasNothingWrong) {
  // A port the site held a moment ago: nobody listens there any more.
  std::string address;
  {
    UntrustedSite site;
    address = site.Url();
  }
  browser::CertificateProbe probe;
  EXPECT_EQ(Probe(probe, address), static_cast<GTlsCertificateFlags>(0));
}

TEST(CertificateProbeTest, CancelledProbeNeverAnswers) {
  UntrustedSite site;
  bool answered = false;
  {
    browser::CertificateProbe probe;
    probe.Start(site.Url(), [&answered](GTlsCertificateFlags) { answered = true; });
  }
  // A second probe's answer comes after the first one's would have.
  browser::CertificateProbe second;
  EXPECT_TRUE(Probe(second, site.Url()).has_value());
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace browser_test
