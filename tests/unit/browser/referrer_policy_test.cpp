// The Referer and Origin of a navigation by the referrer-policy rules.
#include "browser/rules/referrer_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace browser {
namespace {

using P = ReferrerPolicy;

// Carries a port, a query and a fragment, so one source shows which parts each policy lets
// through. kLoginSent is the same address without the fragment.
constexpr const char* kLogin = "http://partner.test:8080/login.html?user=a#top";
constexpr const char* kLoginSent = "http://partner.test:8080/login.html?user=a";
constexpr const char* kPartnerOrigin = "http://partner.test:8080/";
constexpr const char* kGame = "http://game.test/play?server=3";
// The host is in capitals on purpose: it must still count as the same origin as kLogin, because
// host names ignore case.
constexpr const char* kSamePage = "http://PARTNER.test:8080/game";
constexpr const char* kSecureLogin = "https://partner.test/login";

TEST(ReferrerPolicy, RefererOfEachPolicy) {
  struct Case {
    const char* source;
    const char* target;
    ReferrerPolicy policy;
    // Empty means that no referrer is given. An origin on its own is written with a closing slash
    // here, unlike in the Origin test below.
    std::string referer;
  } cases[] = {
      // The default: full address within the origin, the origin across, nothing on a downgrade.
      {kLogin, kSamePage, P::StrictOriginWhenCrossOrigin, kLoginSent},
      {kLogin, kGame, P::StrictOriginWhenCrossOrigin, kPartnerOrigin},
      {kSecureLogin, kGame, P::StrictOriginWhenCrossOrigin, ""},
      {kSecureLogin, "https://game.test/", P::StrictOriginWhenCrossOrigin, "https://partner.test/"},
      {kLogin, kGame, P::NoReferrer, ""},
      {kLogin, kSamePage, P::NoReferrer, ""},
      {kLogin, kGame, P::UnsafeUrl, kLoginSent},
      {kSecureLogin, kGame, P::UnsafeUrl, kSecureLogin},
      {kLogin, kGame, P::NoReferrerWhenDowngrade, kLoginSent},
      {kSecureLogin, kGame, P::NoReferrerWhenDowngrade, ""},
      {kLogin, kGame, P::SameOrigin, ""},
      {kLogin, kSamePage, P::SameOrigin, kLoginSent},
      {kLogin, kSamePage, P::Origin, kPartnerOrigin},
      {kSecureLogin, kGame, P::Origin, "https://partner.test/"},
      {kSecureLogin, kGame, P::StrictOrigin, ""},
      {kLogin, kGame, P::StrictOrigin, kPartnerOrigin},
      {kLogin, kSamePage, P::OriginWhenCrossOrigin, kLoginSent},
      {kLogin, kGame, P::OriginWhenCrossOrigin, kPartnerOrigin},
      // Loopback counts as secure, so https to a loopback game is no downgrade.
      {kSecureLogin, "http://127.0.0.1:9000/g", P::StrictOriginWhenCrossOrigin,
       "https://partner.test/"},
      // A port that is the scheme's default is the same origin; another port is not.
      {"http://a.test:80/x", "http://a.test/y", P::SameOrigin, "http://a.test/x"},
      {"http://a.test:81/x", "http://a.test/y", P::SameOrigin, ""},
      // User names never leave; a bare host gets "/".
      {"http://user:pw@a.test/x#f", "http://b.test/", P::UnsafeUrl, "http://a.test/x"},
      {"http://a.test", "http://b.test/", P::UnsafeUrl, "http://a.test/"},
      {"http://a.test?q=1", "http://b.test/", P::UnsafeUrl, "http://a.test/?q=1"},
      {"http://[::1]:8/x", "http://[::1]:8/y", P::SameOrigin, "http://[::1]:8/x"},
      // Only web documents give a referrer, only web requests get one.
      {"about:blank", kGame, P::UnsafeUrl, ""},
      {"file:///home/p/login.html", kGame, P::UnsafeUrl, ""},
      {kLogin, "client://loadgame|http://game.test/", P::UnsafeUrl, ""},
      {"", kGame, P::UnsafeUrl, ""},
      {"http://", kGame, P::UnsafeUrl, ""},
  };
  for (const Case& c : cases) {
    // The policy name is part of the message because the same pair of addresses appears under
    // several policies.
    EXPECT_EQ(ReferrerFor(c.source, c.target, c.policy), c.referer)
        << c.source << " -> " << c.target << " under " << ReferrerPolicyName(c.policy);
  }
}

TEST(ReferrerPolicy, OriginOfAFormPost) {
  struct Case {
    const char* source;
    const char* target;
    ReferrerPolicy policy;
    std::string origin;
  } cases[] = {
      {kLogin, kGame, P::StrictOriginWhenCrossOrigin, "http://partner.test:8080"},
      {kSecureLogin, kGame, P::StrictOriginWhenCrossOrigin, "null"},
      {kSecureLogin, kGame, P::UnsafeUrl, "https://partner.test"},
      {kLogin, kGame, P::NoReferrer, "null"},
      {kLogin, kGame, P::SameOrigin, "null"},
      {kLogin, kSamePage, P::SameOrigin, "http://partner.test:8080"},
      {"about:blank", kGame, P::StrictOriginWhenCrossOrigin, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OriginFor(c.source, c.target, c.policy), c.origin)
        << c.source << " -> " << c.target << " under " << ReferrerPolicyName(c.policy);
  }
}

// Names are matched without regard to case or surrounding spaces, and the older words never,
// always and default map onto current policies. In "unsafe-url, something-new" the unknown last
// token does not undo the known one before it.
TEST(ReferrerPolicy, PolicyNamesAsHeadersAndPagesWriteThem) {
  struct Case {
    const char* text;
    // No value means that no known token was found, which a caller must keep apart from an
    // explicit NoReferrer.
    std::optional<ReferrerPolicy> policy;
  } cases[] = {
      {"no-referrer", P::NoReferrer},
      {"  Unsafe-URL ", P::UnsafeUrl},
      {"origin-when-cross-origin", P::OriginWhenCrossOrigin},
      {"strict-origin-when-cross-origin", P::StrictOriginWhenCrossOrigin},
      // The last known token wins; unknown ones are skipped.
      {"no-referrer, unsafe-url", P::UnsafeUrl},
      {"unsafe-url, something-new", P::UnsafeUrl},
      {"never", P::NoReferrer},
      {"always", P::UnsafeUrl},
      {"default", P::StrictOriginWhenCrossOrigin},
      {"", std::nullopt},
      {"something-new", std::nullopt},
      {",,", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReferrerPolicy(c.text), c.policy) << c.text;
  // Each listed policy must survive being written as a name and read back. The list is kept by
  // hand, so a new policy is covered only once it is added here.
  for (ReferrerPolicy policy :
       {P::NoReferrer, P::NoReferrerWhenDowngrade, P::SameOrigin, P::Origin, P::StrictOrigin,
        P::OriginWhenCrossOrigin, P::StrictOriginWhenCrossOrigin, P::UnsafeUrl}) {
    EXPECT_EQ(ParseReferrerPolicy(ReferrerPolicyName(policy)), policy);
  }
}

}  // namespace
}  // namespace browser
