// The wait behind the empty page. A browser sent to "about:blank" shows that page before the
// next one: the system's control loads it at once, and what the program writes into it (the
// launcher's placeholder) must not cancel the next page. So a navigation asked for while the
// empty page is on its way waits for it, and starts:
//   - drawn by the processor: as soon as the empty page has committed and the navigate-complete
//     handlers have written into it (the page goes on being drawn until the next one commits);
//   - drawn by the graphics hardware: once the empty page has finished and its document-complete
//     handlers have run, and then only after it has been drawn (the engine stops drawing a page
//     as soon as the next navigation starts);
//   - at once when the empty page's navigation is cancelled or fails, or its process ends.
// Stop drops the waiting navigation and leaves alone the empty page Navigate asked for until it
// has committed, so "Navigate about:blank, then Stop" ends on an empty page.
// Display-free: the browsers tell it what happened and do what it answers.
#pragma once

#include <optional>
#include <string>

#include "browser/embedded_browser.h"

namespace browser {

class BlankPageWait {
 public:
  enum class State {
    Idle,           // no empty page on its way: navigations start at once
    Requested,      // Navigate asked for the empty page and it has not committed yet
    Committed,      // the empty page has committed and not finished yet
    Drawing,        // it has finished; the waiting navigation starts once it has been drawn
    FinishPending,  // drawn by the processor, the waiting navigation started when the empty
                    // page committed: the next finish still belongs to the empty page
  };

  // Whether the view is drawn by the graphics hardware (the default) or by the processor.
  void SetDrawnByHardware(bool hardware) { hardware_ = hardware; }

  State StateForTests() const { return state_; }
  bool AwaitingDraw() const { return state_ == State::Drawing; }
  // The address of the navigation that waits, if any.
  std::optional<std::string> WaitingUrl() const;

  // Navigate was called: true when the navigation starts now, false when it waits (a later one
  // takes its place).
  [[nodiscard]] bool Navigate(const NavigationRequest& request);
  // Stop was called: the waiting navigation is dropped. True when the loading under way may be
  // stopped, false while the empty page Navigate asked for has not committed.
  [[nodiscard]] bool Stop();

  // Each of the following returns the navigation that starts now, if any.

  // A page committed (before its navigate-complete is raised).
  void Committed(bool blank);
  // After the navigate-complete of a committed page.
  [[nodiscard]] std::optional<NavigationRequest> AfterCommit(bool blank);
  // A page finished loading: true when the finish is the empty page's (the browser then raises
  // the empty page's document-complete, whatever address the view reports by now).
  [[nodiscard]] bool Finished(bool blank);
  // After the empty page's document-complete: a navigation that waits starts now, or, drawn by
  // the graphics hardware, once the page has been drawn (AwaitingDraw()).
  [[nodiscard]] std::optional<NavigationRequest> AfterBlankComplete();
  // The empty page has been drawn, or the wait for that has run out.
  [[nodiscard]] std::optional<NavigationRequest> Drawn();
  // A navigation to the empty page was cancelled, or a load failed.
  [[nodiscard]] std::optional<NavigationRequest> Released();
  // The page's process ended: nothing is loading any more.
  [[nodiscard]] std::optional<NavigationRequest> Ended();
  // Forgets the wait and the waiting navigation (another page was loaded over the empty one).
  void Clear();

 private:
  // The empty page is on its way: it has not finished, or not been drawn.
  bool Holds() const {
    return state_ == State::Requested || state_ == State::Committed || state_ == State::Drawing;
  }
  // Ends the wait: the navigation that waited starts now.
  std::optional<NavigationRequest> TakeWaiting(State next);

  State state_ = State::Idle;
  bool hardware_ = true;
  std::optional<NavigationRequest> waiting_;
};

}  // namespace browser
