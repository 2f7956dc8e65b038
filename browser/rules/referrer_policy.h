// The Referer and Origin a browser sends with a navigation, by the referrer-policy rules: what
// the game request carries when the launcher hands a page's navigation over to the game window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace browser {

enum class ReferrerPolicy {
  NoReferrer,
  NoReferrerWhenDowngrade,
  SameOrigin,
  Origin,
  StrictOrigin,
  OriginWhenCrossOrigin,
  StrictOriginWhenCrossOrigin,  // what browsers use when the page sets none
  UnsafeUrl,
};

inline constexpr ReferrerPolicy kDefaultReferrerPolicy =
    ReferrerPolicy::StrictOriginWhenCrossOrigin;

// The policy a Referrer-Policy header, a <meta name="referrer"> content or a referrerpolicy
// attribute names: tokens separated by commas, the last one known wins (letter case ignored;
// the old meta words "never", "default", "always" and "origin-when-crossorigin" included).
// nullopt when no token is known, so the policy of the next level down applies.
std::optional<ReferrerPolicy> ParseReferrerPolicy(std::string_view text);

// The policy's own name, as ParseReferrerPolicy reads it back.
std::string ReferrerPolicyName(ReferrerPolicy policy);

// The Referer header of a request for target made from the document at source; "" for none
// (no http(s) source or target, or the policy withholds it). Fragments and user names are
// never sent; an origin alone is sent as "scheme://host[:port]/".
std::string ReferrerFor(std::string_view source, std::string_view target, ReferrerPolicy policy);

// The Origin header of a form post to target from the document at source: the source's origin,
// "null" where the policy hides it; "" when the source has no http(s) origin.
std::string OriginFor(std::string_view source, std::string_view target, ReferrerPolicy policy);

}  // namespace browser
