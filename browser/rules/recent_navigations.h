// The navigations a view let go lately, by address, with who started them: the engine tells
// which of them loads the top document only once its load starts, and then names no more than
// the address.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "browser/rules/navigation_origin.h"

namespace browser {

class RecentNavigations {
 public:
  // As many as a page can start between a navigation's decision and the start of its load.
  static constexpr std::size_t kKept = 32;

  struct Navigation {
    std::string url;
    NavigationOrigin origin;
    bool user_gesture = false;  // the engine marked it as the player's
  };

  void Decided(Navigation navigation);
  // The latest navigation to url, which is forgotten then; nullopt when none was decided.
  std::optional<Navigation> Take(const std::string& url);
  void Clear() { navigations_.clear(); }

 private:
  std::deque<Navigation> navigations_;
};

}  // namespace browser
