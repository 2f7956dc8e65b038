#include "browser/rules/launch_source.h"

#include "browser/rules/address_scheme.h"

namespace browser {

LaunchVerdict CheckLaunch(const NavigationOrigin& origin, const std::string& game_address) {
  // A document of no site (file:, a sandboxed frame) is of the same site as nothing.
  const bool same_site = !origin.site.empty() && origin.site == origin.top_site;
  if (!origin.top_page && !same_site) return LaunchVerdict::NotFromTheTopSite;
  if (!IsAbsoluteWebAddress(game_address)) return LaunchVerdict::NotAWebGame;
  return LaunchVerdict::HandOver;
}

const char* RefusalText(LaunchVerdict verdict) {
  switch (verdict) {
    case LaunchVerdict::NotFromTheTopSite:
      return "launch address refused: it comes neither from the top page nor from a frame of "
             "its site";
    case LaunchVerdict::NotAWebGame:
      return "launch address refused: its game address is not an absolute http or https address";
    case LaunchVerdict::HandOver:
      break;
  }
  return "";
}

}  // namespace browser
