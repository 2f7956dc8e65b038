// How many script dialogs (alert, confirm, prompt) a page load may show: a page that has shown
// kDialogs of them within kWindowMs gets no more until the next page load, so a page nagging in a
// loop cannot cover the window with dialogs. The refused ones are answered as cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace browser {

class DialogBudget {
 public:
  static constexpr std::size_t kDialogs = 3;
  static constexpr std::uint32_t kWindowMs = 10000;

  // A dialog asks to show at now (clock ticks, milliseconds): true when it is shown (and
  // counted), false when the page has spent its budget.
  bool Show(std::uint32_t now);
  // A new page load starts with a fresh budget.
  void NewPage();
  bool Spent() const { return spent_; }

 private:
  std::deque<std::uint32_t> shown_;  // the last kDialogs shown
  bool spent_ = false;
};

}  // namespace browser
