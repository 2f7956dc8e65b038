#include "browser/webkit/page_watch/site_of.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SiteOf, RegistrableDomainOrTheHostWhereThereIsNone) {
  const struct {
    const char* address;
    const char* site;
  } cases[] = {
      // Subdomains of one registrable domain are one site, by the public suffix list.
      {"https://login.partner.com.cn:8443/a?x=1", "https://partner.com.cn"},
      {"https://pay.partner.com.cn/", "https://partner.com.cn"},
      {"https://ads.example.co.uk/slot", "https://example.co.uk"},
      {"HTTPS://Login.Partner.COM/", "https://partner.com"},
      // The scheme is part of the site.
      {"http://partner.com/", "http://partner.com"},
      // Addresses without a registrable domain: the host alone, whatever the port.
      {"http://127.0.0.1:8080/login", "http://127.0.0.1"},
      {"http://127.0.0.2/", "http://127.0.0.2"},
      {"http://[::1]:99/", "http://[::1]"},
      {"http://localhost:4000/x", "http://localhost"},
      {"http://intranet/", "http://intranet"},
      // Documents of no site.
      {"file:///home/player/page.html", ""},
      {"data:text/html,<p>x</p>", ""},
      {"about:blank", ""},
      {"null", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::SiteOf(c.address), c.site) << c.address;
  }
}

}  // namespace
