#include "browser/webkit/page_watch/site_of.h"

#include <libsoup/soup.h>

#include "glib/owned.h"

namespace browser {

std::string SiteOf(std::string_view address) {
  const std::string text(address);
  GUri* raw_uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (raw_uri == nullptr) return {};
  const glib::Owned<GUri, g_uri_unref> uri(raw_uri);
  const char* host = g_uri_get_host(uri.get());
  if (host == nullptr || *host == '\0') return {};
  const glib::GCharPtr lower_host(g_ascii_strdown(host, -1));
  const glib::GCharPtr lower_scheme(g_ascii_strdown(g_uri_get_scheme(uri.get()), -1));
  std::string site = std::string(lower_scheme.get()) + "://";
  if (g_hostname_is_ip_address(lower_host.get())) {
    // g_uri_get_host gives an IPv6 address without its brackets.
    const bool ipv6 = std::string_view(lower_host.get()).find(':') != std::string_view::npos;
    return site + (ipv6 ? "[" : "") + lower_host.get() + (ipv6 ? "]" : "");
  }
  // localhost, single names and hosts that are a public suffix themselves have no registrable
  // domain: the host is the site.
  const char* base = soup_tld_get_base_domain(lower_host.get(), nullptr);
  return site + (base != nullptr ? base : lower_host.get());
}

}  // namespace browser
