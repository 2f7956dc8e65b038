/*
 * Keeps a short queue of decided navigations, oldest first, from which Take removes one match at a
 * time.
 */
#include "browser/rules/recent_navigations.h"

#include <algorithm>
#include <iterator>

namespace browser {

void RecentNavigations::Decided(Navigation navigation) {
  navigations_.push_back(std::move(navigation));
  if (navigations_.size() > kKept) navigations_.pop_front();
}

std::optional<RecentNavigations::Navigation> RecentNavigations::Take(const std::string& url) {
  const auto latest =
      std::find_if(navigations_.rbegin(), navigations_.rend(),
                   [&](const Navigation& navigation) { return navigation.url == url; });
  if (latest == navigations_.rend()) return std::nullopt;
  Navigation taken = std::move(*latest);
  // A reverse iterator's base() points one element further on, so stepping once first makes it
  // name the match itself.
  navigations_.erase(std::next(latest).base());
  return taken;
}

}  // namespace browser
