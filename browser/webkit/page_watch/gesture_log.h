// The navigations the pages of one view started (top page and frames, redirects included) and
// whether a click or key of the player was behind each, as the engine tells. A download counts
// as the player's only when the navigation that led to it was.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <deque>
#include <string>

#include "glib/signal_connection.h"

namespace browser {

class GestureLog {
 public:
  // How many of the latest navigations are kept.
  static constexpr std::size_t kKept = 32;

  // Starts logging the navigations of view; the log is found again by Of(view). Made before any
  // other decide-policy handler of the view, since a handler that answers the decision ends the
  // signal.
  explicit GestureLog(WebKitWebView* view);
  ~GestureLog();
  GestureLog(const GestureLog&) = delete;
  GestureLog& operator=(const GestureLog&) = delete;

  // The log of view; nullptr when none is kept for it.
  static GestureLog* Of(WebKitWebView* view);

  // Whether the latest navigation to address was the player's. It is forgotten: one click
  // gives one download.
  bool TakeGesture(const std::string& address);

 private:
  struct Entry {
    std::string address;
    bool gesture = false;
  };

  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);

  WebKitWebView* view_;
  std::deque<Entry> entries_;  // oldest first
  glib::SignalConnection decide_policy_;
};

}  // namespace browser
