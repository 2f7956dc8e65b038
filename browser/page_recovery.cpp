#include "browser/page_recovery.h"

#include "browser/rules/address_scheme.h"

namespace browser {

void PageRecovery::PageEnded(const std::string& notice) {
  lost_ = true;
  browser_.ShowNotice(notice);
}

bool PageRecovery::Reload() {
  if (!lost_) return false;
  const std::string address = browser_.LocationURL();
  if (NamesNoPage(address)) return false;
  browser_.Navigate(address);
  return true;
}

bool PageRecovery::ReloadOnShow(std::uint32_t now) {
  // The clock wraps at 2^32: the difference of two ticks is still the time between them.
  if (!lost_ || (auto_reloaded_ && now - last_auto_reload_ < kAutoReloadPauseMs)) return false;
  if (!Reload()) return false;
  auto_reloaded_ = true;
  last_auto_reload_ = now;
  return true;
}

}  // namespace browser
