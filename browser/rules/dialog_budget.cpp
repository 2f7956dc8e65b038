#include "browser/rules/dialog_budget.h"

namespace browser {

bool DialogBudget::Show(std::uint32_t now) {
  if (spent_) return false;
  shown_.push_back(now);
  if (shown_.size() > kDialogs) shown_.pop_front();
  // Clock ticks wrap; the difference of two does not.
  if (shown_.size() == kDialogs && now - shown_.front() < kWindowMs) spent_ = true;
  return true;
}

void DialogBudget::NewPage() {
  shown_.clear();
  spent_ = false;
}

}  // namespace browser
