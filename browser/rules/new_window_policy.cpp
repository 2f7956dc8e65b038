/*
 * Answers a request for a new window from its two arguments alone, so the caller must keep the
 * count of open windows.
 */
#include "browser/rules/new_window_policy.h"

namespace browser {

NewWindowAnswer DecideNewWindow(bool user_gesture, std::size_t open_windows) {
  if (!user_gesture) return NewWindowAnswer::NoUserGesture;
  // With 7 open the eighth is allowed; with 8 it is refused.
  if (open_windows >= kMaxPageWindows) return NewWindowAnswer::TooMany;
  return NewWindowAnswer::Open;
}

std::string_view RefusalReason(NewWindowAnswer answer) {
  switch (answer) {
    case NewWindowAnswer::NoUserGesture:
      return "not asked by a click or key of the player";
    case NewWindowAnswer::TooMany:
      return "too many windows open";
    case NewWindowAnswer::Open:
      break;
  }
  return "";
}

}  // namespace browser
